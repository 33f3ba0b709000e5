#include <gtest/gtest.h>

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
    static_assert(std::size(kSamples) == 31);
    for (const Sample& s : kSamples) {
        SCOPED_TRACE(static_cast<int>(s.ease));
        EXPECT_EQ(Evaluate(s.ease, 0.0f), 0.0f);
        EXPECT_NEAR(Evaluate(s.ease, 0.5f), s.atHalf, 1e-5f);
        EXPECT_EQ(Evaluate(s.ease, 1.0f), 1.0f);
    }
}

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
    for (const int code : {0, 32, 35, -1}) {
        EXPECT_FLOAT_EQ(Evaluate(static_cast<Ease>(code), 0.5f), 0.75f) << code;
    }
}

TEST(EaseTest, ProgressOutsideTheUnitRangeIsClamped) {
    EXPECT_EQ(Evaluate(Ease::OutBack, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(Ease::InElastic, 1.5f), 1.0f);
}

}  // namespace
