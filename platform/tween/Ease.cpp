#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElastic = 2 * kPi / 3;          // a period of 0.3
constexpr float kElasticInOut = 2 * kPi / 4.5f;  // a period of 0.45

float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// In-out from an in curve: the in curve over the first half, its mirror over the second.
template <class In>
float InOut(In in, float t) {
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float Power(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

float InExpo(float t) {
    return std::exp2(10 * t - 10);
}
float InCirc(float t) {
    return 1 - std::sqrt(1 - t * t);
}
float InBack(float t, float s) {
    return (s + 1) * t * t * t - s * t * t;
}
// The elastic curves are only called strictly inside (0, 1).
float InElastic(float t) {
    return -std::exp2(10 * t - 10) * std::sin((t * 10 - 10.75f) * kElastic);
}
float OutElastic(float t) {
    return std::exp2(-10 * t) * std::sin((t * 10 - 0.75f) * kElastic) + 1;
}
float InOutElastic(float t) {
    const float s = std::sin((20 * t - 11.125f) * kElasticInOut);
    return t < 0.5f ? -std::exp2(20 * t - 10) * s / 2 : std::exp2(-20 * t + 10) * s / 2 + 1;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const int code = static_cast<int>(ease);
    if (code < static_cast<int>(Ease::Linear) || code > static_cast<int>(Ease::InOutBounce))
        ease = kDefaultEase;
    const auto out = [t](auto in) { return 1 - in(1 - t); };
    const auto power = [](int n) { return [n](float x) { return Power(x, n); }; };
    const auto sine = [](float x) { return 1 - std::cos(x * kPi / 2); };
    const auto back = [](float x) { return InBack(x, kBack); };
    const auto bounce = [](float x) { return 1 - OutBounce(1 - x); };
    switch (ease) {
        case Ease::InSine:
            return sine(t);
        case Ease::OutSine:
            return out(sine);
        case Ease::InOutSine:
            return InOut(sine, t);
        case Ease::InQuad:
            return Power(t, 2);
        case Ease::OutQuad:
            return out(power(2));
        case Ease::InOutQuad:
            return InOut(power(2), t);
        case Ease::InCubic:
            return Power(t, 3);
        case Ease::OutCubic:
            return out(power(3));
        case Ease::InOutCubic:
            return InOut(power(3), t);
        case Ease::InQuart:
            return Power(t, 4);
        case Ease::OutQuart:
            return out(power(4));
        case Ease::InOutQuart:
            return InOut(power(4), t);
        case Ease::InQuint:
            return Power(t, 5);
        case Ease::OutQuint:
            return out(power(5));
        case Ease::InOutQuint:
            return InOut(power(5), t);
        case Ease::InExpo:
            return InExpo(t);
        case Ease::OutExpo:
            return out(InExpo);
        case Ease::InOutExpo:
            return InOut(InExpo, t);
        case Ease::InCirc:
            return InCirc(t);
        case Ease::OutCirc:
            return out(InCirc);
        case Ease::InOutCirc:
            return InOut(InCirc, t);
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return OutElastic(t);
        case Ease::InOutElastic:
            return InOutElastic(t);
        case Ease::InBack:
            return back(t);
        case Ease::OutBack:
            return out(back);
        case Ease::InOutBack:
            return InOut([](float x) { return InBack(x, kBackInOut); }, t);
        case Ease::InBounce:
            return bounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(bounce, t);
        default:
            return t;  // linear
    }
}

}  // namespace platform
