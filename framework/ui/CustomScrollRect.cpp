/*
 * Decides at the start of a drag whether this view or the nearest enclosing CustomScrollRect
 * handles it. OnBeginDrag records the drag's direction, and the later handlers compare it with the
 * view's own through ForwardsToParent, so begin, move and end reach the same view. Without a
 * parent everything goes to the base ScrollRect.
 */
#include "framework/ui/CustomScrollRect.h"

#include <cmath>

#include "platform/scene/SceneObject.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/PointerEventData.h"

using platform::ExecuteEvents;
using platform::PointerEventData;

void CustomScrollRect::Awake() {
    ScrollRect::Awake();
    // The search starts one object up, since starting here would find this view itself.
    platform::SceneObject* parent = gameObject().parent();
    m_Parent = parent ? parent->GetComponentInParent<CustomScrollRect>() : nullptr;
    // A view with horizontal scrolling on counts as Horizontal, even if it also scrolls
    // vertically.
    m_Direction = horizontal() ? Direction::Horizontal : Direction::Vertical;
}

void CustomScrollRect::OnBeginDrag(PointerEventData& data) {
    if (m_Parent) {
        // Equal movements count as vertical.
        m_BeginDragDirection =
            std::abs(data.delta.x) > std::abs(data.delta.y) ? Direction::Horizontal : Direction::Vertical;
        if (m_BeginDragDirection != m_Direction) {
            ExecuteEvents::Execute(&m_Parent->gameObject(), data, &platform::IBeginDragHandler::OnBeginDrag);
            return;
        }
    }
    ScrollRect::OnBeginDrag(data);
}

void CustomScrollRect::OnDrag(PointerEventData& data) {
    if (ForwardsToParent()) {
        ExecuteEvents::Execute(&m_Parent->gameObject(), data, &platform::IDragHandler::OnDrag);
        return;
    }
    ScrollRect::OnDrag(data);
}

void CustomScrollRect::OnEndDrag(PointerEventData& data) {
    if (ForwardsToParent()) {
        ExecuteEvents::Execute(&m_Parent->gameObject(), data, &platform::IEndDragHandler::OnEndDrag);
        return;
    }
    ScrollRect::OnEndDrag(data);
}

// Scrolling picks no direction of its own: it follows the one recorded by the last drag, or
// Vertical before the first.
void CustomScrollRect::OnScroll(PointerEventData& data) {
    if (ForwardsToParent()) {
        ExecuteEvents::Execute(&m_Parent->gameObject(), data, &platform::IScrollHandler::OnScroll);
        return;
    }
    ScrollRect::OnScroll(data);
}
