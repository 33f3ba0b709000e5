/*
 * One call places the children of enabled groups at once, ignoring their signatures; the other
 * only clears the signatures, leaving the placing to each group's next Prepare.
 */
#include "platform/ui/LayoutRebuilder.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    for (LayoutGroup* group : root.gameObject().GetComponentsInChildren<LayoutGroup>(false)) {
        if (group->enabled()) group->Rebuild();
    }
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& root) {
    for (LayoutGroup* group : root.gameObject().GetComponentsInChildren<LayoutGroup>(true)) group->SetDirty();
}

}  // namespace platform
