#pragma once

#include <memory>

#include "platform/core/Vec.h"
#include "platform/scene/SceneObject.h"

namespace platform {

// A detached copy of `original`'s tree: names, flags, poses, children and every component that
// can clone itself. The root's name is kept as it is.
std::unique_ptr<SceneObject> CloneTree(const SceneObject& original);

// A copy of `original` in the current scene under `parent`, named "<name>(Clone)", keeping the
// original's local pose.
SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
// The same, placed at a world position.
SceneObject* Instantiate(const SceneObject& original, Vec3 worldPosition, SceneObject* parent = nullptr);

}  // namespace platform
