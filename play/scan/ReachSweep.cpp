/*
 * Plain arithmetic for the reachability scan: which angles to cast, where a shot rests against a
 * hit bubble, and how a ray bounces. The functions share no state.
 */
#include "play/scan/ReachSweep.h"

#include <algorithm>
#include <cmath>
#include <numbers>

std::vector<float> SweepAngles(float minAngle, float maxAngle, float graininess) {
    // The clamp at zero keeps a maximum below the minimum from giving a negative count. With 12,
    // 160 and 0.8 there are 185 rays, the first at 12.8.
    const int count = static_cast<int>(std::max(0.0f, (maxAngle - minAngle) / graininess));
    std::vector<float> angles;
    angles.reserve(static_cast<size_t>(count));
    float angle = minAngle;
    for (int i = 0; i < count; ++i) {
        angle += graininess;
        angles.push_back(angle);
    }
    return angles;
}

std::optional<BubbleSiteType> LandingSide(platform::Vec2 hit, platform::Vec2 centre) {
    // A vertical offset alone gives 90 degrees; a hit on the centre gives no angle at all.
    const float slope = std::fabs((centre.y - hit.y) / (centre.x - hit.x));
    // On the centre 0/0 gives NaN, which fails both comparisons below.
    const auto a = static_cast<float>(std::atan(static_cast<double>(slope)) * 180.0 / std::numbers::pi);
    const bool right = hit.x > centre.x;
    if (a <= 30) return right ? BubbleSiteType::Right : BubbleSiteType::Left;
    if (a <= 90) return right ? BubbleSiteType::RightBottom : BubbleSiteType::LeftBottom;
    return std::nullopt;
}

platform::Vec2 Reflect(platform::Vec2 d, platform::Vec2 n) {
    // `n` must have unit length: (0.6, 0.8) on (-1, 0) gives k = -1.2 and so (-0.6, 0.8).
    const float k = 2 * d.Dot(n);
    return {d.x - k * n.x, d.y - k * n.y};
}
