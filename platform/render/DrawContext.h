#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Rect.h"
#include "platform/render/DrawList.h"
#include "platform/render/GlyphMetrics.h"
#include "platform/render/ScreenView.h"

namespace platform {

class Component;

enum class DrawPass {
    Draw,  // build the frame's triangles
    Pick   // list the hit-test targets in draw order
};

// What content inherits from the scopes above it.
struct DrawState {
    int sortingLayer = 0;
    int sortingOrder = 0;
    float alpha = 1;
    bool clipped = false;
    Rect clip;                  // screen points
    bool inCanvas = false;      // UI content is drawn only under a canvas
    bool raycaster = false;     // the nearest canvas has a raycaster
    bool groupRaycasts = true;  // no canvas group above turned raycasts off
    float canvasScale = 1;      // screen points per unit of the root canvas
};

// A hit-test target met in the walk, with the place it is drawn in.
struct PickTarget {
    Component* target = nullptr;
    DrawKey key;
    bool clipped = false;
    Rect clip;
};

// The state of one walk over the scene.
class DrawContext {
  public:
    DrawContext(DrawPass pass, ScreenView view, float pixelScale, GlyphMetrics& metrics)
        : pass_(pass), view_(view), pixelScale_(pixelScale), metrics_(metrics) {
        states_.emplace_back();
    }
    // Starts another walk, keeping the room of the last one's lists.
    void Reset(ScreenView view, float pixelScale);

    DrawPass pass() const { return pass_; }
    const ScreenView& view() const { return view_; }
    // Output pixels per screen point (a window larger than the design screen has more).
    float pixelScale() const { return pixelScale_; }
    GlyphMetrics& metrics() const { return metrics_; }

    const DrawState& state() const { return states_.back(); }
    void Push(const DrawState& state) { states_.push_back(state); }
    void Pop() {
        if (states_.size() > 1) states_.pop_back();
    }

    // The key of the next piece of content on the current sorting layer and order.
    DrawKey NextKey() { return NextKey(state().sortingLayer, state().sortingOrder); }
    DrawKey NextKey(int layer, int order) { return {layer, order, sequence_++}; }
    // A draw item header with the key and the current clip.
    DrawItem Item(DrawKey key, TextureKey texture = {}) const;

    DrawList& list() { return list_; }
    std::vector<PickTarget>& picks() { return picks_; }
    // Hit-test targets are listed in both passes, so a drawn frame also says what input can hit.
    void AddPick(Component* target) { picks_.push_back({target, NextKey(), state().clipped, state().clip}); }

  private:
    DrawPass pass_;
    ScreenView view_;
    float pixelScale_;
    GlyphMetrics& metrics_;
    std::vector<DrawState> states_;
    uint64_t sequence_ = 0;
    DrawList list_;
    std::vector<PickTarget> picks_;
};

// Screen bounds of the intersection of two rectangles (empty when they do not meet).
Rect IntersectRects(const Rect& a, const Rect& b);

}  // namespace platform
