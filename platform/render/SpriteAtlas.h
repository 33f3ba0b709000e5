#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Sprite.h"

namespace platform {

// A named set of sprites read from one description file (an atlas description):
//   {"sprites": [{"name": "btn_green", "shape": "roundedRect", "width": 240, "height": 96,
//                 "fill": "#35C759", "outline": "#1E7E34", "outlineWidth": 4, "radius": 24,
//                 "label": "OK", "labelColor": "white"}, ...]}
// A single sprite description is one such entry without the name. Shapes: "rect", "roundedRect",
// "circle", "ring" ("ringWidth"), "star" ("points", "innerRatio"), "glyph" (only the "glyph" text).
// Colours: "#RRGGBB[AA]" or names. Sizes are pixels; "pixelsPerUnit", "pivotX" and "pivotY" place
// the sprite in the world.
class SpriteAtlas {
  public:
    SpriteAtlas() = default;
    explicit SpriteAtlas(std::string name) : name_(std::move(name)) {}

    // None (with a logged error naming `origin`) when the text is malformed; a bad sprite entry is
    // logged and left out.
    static std::optional<SpriteAtlas> FromJson(std::string name, std::string_view text,
                                               std::string_view origin);
    // One sprite description; null (logged) when it is malformed.
    static SpritePtr SpriteFromJson(std::string name, std::string_view text, std::string_view origin);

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
