/*
 * Looks up named shader values, each kind in its own map. Reading an unset name gives a default
 * and leaves the map unchanged.
 */
#include "platform/render/Material.h"

namespace platform {

float Material::GetFloat(const std::string& name) const {
    const auto it = floats_.find(name);
    return it == floats_.end() ? 0 : it->second;
}

Vec4 Material::GetVector(const std::string& name) const {
    const auto it = vectors_.find(name);
    return it == vectors_.end() ? Vec4{} : it->second;
}

// The default of one tile along each axis means no repetition.
Vec2 Material::GetTextureScale(const std::string& name) const {
    const auto it = textureScales_.find(name);
    return it == textureScales_.end() ? Vec2{1, 1} : it->second;
}

}  // namespace platform
