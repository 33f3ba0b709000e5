#pragma once

#include "platform/core/Vec.h"

namespace platform {

// Column-major affine 4x4 matrix; enough for the scene's translate-rotate-scale chains.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 Identity() { return {}; }
    // Translation * rotation (Euler degrees, applied z, then x, then y) * scale.
    static Mat4 FromTRS(Vec3 position, Vec3 eulerDegrees, Vec3 scale);

    Mat4 operator*(const Mat4& o) const;
    Vec3 TransformPoint(Vec3 p) const;
    Vec3 TransformVector(Vec3 v) const;
    Vec3 Translation() const { return {m[12], m[13], m[14]}; }
    // Inverse of an affine matrix; identity when it is singular (a zero scale).
    Mat4 InverseAffine() const;
};

}  // namespace platform
