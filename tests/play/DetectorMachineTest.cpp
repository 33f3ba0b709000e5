/*
 * Drives the reach scan, which casts a fan of rays from the launcher and reports the bubbles they
 * meet and the empty cells beside them. Two helpers are tested alone first, the list of angles and
 * the choice of landing side; the rest builds a level, calls RunOnce and steps the engine until
 * the callback arrives. A scan runs across frames, so the order of request, steps and checks
 * matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "LevelFixture.h"
#include "platform/physics/BoxCollider2D.h"

namespace {

float AngleOf(platform::Vec2 d) {
    return std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>;
}

platform::Vec2 WorldOf(GridCell cell) {
    const platform::Vec3 p = GlobalData::GetMapLocalPosition(cell.x, cell.y);
    return {p.x - 2.2f, p.y + 2};
}

TEST(ReachSweepTest, TheSweepCasts185RaysFrom12Point8To160Degrees) {
    // From 12.8 to 160 in 184 equal steps is 0.8 degrees a step, and both ends count, hence 185.
    const std::vector<float> angles =
        SweepAngles(DetectorMachine::minAngle, DetectorMachine::maxAngle, DetectorMachine::Graininess);
    ASSERT_EQ(angles.size(), 185u);
    EXPECT_NEAR(angles.front(), 12.8f, 1e-4f);
    EXPECT_NEAR(angles.back(), 160.0f, 1e-3f);
    EXPECT_TRUE(SweepAngles(10, 5, 0.8f).empty());
}

TEST(ReachSweepTest, TheLandingSideFollowsTheAngleOfTheHit) {
    const platform::Vec2 c{1, 1};
    // A point 0.2 from the centre, the given degrees below the horizontal, to the right for side 1
    // and to the left for -1.
    const auto at = [c](float degrees, float side) {
        const float r = degrees * std::numbers::pi_v<float> / 180.0f;
        return platform::Vec2{c.x + side * 0.2f * std::cos(r), c.y - 0.2f * std::sin(r)};
    };
    struct Case {
        platform::Vec2 hit;
        std::optional<BubbleSiteType> side;
    };
    // The change from a side cell to a bottom cell lies between 29 and 31 degrees. A hit straight
    // below goes to the left bottom, one above the centre still goes to the side, and one on the
    // centre itself has no direction and so no side.
    const Case cases[] = {
        {at(10, 1), BubbleSiteType::Right},       {at(10, -1), BubbleSiteType::Left},
        {at(29, 1), BubbleSiteType::Right},       {at(31, 1), BubbleSiteType::RightBottom},
        {at(60, -1), BubbleSiteType::LeftBottom}, {{1, 0.8f}, BubbleSiteType::LeftBottom},
        {{1.2f, 1.1f}, BubbleSiteType::Right},    {c, std::nullopt},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(LandingSide(k.hit, c), k.side) << k.hit.x << ", " << k.hit.y;
    }
}

struct DetectorMachineTest : ::testing::Test, LevelFixture {};

TEST_F(DetectorMachineTest, AScanSpreadsItsRaysOverTwentyEmittersAndAnswersAboutElevenFramesLater) {
    Build(FullRows(4));
    scanner->RunOnce(kLauncher, [](const std::vector<Bubble*>&) {});
    const auto& emitters = scanner->Emitters();
    ASSERT_EQ(emitters.size(), 20u);
    // 185 = 20 * 9 + 5, so the first five emitters carry one ray more. The rays are dealt out in
    // turn: the last, index 184, goes to emitter 184 % 20 = 4, which is why that one ends at 160
    // degrees.
    for (size_t i = 0; i < emitters.size(); ++i)
        EXPECT_EQ(emitters[i]->rayDatasLst.size(), i < 5 ? 10u : 9u) << i;
    EXPECT_NEAR(AngleOf(emitters[0]->rayDatasLst.front().direction), 12.8f, 1e-3f);
    EXPECT_NEAR(AngleOf(emitters[4]->rayDatasLst.back().direction), 160.0f, 1e-3f);
    EXPECT_TRUE(scanner->leftWallCollider->enabled() && scanner->RightWallCollider->enabled());
    // The first scan has to end here, or the timed one below would join it and count too few
    // frames; 100 caps the wait.
    for (int i = 0; i < 100 && scanner->IsStart(); ++i) engine.Step();

    int frames = 0;
    const std::vector<Bubble*> found = Scan(&frames);
    EXPECT_GE(frames, 10);
    EXPECT_LE(frames, 12);
    EXPECT_FALSE(scanner->leftWallCollider->enabled());
    int rays = 0;
    for (const RayEmitterRoutine* e : emitters) rays += e->completeCount;
    EXPECT_EQ(rays, 185);
    ASSERT_FALSE(found.empty());
    EXPECT_NE(std::ranges::find(found, board->GetBubbleAtGrid(5, -3)), found.end())
        << "straight above the launcher";
    for (const GridCell cell : scanner->EmptySitePositions()) {
        EXPECT_LE(cell.y, -2) << "cells beside and below the lowest rows only";
        EXPECT_EQ(std::ranges::count(scanner->EmptySitePositions(), cell), 1);
    }
    EXPECT_NE(std::ranges::find(scanner->EmptySitePositions(), GridCell{5, -4}),
              scanner->EmptySitePositions().end());
}

TEST_F(DetectorMachineTest, ARayBouncesOffOneSideWallAndEndsAtTheSecond) {
    Build({{1, -6, 3, 0}});
    Bubble* target = board->GetBubbleAtGrid(1, -6);
    scanner->RunOnce(kLauncher, nullptr);  // the walls stand while a scan runs

    // Aimed at the bubble's mirror image behind the right wall's face.
    const platform::Vec2 start{1.5f, -4};
    const platform::Vec2 centre = WorldOf({1, -6});
    const float face = scanner->RightWallCollider->transform().position().x - 0.5f;
    // Mirroring the centre across x = face turns a path with one bounce into a straight line: a
    // ray aimed at the mirrored point meets the wall and then heads for the bubble.
    const platform::Vec2 mirrored{2 * face - centre.x, centre.y};
    BubbleToken hit;
    GridCell cell = kNoCell;
    std::vector<platform::Vec2> points =
        scanner->GetReflectList(start, (mirrored - start).Normalized(), 20, 2, hit, cell);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[0].x, face, 1e-3f);
    EXPECT_EQ(hit.Get(), target);
    EXPECT_EQ(cell, (GridCell{1, -7})) << "met on its lower right, steeper than 30 degrees";

    // Both are outputs; clearing them keeps the first ray's hit from answering the checks on the
    // second.
    hit = BubbleToken();
    cell = kNoCell;
    const float r = 5 * std::numbers::pi_v<float> / 180.0f;
    points = scanner->GetReflectList(start, {std::cos(r), std::sin(r)}, 20, 2, hit, cell);
    EXPECT_EQ(points.size(), 2u) << "right wall, then left wall";
    EXPECT_TRUE(hit.IsNone());
    EXPECT_EQ(cell, kNoCell);

    points = scanner->GetReflectList(start, {0, -1}, 20, 2, hit, cell);
    EXPECT_TRUE(points.empty()) << "nothing met";
}

TEST_F(DetectorMachineTest, OnATallBoardOnlyCellsOfTheLowestRowsAreListed) {
    Build({{5, -2, 1, 0}, {0, -12, 2, 0}});
    const std::vector<Bubble*> found = Scan();
    ASSERT_FALSE(scanner->EmptySitePositions().empty());
    // The neighbours of (5, -2) lie in rows -1 to -3, so this bound rules out each of them while
    // (0, -12) still supplies cells.
    for (const GridCell cell : scanner->EmptySitePositions()) EXPECT_LT(cell.y, -3);
    EXPECT_NE(std::ranges::find(found, board->GetBubbleAtGrid(5, -2)), found.end()) << "still reported";
}

TEST_F(DetectorMachineTest, ARequestDuringAScanGetsThatScansAnswer) {
    Build(FullRows(2));
    int first = 0;
    int second = 0;
    std::vector<Bubble*> a;
    std::vector<Bubble*> b;
    scanner->RunOnce(kLauncher, [&](const std::vector<Bubble*>& found) {
        ++first;
        a = found;
    });
    engine.StepFrames(3);
    // Three frames in, the scan is still running. This request receives the same list as the
    // first, and each callback runs once.
    scanner->RunOnce(kLauncher, [&](const std::vector<Bubble*>& found) {
        ++second;
        b = found;
    });
    engine.StepFrames(30);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, b);
}

TEST_F(DetectorMachineTest, ABubbleThatLeavesTheBoardDuringAScanIsNotAnswered) {
    Build(FullRows(2));
    Bubble* gone = board->GetBubbleAtGrid(5, -1);
    bool done = false;
    std::vector<Bubble*> found;
    scanner->RunOnce(kLauncher, [&](const std::vector<Bubble*>& bubbles) {
        found = bubbles;
        done = true;
    });
    engine.StepFrames(3);
    // Taken away in mid-scan, when a ray may already have met it. From here on gone is compared as
    // a pointer and not dereferenced.
    Remove(gone);
    for (int i = 0; i < 30 && !done; ++i) engine.Step();
    ASSERT_TRUE(done);
    EXPECT_EQ(std::ranges::find(found, gone), found.end());
    EXPECT_FALSE(found.empty());
}

TEST_F(DetectorMachineTest, ThePerFrameSweepTracesOneAngleAFrameWithoutTheWalls) {
    Build(FullRows(3));
    // Switches to the sweep that takes one angle a frame with the side walls off. 185 angles need
    // at least 185 frames; the limit of 400 ends the loop if no answer comes.
    scanner->isSyc = false;
    bool done = false;
    std::vector<Bubble*> found;
    scanner->RunOnce(kLauncher, [&](const std::vector<Bubble*>& bubbles) {
        found = bubbles;
        done = true;
    });
    int frames = 0;
    for (; !done && frames < 400; ++frames) {
        EXPECT_FALSE(scanner->leftWallCollider->enabled());
        engine.Step();
    }
    ASSERT_TRUE(done);
    EXPECT_GE(frames, 185);
    EXPECT_FALSE(scanner->IsStart());
    EXPECT_NE(std::ranges::find(found, board->GetBubbleAtGrid(5, -2)), found.end());
    EXPECT_NE(std::ranges::find(scanner->EmptySitePositions(), GridCell{5, -3}),
              scanner->EmptySitePositions().end());
}

}  // namespace
