#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Rect.h"
#include "platform/core/Vec.h"
#include "platform/render/Sprite.h"

namespace platform {

// A corner of a triangle in screen points (design pixels, y up) with its colour and texture place.
struct Vertex {
    Vec2 position;
    Color color;
    Vec2 uv;
};

enum class TextureKind : uint8_t { None, Sprite, Text };

// What a draw item is textured with; the back end turns it into a cached texture.
struct TextureKey {
    TextureKind kind = TextureKind::None;
    // kind Sprite: rasterised at width x height output pixels, with `unit` output pixels per native
    // sprite pixel for outlines and corners.
    SpritePtr sprite;
    int width = 0;
    int height = 0;
    float unit = 1;
    int face = 0;  // kind Text: a run of `text` in this face at this pixel size and script
    int pixelSize = 0;
    std::string script;
    std::string text;
};

// Where an item sorts: by sorting layer, then order, then the order it was met in the scene.
struct DrawKey {
    int layer = 0;
    int order = 0;
    uint64_t sequence = 0;
};

struct DrawItem {
    DrawKey key;
    TextureKey texture;
    bool clipped = false;
    Rect clip;  // screen points
    uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
};

inline Color Modulate(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// One frame's triangles in draw order, ready for a back end.
class DrawList {
  public:
    void Clear();
    // Triangles over `vertices`, with `indices` counted from the first of them.
    void Add(const DrawItem& header, std::span<const Vertex> vertices, std::span<const uint32_t> indices);
    // A textured quad; corners and uvs in order bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const DrawItem& header, const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Color color);
    // Orders the items by their keys; items of equal layer and order keep the order they were met in.
    void Sort();
    // Changes whenever anything that would be drawn changes.
    uint64_t Hash() const;
    // Changes whenever anything `item` of this list draws changes: equal for items that draw the same.
    uint64_t ItemHash(const DrawItem& item) const;

    const std::vector<DrawItem>& items() const { return items_; }
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    Color clearColor() const { return clearColor_; }
    void SetClearColor(Color color) { clearColor_ = color; }

  private:
    std::vector<DrawItem> items_;
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    Color clearColor_ = Color::Black();
};

}  // namespace platform
