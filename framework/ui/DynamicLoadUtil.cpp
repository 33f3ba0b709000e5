/*
 * Binds marks from the transform's own object downwards, missing fields unlogged.
 */
#include "framework/ui/DynamicLoadUtil.h"

void DynamicLoadUtil::OnDynamicLoad(const DynamicLoad& marks, platform::Transform& transform) {
    marks.BindAll(transform.gameObject(), false);
}
