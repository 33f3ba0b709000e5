#pragma once

namespace platform {

// The standard easing curves, numbered as the game stores them: 0 unset, 1 linear, then sine, quadratic,
// cubic, quartic, quintic, exponential, circular, elastic, back and bounce, each as in, out and in-out.
// clang-format off
enum class Ease : int {
    Unset = 0,
    Linear = 1,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

// What a tween uses when no ease is set: quadratic out. Unset, and any number outside the set, mean this.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased progress for a linear progress t in [0, 1]; 0 at 0 and 1 at 1 (back and elastic overshoot
// between).
float Evaluate(Ease ease, float t);

}  // namespace platform
