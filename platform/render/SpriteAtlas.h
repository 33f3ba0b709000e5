#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Sprite.h"

namespace platform {

// A named set of sprites read from one description file:
//   {"name": "Common", "sprites": [{"name": "btn_green", "shape": "roundedRect", "width": 240,
//     "height": 96, "fill": "#35C759", "radius": 24, "label": "OK"}, ...]}
// Shapes: "rect", "roundedRect", "circle", "ring", "star", "glyph". Colours: "#RRGGBB[AA]" or names.
class SpriteAtlas {
  public:
    SpriteAtlas() = default;
    explicit SpriteAtlas(std::string name) : name_(std::move(name)) {}

    // None (with a logged error naming `origin`) when the text is malformed; a bad sprite entry is
    // logged and left out.
    static std::optional<SpriteAtlas> FromJson(std::string_view text, std::string_view origin);
    static std::optional<SpriteAtlas> LoadFile(const std::filesystem::path& path);

    const std::string& name() const { return name_; }
    // Null when the atlas has no sprite of that name.
    SpritePtr GetSprite(std::string_view name) const;
    const std::vector<SpritePtr>& sprites() const { return sprites_; }
    size_t spriteCount() const { return sprites_.size(); }
    void Add(SpritePtr sprite) { sprites_.push_back(std::move(sprite)); }

  private:
    std::string name_;
    std::vector<SpritePtr> sprites_;
};

}  // namespace platform
