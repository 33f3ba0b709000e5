#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/tween/Path.h"
#include "platform/tween/TweenCore.h"

namespace platform {

// A point carried along a path at constant speed (the ease shapes the progress along its length), from
// where it stands when the tween starts through each waypoint in turn. `onWaypoint` gets the index of each
// point reached: 0 for the start, then 1.. for the waypoints.
class PathTween final : public TweenCore {
  public:
    PathTween(const Living& target, std::function<Vec3()> getter, std::function<void(Vec3)> setter,
              std::vector<Vec3> waypoints, PathType type, double duration);

  protected:
    void Startup() override;
    void Render(double position, double previous, bool callbacks) override;

  private:
    std::function<Vec3()> getter_;
    std::function<void(Vec3)> setter_;
    std::vector<Vec3> waypoints_;
    PathType type_;
    std::optional<Path> path_;
    int reached_ = -1;  // the last waypoint reported
};

}  // namespace platform
