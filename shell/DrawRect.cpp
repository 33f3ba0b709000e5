/*
 * Keeps a pool of image pieces on an overlay canvas in step with the public list of rectangles.
 * LateUpdate compares the list with the copy taken at the last pass and calls Redraw on a
 * difference. Redraw creates the canvas on first need, grows the pool to five pieces per
 * rectangle, places the pieces in use and hides the rest.
 */
#include "shell/DrawRect.h"

#include <algorithm>
#include <string>

#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuild.h"

namespace {

// Above the other overlays' usual orders.
constexpr int kOverlayOrder = 1000;
// Pieces per rectangle: the fill, then the bottom, top, left and right edges.
constexpr size_t kPieces = 5;

// Puts `piece` over the screen-pixel box from `min` to `max`.
void Place(platform::SceneObject& piece, platform::Vec2 min, platform::Vec2 max, platform::Color color) {
    auto* rect = piece.GetComponent<platform::RectTransform>();
    // With anchors and pivot at the bottom left, the position is simply min and the size max -
    // min.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 0});
    rect->SetAnchoredPosition(min);
    rect->SetSizeDelta({max.x - min.x, max.y - min.y});
    piece.GetComponent<platform::Image>()->SetColor(color);
    piece.SetActive(true);
}

}  // namespace

void DrawRect::Awake() {
    Instance = this;
}

void DrawRect::Start() {
    Redraw();
}

void DrawRect::LateUpdate() {
    if (rects != drawn_) Redraw();
}

void DrawRect::OnDestroy() {
    if (overlay_) platform::Destroy(overlay_.Get());
}

void DrawRect::Redraw() {
    // Copied before the early return below, so an empty list counts as drawn and is not retried
    // each frame.
    drawn_ = rects;
    if (!overlay_) {
        if (rects.empty()) return;
        overlay_ = platform::UiBuild::CreateOverlayCanvas("DrawRect", kOverlayOrder, false);
    }
    std::vector<platform::SceneObject*> pieces = overlay_->children();
    // The pool never shrinks: going from three rectangles to one keeps 15 pieces and hides numbers
    // 5 to 14.
    while (pieces.size() < rects.size() * kPieces) {
        platform::SceneObject* piece =
            platform::UiBuild::CreateRect("Rect" + std::to_string(pieces.size()), *overlay_, {0, 0}, {0, 0});
        piece->AddComponent<platform::Image>()->SetRaycastTarget(false);
        pieces.push_back(piece);
    }
    for (size_t i = 0; i < rects.size(); ++i) {
        // The corners may come in any order: (5, 9) to (2, 4) gives min (2, 4) and max (5, 9).
        const platform::Vec2 min{std::min(rects[i].start.x, rects[i].end.x),
                                 std::min(rects[i].start.y, rects[i].end.y)};
        const platform::Vec2 max{std::max(rects[i].start.x, rects[i].end.x),
                                 std::max(rects[i].start.y, rects[i].end.y)};
        platform::SceneObject** piece = &pieces[i * kPieces];
        Place(*piece[0], min, max, kFill);
        Place(*piece[1], min, {max.x, min.y + kEdgeWidth}, kEdge);
        Place(*piece[2], {min.x, max.y - kEdgeWidth}, max, kEdge);
        Place(*piece[3], min, {min.x + kEdgeWidth, max.y}, kEdge);
        Place(*piece[4], {max.x - kEdgeWidth, min.y}, max, kEdge);
    }
    for (size_t i = rects.size() * kPieces; i < pieces.size(); ++i) pieces[i]->SetActive(false);
}
