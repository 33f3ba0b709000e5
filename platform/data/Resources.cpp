#include "platform/data/Resources.h"

#include <map>
#include <memory>

#include "platform/data/AssetPaths.h"
#include "platform/loop/Engine.h"

namespace platform {

namespace {
// Bundles of earlier roots stay alive as long as their owner: callers may still hold references into them.
struct Bundles {
    std::map<std::filesystem::path, std::unique_ptr<AssetBundle>> byRoot;
    // The bundle of the root as last set: resources are read many times a frame, and building the
    // root's path (or reading the environment) each time costs more than the read.
    AssetBundle* last = nullptr;
    unsigned generation = 0;
};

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
    Bundles& bundles = CurrentBundles();
    if (bundles.last && bundles.generation == AssetsRootGeneration()) return *bundles.last;
    const std::filesystem::path root = ResourcesPath();
    std::unique_ptr<AssetBundle>& bundle = bundles.byRoot[root];
    if (!bundle) bundle = std::make_unique<AssetBundle>(root, "Resources");
    bundles.last = bundle.get();
    bundles.generation = AssetsRootGeneration();
    return *bundle;
}

}  // namespace platform
