#include "platform/data/Resources.h"

#include <map>
#include <memory>

#include "platform/data/AssetPaths.h"

namespace platform {

AssetBundle& Resources() {
    // Bundles of earlier roots stay alive: callers may still hold references into them.
    static std::map<std::filesystem::path, std::unique_ptr<AssetBundle>> byRoot;
    std::unique_ptr<AssetBundle>& bundle = byRoot[ResourcesPath()];
    if (!bundle) bundle = std::make_unique<AssetBundle>(ResourcesPath(), "Resources");
    return *bundle;
}

}  // namespace platform
