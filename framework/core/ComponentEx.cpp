/*
 * Holds the parts of the scene accessors that do not depend on the receiver's type: cleaning a
 * name and starting particle systems.
 */
#include "framework/core/ComponentEx.h"

#include <string>

#include "platform/render/ParticleSystem.h"

std::string ComponentEx::WithoutClone(std::string_view name) {
    constexpr std::string_view clone = "(Clone)";
    std::string result(name);
    // Each pass removes one marker and searches on from the gap, so "Item(Clone)(Clone)" ends as
    // "Item".
    for (size_t at = result.find(clone); at != std::string::npos; at = result.find(clone, at)) {
        result.erase(at, clone.size());
    }
    return result;
}

void ComponentEx::PlayParticles(platform::SceneObject& root, std::optional<platform::Color> color,
                                std::optional<int> sortingOrder) {
    for (platform::ParticleSystem* particles : root.GetComponentsInChildren<platform::ParticleSystem>()) {
        // Colour and order are set before Play, so the first particles already have them.
        if (color) particles->SetStartColor(*color);
        if (sortingOrder) particles->SetSortingOrder(*sortingOrder);
        particles->gameObject().SetActive(true);
        particles->Play();
    }
}
