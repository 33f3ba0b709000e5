/*
 * Checks how special bubbles caught up in a shot prepare their effects: puffer fish, lightning,
 * dye, plane and mirror. Apart from the dye test, which lands a real shot, the tests call the
 * board's update step for the kind directly. The outcome is then read from the action registered
 * with EliminateActionManager under its type, from the value left in the bubble's
 * component->param, or from both.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <ostream>
#include <set>
#include <vector>

#include "ShotFixture.h"
#include "board/eliminate/EliminateActionManager.h"
#include "board/kinds/BenificDeyBubble.h"

namespace {

using List = Bubble::BubbleList;
using CellList = std::vector<GridCell>;

class BoardSpecialsTest : public ShotFixture {
  protected:
    Bubble* shot = Make(3);  // the shot being resolved; off the board, so no range search meets it

    BoardSpecialsTest() {
        // Stands in for a landing: the update steps take the shot from here and set it as
        // rootDelay on the bubbles they mark.
        board->_lastFlyingBubble = shot;
        EliminateActionManager::Instance().StartEliminate(board);
    }
    // The services are static, so a direction set by FishSwims would otherwise stay in place for
    // the next test.
    ~BoardSpecialsTest() override { BubbleBoard::SetServices({}); }

    static void FishSwims(int direction) {
        BubbleBoard::Services services;
        // The callback runs at once, so the path is complete when UpdateAirFish returns. In these
        // tests 2 leads to higher x and 1 to lower x.
        services.GetAirDumFishDirection = [direction](Bubble*, IBubbleBoard::DirectionCallback cb) {
            cb(direction);
        };
        BubbleBoard::SetServices(services);
    }
    // The candidates of the one action registered under the type.
    static List Registered(EliminateType type) {
        const auto* actions = EliminateActionManager::Instance().GetEliminateList(type);
        // A second action under the type gives an empty list as well, so a duplicate registration
        // fails the comparisons below.
        if (!actions || actions->size() != 1) return {};
        return actions->front()->eliminateList;
    }
    platform::Vec3 World(int x, int y) const {
        return board->transform().TransformPoint(GlobalData::GetMapLocalPosition(x, y));
    }
};

TEST_F(BoardSpecialsTest, ThePufferFishClimbsItsRowsThenSwimsUntilABubbleItMayNotBurst) {
    // The three rows include the fish's own: -6, -5 and -4. It turns in row -4, and the red in row
    // -3 is not reached.
    GameSetting::Ins().airDrumFishCountY = 3;
    // The fish in row 6; above it a red, a gap, and a red out of its reach; in the turning row a dye
    // and a metal block it bursts, then a black hole it may not.
    Build({{5, -6, 37, 0},
           {5, -5, 3, 0},
           {5, -3, 3, 0},
           {6, -4, 31, 0},
           {7, -4, 17, 0},
           {8, -4, 19, 0},
           {9, -4, 2, 0}});
    Bubble* fish = At(5, -6);
    FishSwims(2);
    board->needShake = true;
    board->UpdateAirFish({fish});

    const List path = Registered(EliminateType::AirFish);
    // The black hole at (8, -4) ends the path, which also spares the yellow behind it at (9, -4).
    EXPECT_EQ(Cells(path), (CellList{{5, -6}, {5, -5}, {6, -4}, {7, -4}}));
    for (const Bubble* b : path) {
        EXPECT_EQ(b->rootDelay.Get(), shot);
        EXPECT_EQ(b->dieDelayCount, 0);
    }
    ASSERT_TRUE(fish->component->param.has_value());
    const auto points = std::any_cast<std::vector<platform::Vec3>>(fish->component->param);
    // Start, turning point and end. The end takes its x from the last bubble burst, (7, -4), and
    // its y from the turning row.
    EXPECT_EQ(points,
              (std::vector<platform::Vec3>{World(5, -6), World(5, -4), {World(7, -4).x, World(5, -4).y, 0}}));
    EXPECT_FALSE(board->needShake) << "the fish's neighbours do not shake";
    EXPECT_TRUE(At(6, -4)->component->param.has_value()) << "a dye on the path prepares its recolouring";
}

TEST_F(BoardSpecialsTest, APufferFishThatLeavesItsRowSwimsPastTheWall) {
    Build({{2, 0, 37, 0}, {1, 0, 4, 0}});
    FishSwims(1);
    board->UpdateAirFish({At(2, 0)});
    EXPECT_EQ(Cells(Registered(EliminateType::AirFish)), (CellList{{2, 0}, {1, 0}})) << "row 0 is the top";
    // With no row above, the turning point is the start itself. Nothing stops the fish after (1,
    // 0), so the end lies one unit beyond the left wall.
    const auto points = std::any_cast<std::vector<platform::Vec3>>(At(2, 0)->component->param);
    EXPECT_FLOAT_EQ(points[2].x, GlobalData::LeftWall() - 1);
    EXPECT_EQ(points[1], World(2, 0));
}

TEST_F(BoardSpecialsTest, LightningOverNineCandidatesStrikesTwoToFiveAndOnlyTheFirstActs) {
    GameSetting::Ins().FlashRange = 2;
    // Lightning at (5, -3) with its six neighbours and three bubbles two steps away; a second
    // lightning two steps away and a bubble out of reach.
    Build({{5, -3, 39, 0},
           {4, -3, 1, 0},
           {6, -3, 2, 0},
           {5, -2, 3, 0},
           {6, -2, 4, 0},
           {5, -4, 5, 0},
           {6, -4, 6, 0},
           {3, -3, 1, 0},
           {7, -3, 2, 0},
           {5, -5, 3, 0},
           {5, -1, 39, 0},
           {0, 0, 4, 0}});
    Bubble* first = At(5, -3);
    Bubble* second = At(5, -1);
    std::set<int> counts;
    // Fixed seeds keep the run repeatable, and sixty of them are enough for each count from 2 to 5
    // to turn up.
    for (int seed = 1; seed <= 60; ++seed) {
        engine.random().Seed(static_cast<uint64_t>(seed));
        // The list and the round are reset for each seed: strikes are added to the process list,
        // and a leftover action would make Registered return nothing.
        board->_nextProcessList = {shot};
        EliminateActionManager::Instance().StartEliminate(board);
        // The nine candidates are the six neighbours and the three at two steps; neither lightning
        // counts, though the second is in reach.
        board->UpdateFlashBubbles({first, second});

        const List struck = Registered(EliminateType::Flash);
        counts.insert(static_cast<int>(struck.size()));
        EXPECT_EQ(std::set<Bubble*>(struck.begin(), struck.end()).size(), struck.size()) << "distinct";
        for (Bubble* b : struck) {
            EXPECT_NE(b->Cell(), (GridCell{0, 0}));
            EXPECT_NE(std::ranges::find(board->_nextProcessList, b), board->_nextProcessList.end());
            EXPECT_EQ(b->rootDelay.Get(), shot);
            ASSERT_TRUE(b->buffer);
            EXPECT_TRUE(b->buffer->IsContainBuffer(BubbleBufferState::Electric));
        }
    }
    EXPECT_EQ(counts, (std::set<int>{2, 3, 4, 5})) << "0.3 x 9 = 2.7 to 0.6 x 9 = 5.4, truncated";
    EXPECT_TRUE(std::any_cast<bool>(first->component->param));
    EXPECT_FALSE(second->component->param.has_value());
    EXPECT_EQ(std::ranges::find(board->_nextProcessList, second), board->_nextProcessList.end());
    EXPECT_FALSE(second->buffer && second->buffer->IsContainBuffer(BubbleBufferState::Electric));
}

TEST_F(BoardSpecialsTest, LightningWithTooFewCandidatesTriggersNothing) {
    Build({{5, -3, 39, 0}, {4, -3, 1, 0}});
    // (4, -3) is the only candidate. Were the lightning counted as well, 0.6 x 2 = 1.2 would
    // truncate to 1.
    board->UpdateFlashBubbles({At(5, -3)});
    EXPECT_FALSE(EliminateActionManager::Instance().IsEniminate()) << "0.6 x 1 truncates to 0";
}

TEST_F(BoardSpecialsTest, OfTwoDyesNextToTheShotBothPopAndOnlyTheFirstRecolours) {
    // Land brings a shot of its own, so the fixture's is taken back first.
    board->_lastFlyingBubble.Reset();
    // Dyes of yellow (32) and blue (35) above the landing cell; reds and a blue around them, one blue
    // three steps from the first dye.
    Build({{4, 0, 32, 0}, {5, 0, 35, 0}, {3, 0, 3, 0}, {2, 0, 3, 0}, {6, 0, 5, 0}, {7, 0, 5, 0}});
    Bubble* yellow = At(4, 0);
    Bubble* blue = At(5, 0);
    Bubble* landed = Land(3, 4, -1);
    EXPECT_EQ(play.executedKills, (List{landed, yellow, blue})) << "no colour match for this shot";
    EXPECT_EQ(play.combos, (std::vector<int>{1}));
    ASSERT_TRUE(yellow->component->param.has_value());
    const auto& dye = std::any_cast<const BenificDeyCaculateData&>(yellow->component->param);
    EXPECT_EQ(dye.ColorID, 2);
    EXPECT_EQ(dye.trigger.Get(), yellow);
    CellList recoloured;
    for (const auto& b : dye.deyBubbleLst) recoloured.push_back(b->Cell());
    // From (4, 0), (3, 0) is one step away and (2, 0) and (6, 0) are two. (7, 0) is three and
    // stays out; (5, 0) is the other dye.
    EXPECT_EQ(recoloured, (CellList{{3, 0}, {2, 0}, {6, 0}}))
        << "two rings, the shot and the other dye left out";
    EXPECT_FALSE(blue->component->param.has_value());
}

// A plane's targets: k + 1 = 4 ordinary bubbles in reach that the group does not take.
struct PlaneCase {
    const char* name;
    std::vector<CellRecord> around;
    std::vector<GridCell> excluded;
    bool armed;
    friend void PrintTo(const PlaneCase& c, std::ostream* os) { *os << c.name; }
};

class PlaneTest : public BoardSpecialsTest, public ::testing::WithParamInterface<PlaneCase> {};

TEST_P(PlaneTest, APlaneShortOfItsTargetsGetsNoParameter) {
    const PlaneCase& c = GetParam();
    std::vector<CellRecord> records = c.around;
    records.push_back({5, 0, 4, 0});
    Build(records);
    Bubble* plane = At(5, 0);
    plane->special = 12;  // its possession
    List exclusions;
    for (GridCell cell : c.excluded) exclusions.push_back(At(cell.x, cell.y));
    board->UpdatePlaneBubbles({plane}, exclusions);
    EXPECT_EQ(plane->rootDelay.Get(), shot);
    ASSERT_EQ(plane->component->param.has_value(), c.armed);
    if (!c.armed) return;
    const auto& param = std::any_cast<const BubbleComponent::Params&>(plane->component->param);
    ASSERT_EQ(param.size(), 2u);
    // One target comes first and the other k = 3 follow as a list, which makes the four.
    Bubble* target = std::any_cast<Bubble*>(param[0]);
    const List others = std::any_cast<List>(param[1]);
    ASSERT_EQ(others.size(), 3u);
    for (const Bubble* b : others) {
        EXPECT_GE(target->_positionY, b->_positionY) << "the top row first";
        EXPECT_EQ(b->rootDelay.Get(), shot);
    }
}

// The two failing cases each leave three targets, one short: a chain in one, a bubble of the group
// in the other. The plane does not count itself, or both would reach four.
INSTANTIATE_TEST_SUITE_P(
    Planes, PlaneTest,
    ::testing::Values(
        PlaneCase{"FourOrdinary", {{1, 0, 1, 0}, {2, -1, 2, 0}, {8, -2, 3, 0}, {9, 0, 5, 0}}, {}, true},
        PlaneCase{
            "AChainIsNoTarget", {{1, 0, 1, 0}, {2, -1, 2, 0}, {8, -2, 3, 0}, {9, 0, 507, 0}}, {}, false},
        PlaneCase{"TheGroupIsNoTarget",
                  {{1, 0, 1, 0}, {2, -1, 2, 0}, {8, -2, 3, 0}, {9, 0, 5, 0}},
                  {{9, 0}},
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardSpecialsTest, TheMirrorTakesTheShootersBubbles) {
    Build({{5, 0, 40, 0}});
    Bubble* loaded = Make(2);
    play._loadedBubble = loaded;
    board->UpdateMirrorBubbles({At(5, 0)});
    const auto& param = std::any_cast<const BubbleComponent::Params&>(At(5, 0)->component->param);
    EXPECT_EQ(std::any_cast<Bubble*>(param[0]), loaded);
    // Only a loaded bubble was set, so the second slot is null. It still has to hold a Bubble*,
    // since any_cast throws for another type.
    EXPECT_EQ(std::any_cast<Bubble*>(param[1]), nullptr);
    const auto* actions = EliminateActionManager::Instance().GetEliminateList(EliminateType::Mirror);
    ASSERT_TRUE(actions && actions->size() == 1u);
    EXPECT_EQ(actions->front()->ownBubble.Get(), At(5, 0));
    EXPECT_EQ(actions->front()->shootBubble.Get(), shot);
}

}  // namespace
