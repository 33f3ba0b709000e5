#pragma once

#include "platform/core/Mat4.h"
#include "platform/core/Vec.h"
#include "platform/scene/Shown.h"

namespace platform {

class SceneObject;

// The pose of a scene object relative to its parent. Rotation is kept as Euler degrees so that
// tweens can turn through full circles; world Euler angles add up the chain, which is exact for
// rotations about one axis (the 2D game turns only about z).
class Transform {
  public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& gameObject() const { return *owner_; }

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { AssignShown(localPosition_, p), localStale_ = true; }
    Vec3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 e) { AssignShown(localEuler_, e), localStale_ = true; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { AssignShown(localScale_, s), localStale_ = true; }
    void SetLocalScale(float s) { SetLocalScale(Vec3{s, s, s}); }

    Vec3 position() const;
    void SetPosition(Vec3 world);
    Vec3 eulerAngles() const;
    void SetEulerAngles(Vec3 world);
    Vec3 lossyScale() const;

    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const { return localToWorldMatrix().InverseAffine(); }
    Vec3 TransformPoint(Vec3 local) const { return localToWorldMatrix().TransformPoint(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return worldToLocalMatrix().TransformPoint(world); }
    Vec3 TransformVector(Vec3 local) const { return localToWorldMatrix().TransformVector(local); }
    Vec3 InverseTransformVector(Vec3 world) const { return worldToLocalMatrix().TransformVector(world); }

    void CopyPoseFrom(const Transform& other);

  private:
    const Transform* parentTransform() const;

    SceneObject* owner_;
    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Vec3 localScale_{1, 1, 1};
    // A frame's walk asks every object for its matrix: the pose's own matrix is kept until the pose
    // changes, the world matrix while nothing shown changed (a parent's pose or the tree included).
    mutable Mat4 local_;
    mutable Mat4 world_;
    mutable uint64_t worldAt_ = 0;  // the shown-change count world_ was worked out at
    mutable bool localStale_ = true;
};

}  // namespace platform
