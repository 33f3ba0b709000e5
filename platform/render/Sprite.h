#pragma once

#include <memory>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Rect.h"
#include "platform/core/Vec.h"

namespace platform {

enum class SpriteShape { Rect, RoundedRect, Circle, Ring, Star, Glyph };

// How to draw a sprite: the game has no art files, every sprite is a shape with colours and an
// optional icon glyph and label, drawn at whatever size it is shown.
struct SpriteDescription {
    SpriteShape shape = SpriteShape::Rect;
    Vec2 size{64, 64};  // native size in pixels
    Color fill = Color::White();
    Color outline = Color::Clear();
    float outlineWidth = 0;   // pixels at native size
    float cornerRadius = 0;   // rounded rectangles; kept in pixels at any size
    float ringWidth = 8;      // rings, as a share of the native size
    int points = 5;           // stars
    float innerRatio = 0.5f;  // stars: inner radius over outer radius
    std::string glyph;        // an icon character drawn over the shape
    Color glyphColor = Color::White();
    std::string label;  // a short text drawn over the shape
    Color labelColor = Color::Black();
    float pixelsPerUnit = 100;
    Vec2 pivot{0.5f, 0.5f};
};

class Sprite {
  public:
    Sprite(std::string name, SpriteDescription description)
        : name_(std::move(name)), description_(std::move(description)) {}

    const std::string& name() const { return name_; }
    const SpriteDescription& description() const { return description_; }
    Vec2 size() const { return description_.size; }
    Rect rect() const { return {0, 0, description_.size.x, description_.size.y}; }
    Vec2 pivot() const { return description_.pivot; }
    float pixelsPerUnit() const { return description_.pixelsPerUnit; }

  private:
    std::string name_;
    SpriteDescription description_;
};

using SpritePtr = std::shared_ptr<const Sprite>;

inline SpritePtr MakeSprite(std::string name, SpriteDescription description) {
    return std::make_shared<const Sprite>(std::move(name), std::move(description));
}

}  // namespace platform
