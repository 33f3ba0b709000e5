/*
 * Prepares a DrawContext for another walk, stamps draw items with the clip in force, and
 * intersects rectangles.
 */
#include "platform/render/DrawContext.h"

#include <algorithm>

namespace platform {

void DrawContext::Reset(ScreenView view, float pixelScale) {
    view_ = view;
    pixelScale_ = pixelScale;
    // Drops scopes left from the last walk but keeps one entry, which state() needs; the next line
    // returns it to defaults.
    states_.resize(1);
    states_.front() = {};
    sequence_ = 0;
    list_.Clear();
    picks_.clear();
}

DrawItem DrawContext::Item(DrawKey key, TextureKey texture) const {
    DrawItem item;
    item.key = key;
    item.texture = std::move(texture);
    item.clipped = state().clipped;
    item.clip = state().clip;
    return item;
}

Rect IntersectRects(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin());
    const float y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax());
    const float y1 = std::min(a.yMax(), b.yMax());
    // Rectangles 0 to 10 and 20 to 30 give width 0 instead of -10.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace platform
