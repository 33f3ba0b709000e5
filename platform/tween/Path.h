#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/Vec.h"

namespace platform {

enum class PathType {
    Linear,      // straight segments between the points
    CatmullRom,  // a smooth curve through every point
};

// A path through points, measured by length so that it can be run at constant speed.
class Path {
  public:
    Path(std::vector<Vec3> points, PathType type);

    float length() const { return distances_.empty() ? 0 : distances_.back(); }
    size_t pointCount() const { return pointDistances_.size(); }
    // How far along the path point `index` lies.
    float PointDistance(size_t index) const { return pointDistances_[index]; }
    // The point `distance` along the path, clamped to its ends.
    Vec3 At(float distance) const;

  private:
    void AddSample(Vec3 sample);

    std::vector<Vec3> samples_;     // the path as a polyline (the curve finely divided)
    std::vector<float> distances_;  // length up to each sample
    std::vector<float> pointDistances_;
};

}  // namespace platform
