/*
 * Builds, combines, applies and inverts affine transforms. Element (row, column) sits at m[column
 * * 4 + row], so m[12] to m[14] hold the translation. Points and vectors are columns on the right,
 * which makes the right-hand matrix of a product act first.
 */
#include "platform/core/Mat4.h"

#include <cmath>
#include <numbers>

namespace platform {

Mat4 Mat4::FromTRS(Vec3 position, Vec3 eulerDegrees, Vec3 scale) {
    constexpr float kRad = std::numbers::pi_v<float> / 180.0f;
    const float cx = std::cos(eulerDegrees.x * kRad), sx = std::sin(eulerDegrees.x * kRad);
    const float cy = std::cos(eulerDegrees.y * kRad), sy = std::sin(eulerDegrees.y * kRad);
    const float cz = std::cos(eulerDegrees.z * kRad), sz = std::sin(eulerDegrees.z * kRad);
    // R = Ry * Rx * Rz
    const float r00 = cy * cz + sy * sx * sz, r01 = -cy * sz + sy * sx * cz, r02 = sy * cx;
    // Signs to keep: 90 degrees about x turns +y to +z, about y turns +z to +x, and about z turns
    // +x to +y.
    const float r10 = cx * sz, r11 = cx * cz, r12 = -sx;
    const float r20 = -sy * cz + cy * sx * sz, r21 = sy * sz + cy * sx * cz, r22 = cy * cx;
    Mat4 out;
    // Each column of R is scaled by one axis, so scaling happens before rotation.
    out.m[0] = r00 * scale.x, out.m[1] = r10 * scale.x, out.m[2] = r20 * scale.x, out.m[3] = 0;
    out.m[4] = r01 * scale.y, out.m[5] = r11 * scale.y, out.m[6] = r21 * scale.y, out.m[7] = 0;
    out.m[8] = r02 * scale.z, out.m[9] = r12 * scale.z, out.m[10] = r22 * scale.z, out.m[11] = 0;
    out.m[12] = position.x, out.m[13] = position.y, out.m[14] = position.z, out.m[15] = 1;
    return out;
}

// Parent * local maps local coordinates to the parent's parent space. The result goes to a
// separate matrix because both inputs are read throughout.
Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 out;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * o.m[col * 4 + k];
            out.m[col * 4 + row] = sum;
        }
    }
    return out;
}

Vec3 Mat4::TransformPoint(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out the translation: directions and offsets turn and scale but do not move.
Vec3 Mat4::TransformVector(Vec3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Mat4 Mat4::InverseAffine() const {
    const float a = m[0], b = m[4], c = m[8], d = m[1], e = m[5], f = m[9], g = m[2], h = m[6], i = m[10];
    const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    // The determinant is a volume, so small scales shrink it fast: 0.00001 on each axis gives
    // 1e-15 and counts as singular.
    if (std::fabs(det) < 1e-12f) return Identity();
    const float inv = 1.0f / det;
    Mat4 out;
    // The inverse of the 3x3 part is its adjugate over the determinant.
    out.m[0] = (e * i - f * h) * inv, out.m[4] = (c * h - b * i) * inv, out.m[8] = (b * f - c * e) * inv;
    out.m[1] = (f * g - d * i) * inv, out.m[5] = (a * i - c * g) * inv, out.m[9] = (c * d - a * f) * inv;
    out.m[2] = (d * h - e * g) * inv, out.m[6] = (b * g - a * h) * inv, out.m[10] = (a * e - b * d) * inv;
    // Undoes the translation in the inverted space: a scale of 2 with a translation of 6 becomes
    // 0.5 and -3.
    const Vec3 t = out.TransformVector({m[12], m[13], m[14]});
    out.m[12] = -t.x, out.m[13] = -t.y, out.m[14] = -t.z;
    return out;
}

}  // namespace platform
