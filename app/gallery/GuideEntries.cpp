#include "app/gallery/Gallery.h"
#include "framework/ui/DialogMgr.h"

namespace {

const GalleryRegistrar kHelp("DialogHelp", [] {
    return DialogMgr::Instance().ShowDialog(DialogName::DialogHelp, {}) != nullptr;
});

}  // namespace
