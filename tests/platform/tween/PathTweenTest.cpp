/*
 * Checks paths measured by distance, first on their own and then as the route of a tween. At turns
 * a distance from the start into a position, and the tween moves its object by equal distances in
 * equal times while reporting the waypoints it passes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/loop/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Path.h"
#include "platform/tween/Tween.h"

using namespace platform;

namespace {

TEST(PathTest, LinearPathMeasuresItsSegments) {
    // The segments are 5, 0 and 4 long. The repeated point makes an empty segment, which must not
    // upset the lookup: distance 7 lies 2 into the last segment, at (3, 2, 0).
    const Path path({{0, 0, 0}, {3, 4, 0}, {3, 4, 0}, {3, 0, 0}}, PathType::Linear);
    EXPECT_FLOAT_EQ(path.length(), 9);
    EXPECT_EQ(path.pointCount(), 4u);
    EXPECT_FLOAT_EQ(path.PointDistance(2), 5);
    EXPECT_EQ(path.At(2.5f), (Vec3{1.5f, 2, 0}));
    EXPECT_EQ(path.At(7), (Vec3{3, 2, 0}));
    EXPECT_EQ(path.At(-1), (Vec3{0, 0, 0}));
    EXPECT_EQ(path.At(100), (Vec3{3, 0, 0}));
}

TEST(PathTest, CurvedPathPassesThroughEveryPoint) {
    const std::vector<Vec3> points{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}};
    const Path path(points, PathType::CatmullRom);
    // Three chords of length sqrt(2) are the shortest way through the points, so the curve cannot
    // be shorter, apart from rounding.
    EXPECT_GT(path.length(), 3 * std::sqrt(2.0f) - 1e-3f);
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_TRUE(NearlyEqual(path.At(path.PointDistance(i)), points[i])) << i;
    }
}

class PathTweenTest : public ::testing::Test {
  protected:
    // A step of 0.125 is exact in binary and eight of them make a second, so times can be compared
    // for equality.
    Engine engine{EngineOptions{.fixedDelta = 0.125, .dataDir = {}}};
    SceneObject* object = SceneObject::Create("fish");
};

TEST_F(PathTweenTest, MovesAtConstantSpeedAndReportsEachWaypoint) {
    // The starting position counts as waypoint 0, which is why a path given two points reports
    // three, the first of them on the first step.
    object->transform().SetPosition({0, 0, 0});
    std::vector<std::pair<int, double>> reached;
    // Segments of 1 and 3 units over 1 s: 4 units per second whatever the segment.
    Tween::Path(object->transform(), {{1, 0, 0}, {1, 3, 0}}, 1).OnWaypoint([&](int i) {
        reached.push_back({i, engine.time().time()});
    });
    std::vector<float> travelled;
    for (int i = 0; i < 8; ++i) {
        engine.Step();
        const Vec3 p = object->transform().position();
        // The path runs along x and then along y, so the sum is the distance covered.
        travelled.push_back(p.x + p.y);
    }
    EXPECT_EQ(travelled, (std::vector<float>{0.5f, 1, 1.5f, 2, 2.5f, 3, 3.5f, 4}));
    EXPECT_EQ(reached, (std::vector<std::pair<int, double>>{{0, 0.125}, {1, 0.25}, {2, 1.0}}));
}

TEST_F(PathTweenTest, CurvedPathCoversEqualLengthsInEqualTimes) {
    const std::vector<Vec3> waypoints{{1, 1, 0}, {2, 0, 0}, {3, 1, 0}};
    Tween::Path(object->transform(), waypoints, 1, PathType::CatmullRom);
    // The same route as the tween's, with the object's starting position put in front.
    const Path path({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}}, PathType::CatmullRom);
    for (int i = 1; i <= 8; ++i) {
        engine.Step();
        EXPECT_TRUE(NearlyEqual(object->transform().position(), path.At(path.length() * i / 8))) << i;
    }
    EXPECT_TRUE(NearlyEqual(object->transform().position(), {3, 1, 0}));
}

TEST_F(PathTweenTest, RestartLoopsReportTheWaypointsAgain) {
    int reports = 0;
    // One pass takes two steps and reports the start and the one given point, so two passes report
    // four times.
    Tween::Path(object->transform(), {{1, 0, 0}}, 0.25f).SetLoops(2).OnWaypoint([&](int) { ++reports; });
    engine.StepFrames(4);
    EXPECT_EQ(reports, 4);
}

}  // namespace
