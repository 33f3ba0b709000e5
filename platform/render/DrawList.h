#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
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

// A text that draw items share: a copy costs no allocation, so a frame that shows what the last
// showed makes none.
class SharedText {
  public:
    SharedText() = default;
    SharedText(std::string text)  // NOLINT: implicit, a text is given as a string
        : text_(std::make_shared<const std::string>(std::move(text))) {}
    const std::string& str() const { return text_ ? *text_ : Empty(); }
    const char* c_str() const { return str().c_str(); }
    size_t find(std::string_view part) const { return str().find(part); }
    friend bool operator==(const SharedText& a, std::string_view b) { return a.str() == b; }

  private:
    static const std::string& Empty() {
        static const std::string empty;
        return empty;
    }
    std::shared_ptr<const std::string> text_;
};

// What a draw item is textured with; the back end turns it into a cached texture.
struct TextureKey {
    TextureKind kind = TextureKind::None;
    // kind Sprite: rasterised at width x height output pixels, with `unit` output pixels per native
    // sprite pixel for outlines and corners.
    SpritePtr sprite;
    int width = 0;
    int height = 0;
    float unit = 1;
    bool grey = false;  // kind Sprite: its brightness only (the grey material)
    int face = 0;       // kind Text: a run of `text` in this face at this pixel size and script
    int pixelSize = 0;
    std::string script;
    SharedText text;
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
    void Add(DrawItem header, std::span<const Vertex> vertices, std::span<const uint32_t> indices);
    // A textured quad; corners and uvs in order bottom-left, top-left, top-right, bottom-right.
    void AddQuad(DrawItem header, const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Color color);
    // Orders the items by their keys; items of equal layer and order keep the order they were met in.
    void Sort();
    // Changes whenever anything that would be drawn changes. Worked out once for a finished list,
    // with every item's hash, which a back end reads again to find what changed.
    uint64_t Hash() const;
    // Changes whenever anything item `index` of this list draws changes: equal for items that draw the same.
    uint64_t ItemHash(size_t index) const;

    const std::vector<DrawItem>& items() const { return items_; }
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    Color clearColor() const { return clearColor_; }
    void SetClearColor(Color color) {
        clearColor_ = color;
        hashed_ = false;
    }

  private:
    std::vector<DrawItem> items_;
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    Color clearColor_ = Color::Black();
    mutable std::vector<uint64_t> itemHashes_;  // empty until asked for
    mutable uint64_t hash_ = 0;
    mutable bool hashed_ = false;
};

}  // namespace platform
