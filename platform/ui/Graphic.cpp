/*
 * Decides whether and in what colour a graphic is drawn, leaving the triangles to Populate, with
 * the rectangle cached per version of the object tree.
 */
#include "platform/ui/Graphic.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform {

RectTransform* Graphic::rectTransform() const {
    // Looked up again only when the tree changed: every frame asks every graphic for it.
    if (found_.at != SceneObject::structureVersion()) {
        // A null result is cached as well, so an object without a rectangle is not searched again
        // until the tree changes.
        found_.rect = GetComponent<RectTransform>();
        found_.at = SceneObject::structureVersion();
    }
    return found_.rect;
}

Canvas* Graphic::canvas() const {
    for (const SceneObject* o = &gameObject(); o; o = o->parent()) {
        Canvas* c = o->GetComponent<Canvas>();
        if (c && c->enabled()) return c;
    }
    return nullptr;
}

Vec2 Graphic::preferredSize() const {
    const RectTransform* rect = rectTransform();
    return rect ? rect->size() : Vec2{};
}

void Graphic::Draw(DrawContext& context) {
    const DrawState& state = context.state();
    const RectTransform* rect = rectTransform();
    if (!state.inCanvas || !rect) return;
    // Comes before the pass and alpha checks, so pick passes register the graphic and a
    // transparent one still takes hits.
    if (raycastTarget_ && state.raycaster && state.groupRaycasts) context.AddPick(this);
    if (context.pass() == DrawPass::Pick) return;
    Color color = Modulate(color_, tint_);
    color.a *= state.alpha;
    if (color.a <= 0) return;
    Populate(context, *rect, color);
}

}  // namespace platform
