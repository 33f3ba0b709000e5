/*
 * Checks what the props preview while being aimed and what they then remove from the board. An
 * aiming ghost goes to GetArrowHigh, which fills propHighList and switches highlights on; a test
 * that lands the prop calls SetPropConnect in between. The fire gets its line from GetFireList
 * instead and is moved by hand between calls of UpdateFlyingBubble. Row 0 is the top, and y falls
 * by one for each row below it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ShotFixture.h"

namespace {

using List = Bubble::BubbleList;
using CellList = std::vector<GridCell>;

// Every cell of `rows` rows from the top, colours cycling through 1-6, but `skip` left empty.
std::vector<CellRecord> Rows(int rows, std::vector<GridCell> skip = {}) {
    std::vector<CellRecord> records;
    for (int r = 0; r < rows; ++r) {
        // The width is asked for each row. Colours shift by one per row: (5, 0) gets 6, while (6,
        // 0) and (5, -1) both get 1.
        for (int x = 0; x < RowWidth(-r); ++x) {
            if (std::ranges::find(skip, GridCell{x, -r}) == skip.end())
                records.push_back({x, -r, (x + r) % 6 + 1, 0});
        }
    }
    return records;
}

class BoardPropsTest : public ShotFixture {
  protected:
    // The aiming ghost of the id on the landing cell.
    Bubble* Ghost(int id, GridCell cell) {
        Bubble* ghost = Make(id);
        ghost->_positionX = cell.x;
        ghost->_positionY = cell.y;
        return ghost;
    }
    // Cells come in the order the board was built in, so expectations here can differ in order
    // from propHighList. A bubble may have no highlight object.
    CellList Highlighted() const {
        CellList cells;
        for (Bubble* b : *board->getBubbleList()) {
            if (b->HighLight() && b->HighLight()->activeSelf()) cells.push_back(b->Cell());
        }
        return cells;
    }
    void Refuse(GridCell cell, int id) {
        // The cell must already be filled by Build: the bubble there is changed in place to an id
        // the props refuse.
        Bubble* b = At(cell.x, cell.y);
        BubbleFactory::ChangeBubble(b, id);
    }
};

TEST_F(BoardPropsTest, TheBombInTheCornerPreviewsTwoClampedRingsAndRemovesThemOnLanding) {
    Build(Rows(4, {{0, 0}}));
    Refuse({2, 0}, 18);    // a diamond
    Refuse({1, -1}, 311);  // a red under ice
    Bubble* ghost = Ghost(GlobalData::PropBomb, {0, 0});
    board->GetArrowHigh(ghost);
    // Rings of (0, 0), clamped into the grid: (1, 0) and (0, -1); then those again with (2, 0),
    // (1, -1), (1, -2) and (0, -2). Repeats stay.
    EXPECT_EQ(Cells(board->propHighList), (CellList{{1, 0}, {0, -1}, {1, 0}, {0, -1}, {1, -2}, {0, -2}}));
    EXPECT_EQ(Highlighted(), (CellList{{1, 0}, {0, -1}, {0, -2}, {1, -2}}));
    EXPECT_EQ(ghost->linkedBubbles, (List{At(1, 0), At(0, -1)})) << "the ghost learns its neighbours";
    // The three links are (2, 0), (0, -1) and (1, -1), refused bubbles included; a fourth would be
    // the ghost, linked back before it has landed.
    EXPECT_EQ(At(1, 0)->linkedBubbles.size(), 3u) << "they do not learn it";

    board->SetPropConnect();
    Bubble* bomb = Land(GlobalData::PropBomb, 0, 0);
    EXPECT_TRUE(board->isPropEliminate);
    EXPECT_EQ(play.propBalls, (std::vector<int>{0}));
    // The repeats of the preview are gone: four distinct cells in the order first listed, then the
    // bomb itself.
    EXPECT_EQ(Cells(play.executedKills), (CellList{{1, 0}, {0, -1}, {1, -2}, {0, -2}, {0, 0}}));
    EXPECT_EQ(play.executedKills.back(), bomb);
    EXPECT_EQ(play.combos, (std::vector<int>{1}));
}

TEST_F(BoardPropsTest, TheLightTakesTheRowAboveOrTheTopRowItself) {
    Build(Rows(6, {{4, -5}, {4, 0}}));
    Refuse({3, -4}, 18);
    Refuse({7, 0}, 18);
    board->GetArrowHigh(Ghost(GlobalData::PropLight, {4, -5}));
    EXPECT_EQ(
        Cells(board->propHighList),
        (CellList{
            {0, -4}, {1, -4}, {2, -4}, {4, -4}, {5, -4}, {6, -4}, {7, -4}, {8, -4}, {9, -4}, {10, -4}}));
    EXPECT_EQ(Highlighted(), Cells(board->propHighList));

    // Aimed again without SetHighFalse, so the second preview has to replace the first by itself.
    // Row 0 lacks (4, 0), the empty landing cell, and (7, 0), the diamond.
    board->GetArrowHigh(Ghost(GlobalData::PropLight, {4, 0}));
    EXPECT_EQ(Cells(board->propHighList),
              (CellList{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {5, 0}, {6, 0}, {8, 0}, {9, 0}, {10, 0}}))
        << "row 0 has no row above";
    EXPECT_EQ(Highlighted(), Cells(board->propHighList)) << "the earlier preview switched off";
}

TEST_F(BoardPropsTest, TheRainbowTakesWhatMatchesTheGhostsNeighboursInTheLowestRows) {
    // The ghost at the left edge of row -13 touches red (0, -12) and yellow (1, -12); the top row lies
    // beyond the lowest 11 rows.
    std::vector<CellRecord> records{{0, 0, 3, 0}};
    // A green in each row from -1 to -12 leaves no row empty. Eleven rows counted up from -12 end
    // at row -2, so (4, -2) is just inside and the red at (0, 0) outside.
    for (int y = -1; y >= -12; --y) records.push_back({5, y, 1, 0});
    records.push_back({0, -12, 3, 0});
    records.push_back({1, -12, 2, 0});
    records.push_back({3, -3, 2, 0});
    records.push_back({4, -2, 3, 0});
    records.push_back({8, -2, 18, 0});
    Build(records);
    board->GetArrowHigh(Ghost(GlobalData::PropRainbow, {0, -13}));
    // Top rows first, as the lowest rows are listed.
    EXPECT_EQ(Cells(board->propHighList), (CellList{{4, -2}, {3, -3}, {0, -12}, {1, -12}}));
    EXPECT_EQ(Highlighted().size(), 4u);
}

TEST_F(BoardPropsTest, TheFireBurnsItsLineBottomUpAndTheEndPointIsOffIt) {
    GameSetting::Ins().AccurateFire = 0;  // a reach of 0.3 either side of the line
    Build({{4, 0, 1, 0},
           {4, -2, 2, 0},
           {4, -4, 18, 0},
           {4, -6, 3, 0},
           {5, -6, 3, 0},
           {6, -2, 4, 0},
           {4, -1, 5, 0}});
    const platform::Transform& t = board->transform();
    const platform::Vec3 top = t.TransformPoint(GlobalData::GetMapLocalPosition(4, 0));
    // World points: the line runs straight up from five units below (4, 0) and ends at its centre.
    const platform::Vec3 start = top - platform::Vec3{0, 5, 0};
    const std::optional<List> burnt = board->GetFireList(start, top);
    ASSERT_TRUE(burnt);
    // (4, -1) lies 0.225 off the line, (5, -6) 0.455; the diamond is on it but refused; (4, 0) is the
    // end point itself.
    EXPECT_EQ(Cells(*burnt), (CellList{{4, -6}, {4, -2}, {4, -1}}));
    EXPECT_EQ(Cells(board->propHighList), Cells(*burnt));
    for (std::size_t i = 0; i < burnt->size(); ++i) {
        EXPECT_EQ((*burnt)[i]->dieDelayCount, static_cast<int>(i)) << "its pop order";
        EXPECT_TRUE((*burnt)[i]->isFireDestroy);
    }
    // Build order again, so (4, -1) comes last. The refused diamond at (4, -4) lights up although
    // it is not in the burnt list.
    EXPECT_EQ(Highlighted(), (CellList{{4, -2}, {4, -4}, {4, -6}, {4, -1}}));
}

TEST_F(BoardPropsTest, TheFireBurnsItsLineAtTheFirstTouchAndGoesItselfWhenItLeaves) {
    GameSetting::Ins().AccurateFire = 0;
    Build({{4, 0, 1, 0}, {4, -2, 2, 0}, {3, -2, 6, 0}});
    const platform::Transform& t = board->transform();
    const platform::Vec3 top = t.TransformPoint(GlobalData::GetMapLocalPosition(4, 0));
    // The line now ends one unit above (4, 0), so that bubble is on it and burns too, unlike in
    // the test before.
    board->GetFireList(top - platform::Vec3{0, 5, 0}, top + platform::Vec3{0, 1, 0});
    board->SetPropConnect();

    Bubble* fire = Make(GlobalData::PropFire);
    fire->isMoving = true;
    play._flyingBubbles.push_back(fire);
    fire->transform().SetPosition(t.TransformPoint(GlobalData::GetMapLocalPosition(4, -4)));
    board->UpdateFlyingBubble();
    EXPECT_TRUE(play.executedKills.empty()) << "not touching yet";

    // 0.2 below the centre of (4, -2) is close enough to touch. The whole line goes at once, (4,
    // 0) included, although the fire has not got there.
    fire->transform().SetPosition(t.TransformPoint(GlobalData::GetMapLocalPosition(4, -2)) -
                                  platform::Vec3{0, 0.2f, 0});
    board->UpdateFlyingBubble();
    EXPECT_EQ(Cells(play.executedKills), (CellList{{4, -2}, {4, 0}}));
    EXPECT_EQ(play._flyingBubbles, (List{fire})) << "it flies on";
    EXPECT_TRUE(board->fireTouchTheBall);
    EXPECT_EQ(play.combos, (std::vector<int>{1}));
    // Row -1 is empty, so nothing holds (3, -2) up; the pops are finished here to show that the
    // drop still waits.
    FinishPops();
    EXPECT_TRUE(play.DropList.empty()) << "(3, -2) falls only once the fire is gone";

    board->UpdateFlyingBubble();
    EXPECT_EQ(play.executedKills.size(), 2u) << "one touch per flight";

    fire->transform().SetPosition(top + platform::Vec3{0, 0.1f, 0});
    board->UpdateFlyingBubble();
    EXPECT_TRUE(play._flyingBubbles.empty());
    // A new batch has replaced the two kills of the touch, so the fire is alone in the list.
    EXPECT_EQ(play.executedKills, (List{fire}));
    EXPECT_EQ(play.combos, (std::vector<int>{1})) << "counted at the touch";
    FinishPops();
    EXPECT_EQ(Cells(play.DropList), (CellList{{3, -2}}));
    EXPECT_FALSE(board->needFireDestroy);
}

TEST_F(BoardPropsTest, AFrozenPropAfterABombPreviewRemovesOnlyItself) {
    Build(Rows(3, {{5, -2}}));
    board->GetArrowHigh(Ghost(GlobalData::PropBomb, {5, -2}));
    // Without a bomb preview to begin with, the empty list below would prove nothing.
    ASSERT_FALSE(board->propHighList.empty());
    board->GetArrowHigh(Ghost(GlobalData::PropFrozen, {5, -2}));
    EXPECT_TRUE(board->propHighList.empty());
    board->SetPropConnect();
    Bubble* frozen = Land(GlobalData::PropFrozen, 5, -2);
    EXPECT_EQ(play.executedKills, (List{frozen}));
    EXPECT_EQ(play.combos, (std::vector<int>{0})) << "it removes nothing but itself";
    ASSERT_TRUE(frozen->component->param.has_value());
    EXPECT_FALSE(std::any_cast<bool>(frozen->component->param)) << "the descent was not held";
}

TEST_F(BoardPropsTest, TheRainbowTutorialShowsWhatAnOrdinaryShotMatches) {
    Build({{3, 0, 3, 0}, {4, 0, 2, 0}, {6, 0, 3, 0}, {8, 0, 2, 0}});
    BoardSource source = BoardSource::Current();
    source.CurrentGuideType = [] { return std::optional<int>(1); };
    BoardSource::Set(source);
    // The ghost touches red (3, 0) and yellow (4, 0), so both colours are listed across the row;
    // the highlight keeps to red, the ghost's own id 3.
    board->GetArrowHigh(Ghost(3, {3, -1}));
    EXPECT_EQ(Cells(board->propHighList), (CellList{{3, 0}, {4, 0}, {6, 0}, {8, 0}}));
    EXPECT_EQ(Highlighted(), (CellList{{3, 0}, {6, 0}})) << "those of the shot's colour";

    source.IsGuideDialogShow = [] { return true; };
    BoardSource::Set(source);
    board->SetHighFalse();
    board->GetArrowHigh(Ghost(3, {7, -1}));
    EXPECT_TRUE(Highlighted().empty()) << "not while the tutorial's dialog is open";
}

}  // namespace
