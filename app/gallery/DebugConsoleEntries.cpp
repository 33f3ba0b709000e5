#include "app/gallery/Gallery.h"
#include "platform/sdk/DebugConsole.h"
#include "shell/DebugOptions.h"

namespace {

// The console as its key opens it over the game: the first groups of options at the top.
const GalleryRegistrar kDebugConsole("DebugConsole", [] {
    DebugOptions::InitConsole();
    platform::DebugConsole& console = platform::DebugConsole::Current();
    console.Open();
    return console.isOpen();
});

}  // namespace
