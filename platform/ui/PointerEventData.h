#pragma once

#include <vector>

#include "platform/core/Vec.h"
#include "platform/input/InputEvent.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace platform {

// What a pointer hit: the topmost UI raycast target, else a world collider.
struct RaycastResult {
    Ref<SceneObject> gameObject;
    Vec2 screenPosition;
    Vec3 worldPosition;
    bool isUi = false;
};

// One pointer button's state as the event system hands it to handlers.
struct PointerEventData {
    PointerButton button = PointerButton::Left;
    Vec2 position;       // screen points
    Vec2 delta;          // since the last event of this pointer
    Vec2 pressPosition;  // where the button went down
    Vec2 scrollDelta;
    int clickCount = 0;  // consecutive clicks on the same object within the double-click interval
    double clickTime = -1e9;
    Ref<SceneObject> pointerEnter;     // the object the pointer is over
    Ref<SceneObject> pointerPress;     // the object that took the press
    Ref<SceneObject> rawPointerPress;  // the object under the pointer when pressed
    Ref<SceneObject> lastPress;        // the last object pressed (click counting)
    Ref<SceneObject> pointerDrag;      // the object that takes drags of this press
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<SceneObject>> hovered;
};

}  // namespace platform
