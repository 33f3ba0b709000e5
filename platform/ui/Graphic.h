#pragma once

#include "platform/core/Color.h"
#include "platform/core/Mat4.h"
#include "platform/render/ComponentFields.h"
#include "platform/render/DrawContext.h"
#include "platform/render/Drawable.h"
#include "platform/scene/Component.h"
#include "platform/scene/Shown.h"
#include "platform/scene/Transform.h"

namespace platform {

class Canvas;
class RectTransform;

// Base of what a canvas draws in a rectangle (images, texts). A graphic is drawn only under a
// canvas, with its colour times its tint times the alpha of the groups above it; when it is a
// raycast target it takes pointer hits over its rectangle, also while fully transparent.
class Graphic : public Component, public Drawable {
  public:
    Color color() const { return color_; }
    void SetColor(Color color) { AssignShown(color_, color); }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { AssignShown(raycastTarget_, value); }
    // Multiplies the colour; set by the transitions of controls and by toggles on their check mark.
    Color tint() const { return tint_; }
    void SetTint(Color tint) { AssignShown(tint_, tint); }

    RectTransform* rectTransform() const;
    // The nearest enabled canvas on this object or above it.
    Canvas* canvas() const;
    // The size a layout gives this graphic when it controls sizes.
    virtual Vec2 preferredSize() const;

    // The fields every graphic's template entry takes.
    template <class Self, class Visitor>
    static void VisitGraphicFields(Self& self, Visitor& visit) {
        VisitSetter<&Graphic::SetColor>("color", self, visit);
        VisitSetter<&Graphic::SetRaycastTarget>("raycastTarget", self, visit);
    }

  protected:
    // Maps points of the rectangle's local space to screen points.
    class Projector {
      public:
        Projector(const Transform& transform, const ScreenView& view)
            : toWorld_(transform.localToWorldMatrix()), view_(view) {}
        Vec2 operator()(Vec2 local) const { return view_.WorldToScreen(toWorld_.TransformPoint(local)).xy(); }

      private:
        Mat4 toWorld_;
        const ScreenView& view_;
    };

    void Draw(DrawContext& context) final;
    // Adds this graphic's triangles in `color`, the final colour.
    virtual void Populate(DrawContext& context, const RectTransform& rect, Color color) = 0;

  private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool raycastTarget_ = true;
    // The rectangle found at a version of the tree; a copy finds its own.
    struct FoundRect {
        RectTransform* rect = nullptr;
        uint64_t at = 0;
        FoundRect() = default;
        FoundRect(const FoundRect&) {}
        FoundRect& operator=(const FoundRect&) { return *this; }
    };
    mutable FoundRect found_;
};

}  // namespace platform
