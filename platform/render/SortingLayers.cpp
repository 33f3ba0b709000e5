#include "platform/render/SortingLayers.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace platform {
namespace {

std::vector<std::string>& Layers() {
    static std::vector<std::string> layers{"Default", "UI"};
    return layers;
}

}  // namespace

int SortingLayers::IdOf(std::string_view name) {
    const auto& layers = Layers();
    const auto it = std::find(layers.begin(), layers.end(), name);
    if (it != layers.end()) return static_cast<int>(it - layers.begin());
    Log::Warning("unknown sorting layer '" + std::string(name) + "', using Default");
    return kDefault;
}

const std::string& SortingLayers::NameOf(int id) {
    const auto& layers = Layers();
    return id >= 0 && id < static_cast<int>(layers.size()) ? layers[id] : layers[kDefault];
}

int SortingLayers::Add(std::string_view name) {
    auto& layers = Layers();
    const auto it = std::find(layers.begin(), layers.end(), name);
    if (it != layers.end()) return static_cast<int>(it - layers.begin());
    layers.emplace_back(name);
    return static_cast<int>(layers.size()) - 1;
}

const std::vector<std::string>& SortingLayers::All() {
    return Layers();
}

}  // namespace platform
