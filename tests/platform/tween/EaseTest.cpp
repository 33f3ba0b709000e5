/*
 * Checks the easing curves against values and formulas that do not come from the engine. One test
 * compares both ends and the middle with a table, and another compares nine inner points with
 * Reference, which uses OutBounceRef for the bounce family. The remaining tests fix the enum's
 * numbers, the fallback for unknown numbers and the clamping of progress.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/tween/Ease.h"

using namespace platform;

namespace {

struct Sample {
    Ease ease;
    float atHalf;  // at 0 every ease gives 0, at 1 it gives 1
};

// Reference values of the standard equations at t = 0.5.
// clang-format off
constexpr Sample kSamples[] = {
    {Ease::Linear, 0.5f},
    {Ease::InSine, 0.2928932f},    {Ease::OutSine, 0.7071068f},   {Ease::InOutSine, 0.5f},
    {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},        {Ease::InOutQuad, 0.5f},
    {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},      {Ease::InOutCubic, 0.5f},
    {Ease::InQuart, 0.0625f},      {Ease::OutQuart, 0.9375f},     {Ease::InOutQuart, 0.5f},
    {Ease::InQuint, 0.03125f},     {Ease::OutQuint, 0.96875f},    {Ease::InOutQuint, 0.5f},
    {Ease::InExpo, 0.03125f},      {Ease::OutExpo, 0.96875f},     {Ease::InOutExpo, 0.5f},
    {Ease::InCirc, 0.1339746f},    {Ease::OutCirc, 0.8660254f},   {Ease::InOutCirc, 0.5f},
    {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f}, {Ease::InOutElastic, 0.5f},
    {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},   {Ease::InOutBack, 0.5f},
    {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f},  {Ease::InOutBounce, 0.5f},
};
// clang-format on

TEST(EaseTest, EveryEaseStartsAtZeroEndsAtOneAndMatchesItsEquationHalfway) {
    // One sample for each of the codes 1 to 31; a new ease needs a row here and a case in
    // Reference.
    static_assert(std::size(kSamples) == 31);
    for (const Sample& s : kSamples) {
        SCOPED_TRACE(static_cast<int>(s.ease));
        // The ends are compared exactly, because a tween has to land on its end value; only the
        // middle is allowed a rounding error.
        EXPECT_EQ(Evaluate(s.ease, 0.0f), 0.0f);
        EXPECT_NEAR(Evaluate(s.ease, 0.5f), s.atHalf, 1e-5f);
        EXPECT_EQ(Evaluate(s.ease, 1.0f), 1.0f);
    }
}

// The standard equations, written out independently of the engine's code, in double precision.
double OutBounceRef(double t) {
    // Four parabolas, one for each bounce, with joints at 1/d, 2/d and 2.5/d. At t = 0.5 the
    // second applies: 0.5 - 1.5/2.75 is about -0.04545, its square times 7.5625 is 0.015625, and
    // adding 0.75 gives 0.765625.
    const double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return n * (t - 1.5 / d) * (t - 1.5 / d) + 0.75;
    if (t < 2.5 / d) return n * (t - 2.25 / d) * (t - 2.25 / d) + 0.9375;
    return n * (t - 2.625 / d) * (t - 2.625 / d) + 0.984375;
}

double Reference(Ease ease, double t) {
    const double pi = std::acos(-1.0), c1 = 1.70158, c2 = c1 * 1.525, c3 = c1 + 1;
    const double c4 = 2 * pi / 3, c5 = 2 * pi / 4.5;
    const double u = -2 * t + 2;  // the mirrored progress of the second half of an in-out ease
    const bool first = t < 0.5;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * pi / 2);
        case Ease::OutSine:
            return std::sin(t * pi / 2);
        case Ease::InOutSine:
            return -(std::cos(pi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            // At t = 0.75, u is 0.5 and the result is 1 - 0.25 / 2 = 0.875. At exactly 0.5 the
            // second branch applies with u = 1, and both branches give 0.5 there.
            return first ? 2 * t * t : 1 - u * u / 2;
        case Ease::InCubic:
            return std::pow(t, 3);
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3);
        case Ease::InOutCubic:
            return first ? 4 * std::pow(t, 3) : 1 - std::pow(u, 3) / 2;
        case Ease::InQuart:
            return std::pow(t, 4);
        case Ease::OutQuart:
            return 1 - std::pow(1 - t, 4);
        case Ease::InOutQuart:
            return first ? 8 * std::pow(t, 4) : 1 - std::pow(u, 4) / 2;
        case Ease::InQuint:
            return std::pow(t, 5);
        case Ease::OutQuint:
            return 1 - std::pow(1 - t, 5);
        case Ease::InOutQuint:
            return first ? 16 * std::pow(t, 5) : 1 - std::pow(u, 5) / 2;
        case Ease::InExpo:
            // The bare formula gives 2^-10, about 0.001, at t = 0 and not 0, so Reference is
            // compared only strictly inside the range.
            return std::pow(2, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2, -10 * t);
        case Ease::InOutExpo:
            return first ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return first ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - u * u) + 1) / 2;
        case Ease::InElastic:
            // At t = 0.5 the angle is -5.75 * 120 = -690 degrees, whose sine is 0.5, so the result
            // is -0.03125 * 0.5 = -0.015625, below the start.
            return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * c4);
        case Ease::OutElastic:
            return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * c4) + 1;
        case Ease::InOutElastic:
            return first ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * c5)) / 2
                         : std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * c5) / 2 + 1;
        case Ease::InBack:
            // The squared term wins early on and pulls the curve below zero: at t = 0.5 it is
            // 0.3376975 - 0.425395 = -0.0876975.
            return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack:
            return 1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2);
        case Ease::InOutBack:
            return first ? (std::pow(2 * t, 2) * ((c2 + 1) * 2 * t - c2)) / 2
                         : (std::pow(2 * t - 2, 2) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        case Ease::InBounce:
            return 1 - OutBounceRef(1 - t);
        case Ease::OutBounce:
            return OutBounceRef(t);
        case Ease::InOutBounce:
            // Each half is a whole bounce at double speed and half height: t = 0.25 gives (1 -
            // 0.765625) / 2 = 0.1171875.
            return first ? (1 - OutBounceRef(1 - 2 * t)) / 2 : (1 + OutBounceRef(2 * t - 1)) / 2;
        default:
            // NAN is within no tolerance, so an ease without a case here fails the comparison.
            return NAN;
    }
}

TEST(EaseTest, EveryEaseFollowsItsEquationAcrossTheWholePass) {
    // Walking the codes relies on the enum having no gaps between Linear and InOutBounce.
    for (int code = static_cast<int>(Ease::Linear); code <= static_cast<int>(Ease::InOutBounce); ++code) {
        const auto ease = static_cast<Ease>(code);
        for (int tenth = 1; tenth <= 9; ++tenth) {
            const double t = tenth / 10.0;
            // The tolerance covers the step from double to float, both in t and in the engine's
            // result.
            EXPECT_NEAR(Evaluate(ease, static_cast<float>(t)), Reference(ease, t), 1e-4)
                << "ease " << code << " at t = " << t;
        }
    }
}

// Curves are stored by number, so reordering the enum would change the meaning of saved data even
// though the code still compiled.
TEST(EaseTest, NumbersAreTheStoredCurveCodes) {
    EXPECT_EQ(static_cast<int>(Ease::Linear), 1);
    EXPECT_EQ(static_cast<int>(Ease::InOutSine), 4);
    EXPECT_EQ(static_cast<int>(Ease::OutQuad), 6);
    EXPECT_EQ(static_cast<int>(Ease::InElastic), 23);
    EXPECT_EQ(static_cast<int>(Ease::InBack), 26);
    EXPECT_EQ(static_cast<int>(Ease::InOutBounce), 31);
}

TEST(EaseTest, UnsetAndUnknownNumbersUseTheDefaultQuadraticOut) {
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
    // Zero, the first code past the end, one further on and a negative one; 0.75 is the quadratic
    // out at halfway.
    for (const int code : {0, 32, 35, -1}) {
        EXPECT_FLOAT_EQ(Evaluate(static_cast<Ease>(code), 0.5f), 0.75f) << code;
    }
}

TEST(EaseTest, ProgressOutsideTheUnitRangeIsClamped) {
    // Both curves would run far off without the clamp: by the formulas above, OutBack at -0.5 is
    // about -4.29 and InElastic at 1.5 is -16.
    EXPECT_EQ(Evaluate(Ease::OutBack, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(Ease::InElastic, 1.5f), 1.0f);
}

}  // namespace
