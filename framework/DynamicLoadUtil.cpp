/*
 * Runs the marks' BindAll on the transform's own scene object.
 */
#include "framework/DynamicLoadUtil.h"

void DynamicLoadUtil::OnDynamicLoad(const DynamicLoad& marks, platform::Transform& transform) {
    marks.BindAll(transform.gameObject(), false);
}
