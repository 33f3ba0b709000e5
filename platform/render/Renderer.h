#pragma once

#include <string>
#include <string_view>

#include "platform/render/ComponentFields.h"
#include "platform/render/DrawContext.h"
#include "platform/render/Drawable.h"
#include "platform/render/SortingLayers.h"
#include "platform/scene/Component.h"
#include "platform/scene/Shown.h"

namespace platform {

// Base of what draws in the world (sprites, lines, particles): where it sorts among everything
// else, by sorting layer and then order.
class Renderer : public Component, public Drawable {
  public:
    int sortingLayerID() const { return sortingLayer_; }
    void SetSortingLayerID(int id) { AssignShown(sortingLayer_, id); }
    const std::string& sortingLayerName() const { return SortingLayers::NameOf(sortingLayer_); }
    void SetSortingLayerName(const std::string& name) {
        AssignShown(sortingLayer_, SortingLayers::IdOf(name));
    }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { AssignShown(sortingOrder_, order); }

    // The sorting fields every renderer's template entry takes.
    template <class Self, class Visitor>
    static void VisitRendererFields(Self& self, Visitor& visit) {
        VisitSetter<&Renderer::SetSortingLayerName>("sortingLayerName", self, visit);
        VisitSetter<&Renderer::SetSortingOrder>("sortingOrder", self, visit);
    }

  protected:
    DrawKey NextKey(DrawContext& context) const { return context.NextKey(sortingLayer_, sortingOrder_); }

  private:
    int sortingLayer_ = SortingLayers::kDefault;
    int sortingOrder_ = 0;
};

// A sprite texture rasterised for `screenSize` screen points at the output's pixel scale, with
// `screenUnit` screen points per native sprite pixel.
TextureKey SpriteTexture(const SpritePtr& sprite, Vec2 screenSize, float pixelScale, float screenUnit);

}  // namespace platform
