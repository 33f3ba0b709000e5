#include "platform/tween/Path.h"

#include <algorithm>

namespace platform {
namespace {

constexpr int kCurveSteps = 16;  // polyline pieces per curved segment; enough for even speed on screen

Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
           0.5f;
}

}  // namespace

Path::Path(std::vector<Vec3> points, PathType type) {
    if (points.empty()) points.push_back({});
    AddSample(points[0]);
    pointDistances_.push_back(0);
    const size_t last = points.size() - 1;
    for (size_t i = 0; i < last; ++i) {
        if (type == PathType::CatmullRom) {
            const Vec3 p0 = points[i == 0 ? 0 : i - 1];
            const Vec3 p3 = points[std::min(i + 2, last)];
            for (int step = 1; step < kCurveSteps; ++step) {
                AddSample(
                    CatmullRom(p0, points[i], points[i + 1], p3, static_cast<float>(step) / kCurveSteps));
            }
        }
        AddSample(points[i + 1]);
        pointDistances_.push_back(distances_.back());
    }
}

void Path::AddSample(Vec3 sample) {
    distances_.push_back(samples_.empty() ? 0 : distances_.back() + Vec3::Distance(samples_.back(), sample));
    samples_.push_back(sample);
}

Vec3 Path::At(float distance) const {
    if (distance <= 0) return samples_.front();
    if (distance >= length()) return samples_.back();
    const size_t hi = std::upper_bound(distances_.begin(), distances_.end(), distance) - distances_.begin();
    const size_t lo = hi - 1;
    const float span = distances_[hi] - distances_[lo];
    return Vec3::Lerp(samples_[lo], samples_[hi], span > 0 ? (distance - distances_[lo]) / span : 1);
}

}  // namespace platform
