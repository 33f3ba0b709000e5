#pragma once

#include <vector>

#include "platform/data/FieldCopyable.h"
#include "platform/render/Animator.h"
#include "platform/render/ComponentFields.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace platform {

// Makes an animator's states visible where the animator animates nothing: each listed object is shown
// exactly while the state of its name plays (a closed and an opening chest, say).
class AnimatorStateView : public FieldCopyable<AnimatorStateView> {
  public:
    Ref<Animator> animator;
    std::vector<Ref<SceneObject>> objects;

    PLATFORM_JSON_FIELDS(animator, objects)

  protected:
    void LateUpdate() override;
};

}  // namespace platform
