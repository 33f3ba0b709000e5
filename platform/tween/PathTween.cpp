#include "platform/tween/PathTween.h"

namespace platform {

PathTween::PathTween(const Living& target, std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                     std::vector<Vec3> waypoints, PathType type, double duration)
    : TweenCore(target, duration),
      getter_(std::move(getter)),
      setter_(std::move(setter)),
      waypoints_(std::move(waypoints)),
      type_(type) {
    ease = Ease::Linear;
}

void PathTween::Startup() {
    std::vector<Vec3> points{getter_()};
    points.insert(points.end(), waypoints_.begin(), waypoints_.end());
    path_.emplace(std::move(points), type_);
}

void PathTween::Render(double position, double previous, bool callbacks) {
    if (!TargetsAlive()) return;
    const double progress = duration > 0 ? position / duration : 1.0;
    const float distance = static_cast<float>(progress * path_->length());
    setter_(path_->At(distance));
    if (previous < 0) reached_ = -1;  // a fresh pass reports its waypoints again
    if (position < previous) {
        // Waypoints are reported on the way forward only; going back makes them due again.
        while (reached_ >= 0 && path_->PointDistance(reached_) > distance) --reached_;
        return;
    }
    while (reached_ + 1 < static_cast<int>(path_->pointCount()) &&
           path_->PointDistance(reached_ + 1) <= distance) {
        ++reached_;
        if (callbacks) Fire(onWaypoint, reached_);
    }
}

}  // namespace platform
