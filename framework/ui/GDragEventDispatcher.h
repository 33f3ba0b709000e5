#pragma once

#include "platform/scene/Ref.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"

// An item inside a scroll view that hands its drags to that view, letting the pointer through itself
// while the drag lasts.
class GDragEventDispatcher : public platform::Copyable<GDragEventDispatcher>,
                             public platform::IBeginDragHandler,
                             public platform::IDragHandler,
                             public platform::IEndDragHandler {
  public:
    platform::ScrollRect* scrollRect() const { return anotherScrollRect.Get(); }

    void OnBeginDrag(platform::PointerEventData& data) override;
    void OnDrag(platform::PointerEventData& data) override;
    void OnEndDrag(platform::PointerEventData& data) override;

  protected:
    void Start() override;

  private:
    platform::Ref<platform::ScrollRect> anotherScrollRect;
    platform::Ref<platform::Image> thisRaycast;
};
