/*
 * Forwards the drag events of an item to the scroll view around it. Start looks up both
 * references, and the handlers do nothing for one that is missing.
 */
#include "framework/ui/GDragEventDispatcher.h"

#include "platform/scene/SceneObject.h"

void GDragEventDispatcher::Start() {
    platform::SceneObject* parent = gameObject().parent();
    // The search begins at the parent, so a ScrollRect on the item's own object is not the one
    // looked for.
    anotherScrollRect = parent ? parent->GetComponentInParent<platform::ScrollRect>() : nullptr;
    // Without a scroll view the image is not fetched, and the item stays a raycast target during
    // drags.
    if (anotherScrollRect) thisRaycast = GetComponent<platform::Image>();
}

void GDragEventDispatcher::OnBeginDrag(platform::PointerEventData& data) {
    if (anotherScrollRect) anotherScrollRect->OnBeginDrag(data);
    if (thisRaycast) thisRaycast->SetRaycastTarget(false);
}

void GDragEventDispatcher::OnDrag(platform::PointerEventData& data) {
    if (anotherScrollRect) anotherScrollRect->OnDrag(data);
}

void GDragEventDispatcher::OnEndDrag(platform::PointerEventData& data) {
    if (anotherScrollRect) anotherScrollRect->OnEndDrag(data);
    if (thisRaycast) thisRaycast->SetRaycastTarget(true);
}
