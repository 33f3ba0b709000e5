#pragma once

#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

// One page-indicator dot of a paged screen: its root (a tab), the small dot of a page not shown and
// the big dot of the page shown.
struct DotElem {
    platform::Ref<platform::SceneObject> mDotElemRoot;
    platform::Ref<platform::SceneObject> mDotSmall;
    platform::Ref<platform::SceneObject> mDotBig;
};
