#pragma once

#include "framework/ui/DynamicLoad.h"
#include "platform/scene/Transform.h"

// Binds the marks of plain (non-view) objects, which call it on themselves with their own transform.
class DynamicLoadUtil {
  public:
    // A property that is not found is logged ("<root name>", "物体中查找 <name> 失败") and kept as it
    // was; a field that is not found is kept without a log line.
    static void OnDynamicLoad(const DynamicLoad& marks, platform::Transform& transform);
};
