// A view template (a JSON object tree with typed components), read with every component type the
// game's templates may name, then copied as a view is when it opens.
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "framework/ui/FrameworkComponents.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/TemplateReader.h"
#include "platform/loop/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/RenderComponents.h"
#include "platform/scene/Instantiate.h"
#include "platform/ui/UiComponents.h"
#include "screens/ScreenServices.h"

namespace {

platform::Engine* engine = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine = new platform::Engine();  // lives for the process
    platform::RegisterUiComponents();
    platform::RegisterRenderComponents();
    RegisterFrameworkComponents();
    platform::RegisterComponent<platform::BoxCollider2D>();
    ScreenServices::RegisterComponents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::unique_ptr<platform::SceneObject> tree = platform::ReadTemplateText(fuzz::Text(data, size));
    if (!tree) return 0;
    platform::Destroy(platform::Instantiate(*tree));
    engine->Step();
    return 0;
}
