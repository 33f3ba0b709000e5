/*
 * Turns layer names into ids and back, an id being the name's index in one ordered list. Reads
 * fall back to a constant built-in list when there is no engine, while adding needs the engine's
 * own list, which starts as a copy of the built-in one. Names are only appended here, so an id
 * keeps its meaning while that list lives.
 */
#include "platform/render/SortingLayers.h"

#include <algorithm>
#include <memory>

#include "platform/core/Log.h"
#include "platform/loop/Engine.h"

namespace platform {
namespace {

const std::vector<std::string>& BuiltIn() {
    static const std::vector<std::string> layers{"Default", "UI"};
    return layers;
}

// The current engine's layers (the built-in ones until a layer is added), or null without an engine.
std::vector<std::string>* EngineLayers() {
    if (!Engine::HasCurrent()) return nullptr;
    std::shared_ptr<void>& slot = Engine::Current().ServiceSlot<SortingLayers>();
    if (!slot) slot = std::make_shared<std::vector<std::string>>(BuiltIn());
    // The slot is type-erased, so this cast is right only while it holds the vector type made
    // above.
    return static_cast<std::vector<std::string>*>(slot.get());
}

const std::vector<std::string>& Layers() {
    const std::vector<std::string>* layers = EngineLayers();
    return layers ? *layers : BuiltIn();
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
    // An id outside the list gives the name at kDefault, which exists because both lists start
    // from the built-in names.
    return id >= 0 && id < static_cast<int>(layers.size()) ? layers[id] : layers[kDefault];
}

int SortingLayers::Add(std::string_view name) {
    std::vector<std::string>* found = EngineLayers();
    if (!found) {
        Log::Error("SortingLayers::Add: layers belong to an engine and none exists; '" + std::string(name) +
                   "' not added");
        return kDefault;
    }
    auto& layers = *found;
    const auto it = std::find(layers.begin(), layers.end(), name);
    if (it != layers.end()) return static_cast<int>(it - layers.begin());
    layers.emplace_back(name);
    // The first name added after the two built-in ones gets id 2.
    return static_cast<int>(layers.size()) - 1;
}

const std::vector<std::string>& SortingLayers::All() {
    return Layers();
}

}  // namespace platform
