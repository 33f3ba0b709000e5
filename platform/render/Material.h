#pragma once

#include <map>
#include <string>

#include "platform/core/Vec.h"
#include "platform/render/EnumNames.h"
#include "platform/scene/Shown.h"

namespace platform {

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    friend bool operator==(const Vec4&, const Vec4&) = default;
};

// How an image's rectangle is drawn, with the named values of its shader. The hole shaders darken
// the whole rectangle in the image's colour except a hole around "_Center" (x, y in the root
// canvas's units): a circle of radius "_Silder", or a rectangle of half sizes "_Width" x "_Height".
// Both are plain triangles, so every back end draws them. The grey shader switches an image off:
// tinted black ((0, 0, 0) with any alpha) the sprite shows its brightness only, in the tint's alpha;
// any other tint draws it as the default shader does, so one material serves both states of a button.
// A value never set reads 0.
class Material {
  public:
    enum class Shader { Default, CircleHole, RectHole, Grey };

    explicit Material(Shader shader = Shader::Default) : shader_(shader) {}

    Shader shader() const { return shader_; }
    void SetFloat(const std::string& name, float value) { SetEntry(floats_, name, value); }
    float GetFloat(const std::string& name) const;
    void SetVector(const std::string& name, Vec4 value) { SetEntry(vectors_, name, value); }
    Vec4 GetVector(const std::string& name) const;
    // A texture's tiling: the sprite renderer repeats its sprite "_MainTex" x times along x. A scale
    // never set reads (1, 1).
    void SetTextureScale(const std::string& name, Vec2 scale) { SetEntry(textureScales_, name, scale); }
    Vec2 GetTextureScale(const std::string& name) const;

  private:
    // Sets a named value, noting a change of what is shown unless it held that value already.
    template <class V>
    static void SetEntry(std::map<std::string, V, std::less<>>& values, const std::string& name, V value) {
        const auto [it, added] = values.try_emplace(name, value);
        if (!added && it->second == value) return;
        it->second = value;
        ShownChanges::Note();
    }

    Shader shader_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Vec4, std::less<>> vectors_;
    std::map<std::string, Vec2, std::less<>> textureScales_;
};

template <>
struct EnumNames<Material::Shader> {
    static constexpr std::array<std::string_view, 4> kNames{"Default", "CircleHole", "RectHole", "Grey"};
};

}  // namespace platform
