#pragma once

#include <cmath>
#include <functional>
#include <utility>

#include "platform/core/Color.h"
#include "platform/core/Vec.h"
#include "platform/tween/TweenCore.h"

namespace platform {

inline float TweenLerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline int TweenLerp(int a, int b, float t) {
    return static_cast<int>(std::lround(a + (b - a) * static_cast<double>(t)));
}
inline Vec2 TweenLerp(Vec2 a, Vec2 b, float t) {
    return Vec2::Lerp(a, b, t);
}
inline Vec3 TweenLerp(Vec3 a, Vec3 b, float t) {
    return Vec3::Lerp(a, b, t);
}
inline Color TweenLerp(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}

// A value carried from where it stands when the tween starts to `end`, through a getter and a setter.
template <class T>
class ValueTween final : public TweenCore {
  public:
    // Given the start, the end the tween actually heads for (the shortest turn of a rotation, say).
    using EndResolver = std::function<T(T start, T end)>;

    ValueTween(const Living& target, std::function<T()> getter, std::function<void(T)> setter, T end,
               double duration, EndResolver resolver = nullptr)
        : TweenCore(target, duration),
          getter_(std::move(getter)),
          setter_(std::move(setter)),
          end_(end),
          resolver_(std::move(resolver)) {}

  protected:
    void Startup() override {
        start_ = getter_();
        if (resolver_) end_ = resolver_(start_, end_);
    }
    void Render(double position, double, bool) override {
        if (!TargetsAlive()) return;
        const float t = duration > 0 ? static_cast<float>(position / duration) : 1.0f;
        setter_(TweenLerp(start_, end_, t));
    }

  private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T start_{};
    T end_;
    EndResolver resolver_;
};

}  // namespace platform
