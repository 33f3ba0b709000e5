#pragma once

#include "platform/scene/Ref.h"
#include "platform/ui/ScrollRect.h"

// A scroll view inside another one that scrolls across it (a page strip of lists): a drag that starts
// across this view's direction goes to the nearest CustomScrollRect above, for the whole drag.
class CustomScrollRect : public platform::Copyable<CustomScrollRect, platform::ScrollRect> {
  public:
    enum class Direction { Horizontal = 0, Vertical = 1 };

    CustomScrollRect* parentScroll() const { return m_Parent.Get(); }
    Direction direction() const { return m_Direction; }
    Direction beginDragDirection() const { return m_BeginDragDirection; }

    void OnBeginDrag(platform::PointerEventData& data) override;
    void OnDrag(platform::PointerEventData& data) override;
    void OnEndDrag(platform::PointerEventData& data) override;
    void OnScroll(platform::PointerEventData& data) override;

  protected:
    void Awake() override;

  private:
    bool ForwardsToParent() const { return m_Parent && m_BeginDragDirection != m_Direction; }

    platform::Ref<CustomScrollRect> m_Parent;
    Direction m_Direction = Direction::Vertical;
    Direction m_BeginDragDirection = Direction::Vertical;
};
