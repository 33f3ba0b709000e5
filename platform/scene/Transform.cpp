#include "platform/scene/Transform.h"

#include "platform/scene/SceneObject.h"

namespace platform {

const Transform* Transform::parentTransform() const {
    const SceneObject* parent = owner_->parent();
    return parent ? &parent->transform() : nullptr;
}

Mat4 Transform::localToWorldMatrix() const {
    const Mat4 local = Mat4::FromTRS(localPosition_, localEuler_, localScale_);
    const Transform* parent = parentTransform();
    return parent ? parent->localToWorldMatrix() * local : local;
}

Vec3 Transform::position() const {
    const Transform* parent = parentTransform();
    return parent ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 world) {
    const Transform* parent = parentTransform();
    AssignShown(localPosition_, parent ? parent->InverseTransformPoint(world) : world);
}

Vec3 Transform::eulerAngles() const {
    const Transform* parent = parentTransform();
    return parent ? parent->eulerAngles() + localEuler_ : localEuler_;
}

void Transform::SetEulerAngles(Vec3 world) {
    const Transform* parent = parentTransform();
    AssignShown(localEuler_, parent ? world - parent->eulerAngles() : world);
}

Vec3 Transform::lossyScale() const {
    const Transform* parent = parentTransform();
    if (!parent) return localScale_;
    const Vec3 p = parent->lossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

void Transform::CopyPoseFrom(const Transform& other) {
    AssignShown(localPosition_, other.localPosition_);
    AssignShown(localEuler_, other.localEuler_);
    AssignShown(localScale_, other.localScale_);
}

}  // namespace platform
