/*
 * Traces shots at fixed angles from a launcher at height -4 and compares the paths with values
 * worked out by hand. TraceAim moves a probe along the shot and asks a hit test whether it meets a
 * bubble; here that is the plain scan, and AimHitIndex is held to the same answers. TraceFire is
 * checked separately for where a fired bubble's path ends. The expected numbers rest on bounce
 * lines at x 2.275 and -2.315, a reach of 0.25 around a bubble and a lowest meeting height of
 * -0.57.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "board/aim/AimTrace.h"

namespace {

// For values that follow from geometry. Contacts found by probing get 0.011 instead, since they
// fall on a probe and not on the exact height.
constexpr float kEps = 1e-3f;

// The list is held by reference and must outlive the returned test. Scan({}) is fine as an
// argument, because the temporary lives until the call ends; keeping its result in a variable
// would leave it dangling.
AimHitTest Scan(const std::vector<AimBubble>& bubbles) {
    return [&bubbles](platform::Vec2 p) { return MeetBubbleByScan(bubbles, p); };
}

TEST(AimTrace, StraightUpGivesTheLauncherAndTheFirstMeetingProbeAtXZero) {
    const std::vector<AimBubble> bubbles = {{{0.1f, 1}, 2}};
    // The launcher's x of 0.4 is dropped for a vertical shot. The reach applies to each axis by
    // itself: the bubble at (0.1, 1) is met at 1 - 0.25 = 0.75, where a round reach would give
    // 0.771 and fail.
    const AimTraceResult met = TraceAim(90, {0.4f, -4}, 3, Scan(bubbles));
    ASSERT_EQ(met.path.size(), 2u);
    EXPECT_FLOAT_EQ(met.path[0].x, 0);
    EXPECT_NEAR(met.path[0].y, -4, kEps);
    EXPECT_FLOAT_EQ(met.path[1].x, 0);
    EXPECT_NEAR(met.path[1].y, 0.75f, 0.011f) << "the first probe within 0.25 below the bubble";
    EXPECT_TRUE(met.valid);
    EXPECT_EQ(met.hit, 0);
    EXPECT_FALSE(met.meetLine) << "the straight path sets no bounce segment";

    // An angle this close to 90 still counts as vertical. Reaching the top is a valid end without
    // a hit, so valid alone does not mean that a bubble was met.
    const AimTraceResult ceiling = TraceAim(90.0005f, {0, -4}, 3, Scan({}));
    ASSERT_EQ(ceiling.path.size(), 2u);
    EXPECT_GT(ceiling.path[1].y, 3);
    EXPECT_NEAR(ceiling.path[1].y, 3, 0.011f);
    EXPECT_TRUE(ceiling.valid);
    EXPECT_FALSE(ceiling.hit) << "the top of the board";
}

TEST(AimTrace, FortyFiveDegreesBounceOnTheRightLineThenRiseAcrossBothLines) {
    const float startY = -4;
    const AimTraceResult trace = TraceAim(45, {0, startY}, 40, Scan({}));
    ASSERT_GE(trace.path.size(), 3u);
    // At 45 degrees rise equals run: 2.275 to the right line, then 2.275 + 2.315 = 4.59 across to
    // the left one. The lines are not symmetric, so the mirrored shot has its own numbers.
    EXPECT_NEAR(trace.path[1].x, 2.275f, kEps);
    EXPECT_NEAR(trace.path[1].y, startY + 2.275f, kEps);
    EXPECT_NEAR(trace.path[2].x, -2.315f, kEps);
    EXPECT_NEAR(trace.path[2].y - trace.path[1].y, 4.59f, kEps);
    EXPECT_TRUE(trace.valid);
    EXPECT_EQ(trace.meetLine, static_cast<int>(trace.segments.size()) - 1);

    // Mirrored: the first segment ends on the left line.
    const AimTraceResult left = TraceAim(135, {0, startY}, 40, Scan({}));
    EXPECT_NEAR(left.path[1].x, -2.315f, kEps);
    EXPECT_NEAR(left.path[1].y, startY + 2.315f, kEps);
}

TEST(AimTrace, ProbesBelowTheLowestLineNeverMeetABubble) {
    const std::vector<AimBubble> bubbles = {{{0, -0.6f}, 0}};
    EXPECT_FALSE(MeetBubbleByScan(bubbles, {0, -0.6f}));
    EXPECT_FALSE(MeetBubbleByScan(bubbles, {0, -0.5701f}));
    // The limit itself is included: -0.57 meets, -0.5701 does not. By reach alone the bubble at
    // -0.6 would already be met at -0.85.
    EXPECT_EQ(MeetBubbleByScan(bubbles, {0, -0.57f}), 0);
    EXPECT_FALSE(AimHitIndex(bubbles).Meet({0, -0.6f}));
    // A straight shot passes a bubble that sits low and meets it only once its probes reach -0.57.
    const AimTraceResult trace = TraceAim(90, {0, -4}, 3, Scan(bubbles));
    ASSERT_TRUE(trace.hit);
    EXPECT_NEAR(trace.contact.y, -0.57f, 0.011f);
}

TEST(AimTrace, OfTwoBubblesInReachTheUpperRowWinsAndCrowdedOnesAreIgnored) {
    // Sorted lowest rows first, as the board list is before a trace.
    const std::vector<AimBubble> bubbles = {{{0.1f, 0.8f}, 3}, {{-0.1f, 1.1f}, 3}, {{0, 1.05f}, 6}};
    // All three bubbles are within 0.25 on both axes. The answer is an index into the caller's
    // list, and the upper row wins only because the list is sorted lowest first.
    EXPECT_EQ(MeetBubbleByScan(bubbles, {0, 0.95f}), 1) << "the upper row; six links never meet";
    EXPECT_EQ(AimHitIndex(bubbles).Meet({0, 0.95f}), 1);
    EXPECT_EQ(MeetBubbleByScan(bubbles, {0.2f, 0.6f}), 0);
    EXPECT_FALSE(MeetBubbleByScan(bubbles, {0.36f, 0.8f})) << "0.26 away in x";
}

TEST(AimTrace, TheHeightIndexAnswersAsTheScanOverAWholeBoard) {
    // A board of 12 rows with its top at y 2 and a few bubbles shaken off their cells.
    std::vector<AimBubble> bubbles;
    // Rows are added from the bottom up to keep the order the scan relies on. Link counts run from
    // 0 to 7, so crowded bubbles that must be ignored are mixed in.
    for (int r = 11; r >= 0; --r) {
        for (int x = 0; x < (r % 2 ? 10 : 11); ++x) {
            const float shake = ((x * 13 + r * 7) % 5 == 0) ? 0.03f : 0;
            bubbles.push_back(
                {{-2.2f + 0.455f * x + (r % 2 ? 0.225f : 0) + shake, 2 - 0.4f * r - shake}, (x + r) % 8});
        }
    }
    const AimHitIndex index(bubbles);
    int met = 0;
    // The steps do not divide the spacing of the cells, so probes land at many offsets, from below
    // the lowest meeting height to above the top row.
    for (float y = -1; y < 3; y += 0.0137f) {
        for (float x = -2.4f; x < 2.4f; x += 0.0311f) {
            const auto scan = MeetBubbleByScan(bubbles, {x, y});
            ASSERT_EQ(index.Meet({x, y}), scan) << x << "," << y;
            met += scan ? 1 : 0;
        }
    }
    // Shows that the agreement was not reached on misses alone.
    EXPECT_GT(met, 1000);
}

TEST(AimTrace, ATraceMeetingNothingIsInvalidAndKeepsOnlyTheSegmentStarts) {
    // Almost flat: eleven segments rise less than the board lies above.
    const AimTraceResult trace = TraceAim(0.01f, {0, -4}, 3, Scan({}));
    EXPECT_FALSE(trace.valid);
    EXPECT_FALSE(trace.meetLine);
    EXPECT_EQ(trace.segments.size(), 11u);
    EXPECT_EQ(trace.path.size(), 11u);
}

TEST(AimTrace, DotsStopPartWayOnLongSegmentsWhileTheProbingGoesOn) {
    // 80 degrees: the first segment is 2.275 / cos(80) = 13.1 long, more than 25 dots of 15 probes.
    const AimTraceResult steep = TraceAim(80, {0, -4}, 40, Scan({}));
    ASSERT_FALSE(steep.segments.empty());
    EXPECT_EQ(steep.segments[0].dots.size(), 25u);
    // The bounce comes at -4 + 2.275 * tan(80) = 8.9, far past the last dot.
    EXPECT_GT(steep.path[1].y, -4 + 12) << "the probing goes on to the bounce line";

    for (const AimSegment& segment : steep.segments) {
        ASSERT_FALSE(segment.dots.empty());
        EXPECT_EQ(segment.dots.front().position.x, segment.start.x) << "dot 0 at the segment's start";
        EXPECT_EQ(segment.dots.front().position.y, segment.start.y);
    }
}

TEST(AimTrace, TheFirePathEndsADiameterAboveTheBoardOrADiameterBeyondTheBounceLine) {
    const float boardY = 3;  // the path ends at 3.45
    const FireTraceResult steep = TraceFire(80, {0, -4}, boardY);
    // At 80 degrees the path leaves through the top: 3.45 / tan(80) = 0.61 lies inside the bounce
    // line. The end is measured from the origin, so the launcher's height does not enter it.
    EXPECT_NEAR(steep.end.x, 3.45f / std::tan(80 * std::numbers::pi_v<float> / 180), kEps);
    EXPECT_NEAR(steep.end.y, 3.45f, kEps);
    ASSERT_EQ(steep.path.size(), 3u) << "the first dot, the last dot, the end";
    EXPECT_EQ(steep.path[1].x, steep.dots.back().position.x);
    EXPECT_EQ(steep.dots.size(), 25u);

    const FireTraceResult flat = TraceFire(160, {0, -4}, boardY);
    // At 160 degrees the height 3.45 would be reached only at x -9.5, so the side limit of -2.765
    // ends the path first, at a height of about 1.01.
    EXPECT_NEAR(flat.end.x, -2.315f - 0.45f, kEps);
    EXPECT_NEAR(flat.end.y, std::tan(20 * std::numbers::pi_v<float> / 180) * 2.765f, kEps);

    const FireTraceResult up = TraceFire(90, {0.3f, -4}, boardY);
    EXPECT_EQ(up.end.x, 0);
    EXPECT_EQ(up.path.front().x, 0);
}

}  // namespace
