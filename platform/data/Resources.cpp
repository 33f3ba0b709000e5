#include "platform/data/Resources.h"

#include <map>
#include <memory>

#include "platform/data/AssetPaths.h"
#include "platform/loop/Engine.h"

namespace platform {

namespace {
// Bundles of earlier roots stay alive as long as their owner: callers may still hold references into them.
using Bundles = std::map<std::filesystem::path, std::unique_ptr<AssetBundle>>;

Bundles& CurrentBundles() {
    if (!Engine::HasCurrent()) {
        // Tools and tests that run no engine read resources too; they share one cache for the process.
        static Bundles withoutEngine;
        return withoutEngine;
    }
    std::shared_ptr<void>& slot = Engine::Current().ServiceSlot<Bundles>();
    if (!slot) slot = std::make_shared<Bundles>();
    return *static_cast<Bundles*>(slot.get());
}
}  // namespace

AssetBundle& Resources() {
    std::unique_ptr<AssetBundle>& bundle = CurrentBundles()[ResourcesPath()];
    if (!bundle) bundle = std::make_unique<AssetBundle>(ResourcesPath(), "Resources");
    return *bundle;
}

}  // namespace platform
