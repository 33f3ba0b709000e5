/*
 * Shows the listed objects named like the animator's current state and hides the others, calling
 * SetActive only on a change.
 */
#include "platform/render/AnimatorStateView.h"

namespace platform {

void AnimatorStateView::LateUpdate() {
    if (!animator) return;
    const std::string& state = animator->currentStateName();
    for (const Ref<SceneObject>& object : objects)
        if (object && object->activeSelf() != (object->name() == state))
            object->SetActive(object->name() == state);
}

}  // namespace platform
