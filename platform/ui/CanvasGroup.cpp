/*
 * Multiplies alpha and narrows raycast blocking in the draw state pushed for a subtree;
 * interactability is checked separately, by climbing the ancestors.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/render/DrawContext.h"
#include "platform/scene/SceneObject.h"

namespace platform {

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent()) {
        for (const auto& component : o->components()) {
            const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            if (group && group->IsAlive() && group->enabled() && !group->interactable_) return false;
        }
    }
    return true;
}

void CanvasGroup::EnterScope(DrawContext& context) {
    DrawState state = context.state();
    // Nested groups compound: 0.5 inside 0.5 gives 0.25.
    state.alpha *= alpha_;
    // An inner group cannot restore raycasts that an outer one turned off.
    state.groupRaycasts = state.groupRaycasts && blocksRaycasts_;
    context.Push(state);
}

void CanvasGroup::ExitScope(DrawContext& context) {
    context.Pop();
}

}  // namespace platform
