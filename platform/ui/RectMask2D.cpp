/*
 * Narrows the clip rectangle of the draw state on entering the scope and restores the former state
 * on leaving, so nested masks clip to their common area.
 */
#include "platform/ui/RectMask2D.h"

#include "platform/render/DrawContext.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void RectMask2D::EnterScope(DrawContext& context) {
    DrawState state = context.state();
    if (const auto* rect = GetComponent<RectTransform>()) {
        const Rect bounds = rect->ScreenBounds(context.view());
        state.clip = state.clipped ? IntersectRects(state.clip, bounds) : bounds;
        state.clipped = true;
    }
    // Pushed even without a rectangle, because ExitScope pops unconditionally.
    context.Push(state);
}

void RectMask2D::ExitScope(DrawContext& context) {
    context.Pop();
}

}  // namespace platform
