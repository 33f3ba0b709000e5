/*
 * Collects a frame's triangles in shared vertex and index buffers, with one item per Add
 * describing its slice of both. Sort puts the items in drawing order, and Hash sums up each item
 * and the whole frame so that frames can be compared. The hashes are cached behind hashed_, which
 * Clear, Add and Sort reset; any other change to hashed data must reset it as well.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

// An FNV-style running hash. The result depends on the order of the calls, so values must be fed
// in a fixed order.
class Fnv {
  public:
    // Eight bytes a step: a frame's vertices are hashed every frame, also when nothing changed.
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            uint64_t word;
            std::memcpy(&word, p + i, sizeof word);
            Mix(word);
        }
        // The last one to seven bytes go in one at a time, so nothing past the end is read.
        for (; i < size; ++i) Mix(p[i]);
    }
    template <class T>
    void Value(const T& value) {
        // Hashes the raw bytes, so T should have no padding, whose content could make equal values
        // differ.
        Bytes(&value, sizeof value);
    }
    void Text(const std::string& text) {
        // The length goes first so that neighbouring texts stay apart: "ab" then "c" differs from
        // "a" then "bc".
        Value(text.size());
        Bytes(text.data(), text.size());
    }
    uint64_t hash() const { return hash_; }

  private:
    void Mix(uint64_t value) {
        hash_ = (hash_ ^ value) * 1099511628211ull;
        // Multiplication carries changes only towards higher bits; the shift brings them back
        // down.
        hash_ ^= hash_ >> 29;
    }

    uint64_t hash_ = 1469598103934665603ull;
};

}  // namespace

void DrawList::Clear() {
    hashed_ = false;
    items_.clear();
    vertices_.clear();
    indices_.clear();
    clearColor_ = Color::Black();
}

void DrawList::Add(DrawItem item, std::span<const Vertex> vertices, std::span<const uint32_t> indices) {
    if (vertices.empty() || indices.empty()) return;
    hashed_ = false;
    // The offsets are the buffer sizes before the append. After one quad the next gets firstVertex
    // 4 and firstIndex 6, while its indices are stored as given, still 0 to 3.
    item.firstVertex = static_cast<uint32_t>(vertices_.size());
    item.vertexCount = static_cast<uint32_t>(vertices.size());
    item.firstIndex = static_cast<uint32_t>(indices_.size());
    item.indexCount = static_cast<uint32_t>(indices.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    items_.push_back(std::move(item));
}

void DrawList::AddQuad(DrawItem header, const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Color color) {
    const Vertex quad[4] = {{corners[0], color, uvs[0]},
                            {corners[1], color, uvs[1]},
                            {corners[2], color, uvs[2]},
                            {corners[3], color, uvs[3]}};
    // Two triangles sharing the diagonal from corner 0 to corner 2, so the corners must go around
    // the quad.
    static constexpr uint32_t kIndices[6] = {0, 1, 2, 0, 2, 3};
    Add(std::move(header), quad, kIndices);
}

void DrawList::Sort() {
    // The frame hash depends on item order. Only the items move; their slices of the buffers stay
    // where they are.
    hashed_ = false;
    // Sequences are unique, so the order is total and a plain sort (which needs no buffer) will do.
    std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.key.layer != b.key.layer) return a.key.layer < b.key.layer;
        if (a.key.order != b.key.order) return a.key.order < b.key.order;
        return a.key.sequence < b.key.sequence;
    });
}

uint64_t DrawList::ItemHash(size_t index) const {
    // Fills itemHashes_ if it is out of date. The index follows the present item order and must be
    // below the item count.
    Hash();
    return itemHashes_[index];
}

uint64_t DrawList::Hash() const {
    if (hashed_) return hash_;
    itemHashes_.clear();
    Fnv frame;
    frame.Value(clearColor_);
    for (const DrawItem& item : items_) {
        // The sort key and buffer offsets are left out, so an item keeps its hash when others are
        // added before it. Order still counts in the frame hash.
        Fnv fnv;
        fnv.Value(item.clipped);
        // An unclipped item may carry a leftover rectangle that has no effect, so it is skipped.
        if (item.clipped) fnv.Value(item.clip);
        const TextureKey& t = item.texture;
        fnv.Value(t.kind);
        // Sprites are told apart by address, not by their pixels.
        fnv.Value(t.sprite.get());
        fnv.Value(t.width);
        fnv.Value(t.height);
        fnv.Value(t.unit);
        fnv.Value(t.grey);
        fnv.Value(t.face);
        fnv.Value(t.pixelSize);
        fnv.Text(t.script);
        fnv.Text(t.text.str());
        fnv.Bytes(vertices_.data() + item.firstVertex, item.vertexCount * sizeof(Vertex));
        fnv.Bytes(indices_.data() + item.firstIndex, item.indexCount * sizeof(uint32_t));
        itemHashes_.push_back(fnv.hash());
        frame.Value(fnv.hash());
    }
    hash_ = frame.hash();
    hashed_ = true;
    return hash_;
}

}  // namespace platform
