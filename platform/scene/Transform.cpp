/*
 * Turns the stored local pose into world values and back by recursing up the owner's parents, with
 * the combined matrix cached against the shown-change count.
 */
#include "platform/scene/Transform.h"

#include "platform/scene/SceneObject.h"

namespace platform {

const Transform* Transform::parentTransform() const {
    const SceneObject* parent = owner_->parent();
    return parent ? &parent->transform() : nullptr;
}

Mat4 Transform::localToWorldMatrix() const {
    const uint64_t now = ShownChanges::count();
    // The count starts at 1 and worldAt_ at 0, so the first call works the matrix out. Afterwards
    // a noted change anywhere in the scene makes it stale, since the change may be a parent's
    // pose.
    if (worldAt_ == now) return world_;
    if (localStale_) {
        local_ = Mat4::FromTRS(localPosition_, localEuler_, localScale_);
        localStale_ = false;
    }
    const Transform* parent = parentTransform();
    world_ = parent ? parent->localToWorldMatrix() * local_ : local_;
    worldAt_ = now;
    return world_;
}

Vec3 Transform::position() const {
    const Transform* parent = parentTransform();
    return parent ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 world) {
    const Transform* parent = parentTransform();
    SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

Vec3 Transform::eulerAngles() const {
    const Transform* parent = parentTransform();
    return parent ? parent->eulerAngles() + localEuler_ : localEuler_;
}

void Transform::SetEulerAngles(Vec3 world) {
    const Transform* parent = parentTransform();
    // With the parent at 30 degrees about z, asking for 50 stores 20, which eulerAngles() adds
    // back to 50.
    SetLocalEulerAngles(parent ? world - parent->eulerAngles() : world);
}

Vec3 Transform::lossyScale() const {
    const Transform* parent = parentTransform();
    if (!parent) return localScale_;
    const Vec3 p = parent->lossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

void Transform::CopyPoseFrom(const Transform& other) {
    // Copies local values only, so under a different parent the copy can sit elsewhere in the
    // world.
    SetLocalPosition(other.localPosition_);
    SetLocalEulerAngles(other.localEuler_);
    SetLocalScale(other.localScale_);
}

}  // namespace platform
