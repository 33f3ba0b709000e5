/*
 * Checks the bubble board as a component in a scene, together with the aim line that traces
 * against it. Build hands cell records to the board as map data and runs the loading step; tests
 * then read the result through the board's list and cell look-ups. The aiming tests add a ghost
 * bubble, which a trace moves to the cell where the shot would land. The aim line, the colour list
 * and the installed services are global state, so tests set up or restore what they depend on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "../FakeGamePlayCtr.h"
#include "../bubble/BubbleFixture.h"
#include "board/GlobalData.h"
#include "board/MapData.h"
#include "board/aim/ArrowController.h"
#include "board/effects/TweenScaleController.h"
#include "board/grid/BubbleBoard.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

namespace {

class BubbleBoardTest : public ::testing::Test, public BubbleFixture {
  protected:
    BubbleBoard* board = nullptr;

    void SetUp() override {
        platform::SceneObject* object = platform::SceneObject::Create("Board");
        object->transform().SetPosition({-2.2f, 2, 0});
        board = object->AddComponent<BubbleBoard>();
    }
    void Build(std::vector<CellRecord> records) {
        auto data = std::make_unique<MapData>();
        data->BubbleData = std::move(records);
        // The board takes ownership of the map data, which has to be in place before
        // UpdateLoadingMap builds bubbles from it.
        board->SetMapData(std::move(data));
        board->UpdateLoadingMap();
    }
    // Four bubbles in two rows, straight above the launcher and to its right.
    void BuildAimBoard() { Build({{5, 0, 1, 0}, {3, 0, 2, 0}, {5, -1, 2, 0}, {2, -1, 3, 0}}); }
    // The aim line at the launcher (0, -4), tracing against the board with a ghost of its own.
    Bubble* AimLineWithGhost() {
        // A failure is returned as null for the caller to assert on, because gtest's ASSERT macros
        // need a function that returns void.
        Bubble* ghost = BubbleFixture::Make(-1);
        if (!ghost) return nullptr;
        // As a child of the board the ghost shares its local space, so its local position can be
        // compared directly with GetMapLocalPosition.
        ghost->gameObject().SetParent(&board->gameObject());
        ArrowController& arrow = ArrowController::Instance();
        arrow.Init({0, -4, 0});
        arrow.SetBoard(board, ghost);
        return ghost;
    }
};

TEST_F(BubbleBoardTest, TheBuildPlacesNamesAndLinksEveryRecordAndSkipsKindlessOnes) {
    GlobalData::useColorList = {4};
    // Each record is column, row, id and cover. Id 3 occurs three times but enters the colour list
    // once, and 7 gives a bubble but no plain colour.
    Build({{0, 0, 3, 0}, {1, 0, 3, 0}, {0, -1, 5, 0}, {1, -1, 25, 0}, {2, -1, 3, 4}, {1, -2, 7, 0}});
    const auto& list = *board->getBubbleList();
    ASSERT_EQ(list.size(), 5u) << "id 25 names no kind: its cell stays empty";
    EXPECT_EQ(GlobalData::useColorList, (std::vector<int>{3, 5}))
        << "emptied, then the plain colours in order";

    // Row -1 is odd, so (0, -1) touches (0, 0) and (1, 0) above and (0, -2) and (1, -2) below. Its
    // right cell was skipped and (0, -2) was not given, which leaves list entries 0, 1 and 4.
    Bubble* odd = board->GetBubbleAtGrid(0, -1);
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->transform().localPosition(), GlobalData::GetMapLocalPosition(0, -1));
    EXPECT_TRUE(odd->gameObject().name().ends_with("_0_-1_5"));
    EXPECT_EQ(board->GetBubbleAtGrid(2, -1)->cover2, 4);
    EXPECT_EQ(board->GetBubbleAtGrid(1, -1), nullptr);

    // Links in visit order, and symmetric.
    EXPECT_EQ(odd->linkedBubbles, (Bubble::BubbleList{list[0], list[1], list[4]}));
    for (Bubble* b : list) {
        for (Bubble* n : b->linkedBubbles)
            EXPECT_NE(std::ranges::find(n->linkedBubbles, b), n->linkedBubbles.end());
    }
}

TEST_F(BubbleBoardTest, TheBuildsCellIndexLinksExactlyAsTheScanOfTheListWould) {
    // A ragged board with a cell given twice: the scan links the first bubble of that cell.
    std::vector<CellRecord> records;
    for (int r = 0; r < 7; ++r) {
        for (int x = 0; x < RowWidth(-r); ++x) {
            if ((x * 7 + r * 3) % 5 != 0) records.push_back({x, -r, 1 + (x + r) % 6, 0});
        }
    }
    records.insert(records.begin() + 3, CellRecord{records[1].column, records[1].y, 2, 0});
    Build(records);
    const auto list = *board->getBubbleList();
    std::vector<Bubble::BubbleList> built;
    // Moving the built links out leaves each bubble's own list empty, so the scan below starts
    // from nothing and cannot pass on links it did not make.
    for (Bubble* b : list) built.push_back(std::exchange(b->linkedBubbles, {}));

    std::vector<Bubble*> prefix;
    for (Bubble* b : list) {
        // The list grows by one bubble before each linking, as it does during a build. Linking
        // against the full list could change the order of the links.
        prefix.push_back(b);
        SetBubbleLinks(prefix, *b, false, false, nullptr);
    }
    for (std::size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(built[i], list[i]->linkedBubbles) << list[i]->gameObject().name();
}

TEST_F(BubbleBoardTest, ContractLookUpsAnswerFromTheGrid) {
    Build({{4, 0, 1, 0}, {4, -1, 2, 0}, {5, -1, 3, 0}});
    board->GetBubbleAtGrid(5, -1)->ID = 41;  // a machine bubble
    GridCell pos;
    EXPECT_EQ(board->GetBubbleBySite(4, 0, BubbleSiteType::RightBottom, pos), board->GetBubbleAtGrid(4, -1));
    EXPECT_EQ(pos, (GridCell{4, -1}));
    EXPECT_EQ(board->GetBubbleBySite(board->GetBubbleAtGrid(4, -1), BubbleSiteType::Right, pos),
              board->GetBubbleAtGrid(5, -1));

    // A ceiling contact over the taken (4, 0), its left cell free: lands left of it.
    const platform::Vec3 origin = board->transform().position();
    // A null hit means the ceiling, where the column is the x offset over the diameter: 1.8 / 0.45
    // = 4.
    const std::array<int, 2> ceiling = board->CheckPos({origin.x + 4 * 0.45f, origin.y + 0.1f, 0}, nullptr);
    EXPECT_EQ(ceiling, (std::array<int, 2>{3, 0}));
    // A contact right of and below (4, -1) within a radius: lower right (5, -2).
    Bubble* hit = board->GetBubbleAtGrid(4, -1);
    const platform::Vec3 at = hit->transform().position();
    EXPECT_EQ(board->CheckPos({at.x + 0.1f, at.y - 0.1f, 0}, hit), (std::array<int, 2>{5, -2}));

    ASSERT_TRUE(board->GetGuideList());
    EXPECT_EQ(board->GetGuideList()->size(), 3u);
    board->GetAllMachineBubble();
    EXPECT_EQ(board->GetActiveMachineBubble(), board->GetBubbleAtGrid(5, -1));
    board->Destroy();
    EXPECT_EQ(board->GetActiveMachineBubble(), nullptr);
}

TEST_F(BubbleBoardTest, TheAimLinePutsTheGhostInItsLandingCellAndHidesItWhenTheTraceMeetsNothing) {
    BuildAimBoard();
    // A copy, because tracing reorders the board's list in place and the last check needs the
    // build order.
    const Bubble::BubbleList built = *board->getBubbleList();
    Bubble* ghost = AimLineWithGhost();
    ASSERT_NE(ghost, nullptr);
    ArrowController& arrow = ArrowController::Instance();

    // Straight up at x 0 towards (5, -1), whose centre lies at x -2.2 + 5 x 0.455 + 0.225 = 0.3: the
    // contact is left of it and below, beyond one radius: left, (4, -1).
    arrow.SetAngleBegan(90);
    arrow.UpdateArrow(1);
    ASSERT_TRUE(arrow.HasValidTrace());
    EXPECT_TRUE(ghost->gameObject().activeSelf());
    EXPECT_EQ(ghost->Cell(), (GridCell{4, -1}));
    EXPECT_EQ(ghost->transform().localPosition(), GlobalData::GetMapLocalPosition(4, -1));
    EXPECT_EQ(ghost->gameObject().name(), "BubbleHolder_4_-1_-1");
    // The ghost at (4, -1) touches (5, 0) above and (5, -1) to its right, hence two links. The
    // bubble at (5, -1) still has just its link to (5, 0): the ghost was not added to it.
    EXPECT_EQ(ghost->linkedBubbles.size(), 2u) << "linked one way by the board";
    EXPECT_EQ(board->GetBubbleAtGrid(5, -1)->linkedBubbles.size(), 1u);
    EXPECT_EQ(arrow.arrowPath.size(), 2u);
    EXPECT_TRUE(arrow.arrowParts[0]->activeSelf());
    EXPECT_FALSE(arrow.arrowParts[1]->activeSelf());
    // Neighbouring dots pulse against each other.
    const auto pulse = [&](int j) {
        // The pulse sits on the dot's Show child; the dot's own scale is kept for telling whether
        // the line reaches it.
        return arrow.allArrowParts[0][j]->Find("Show")->GetComponent<TweenScaleController>();
    };
    ASSERT_NE(pulse(0), nullptr);
    EXPECT_TRUE(pulse(0)->IsOn);
    EXPECT_EQ(std::pair(pulse(0)->from, pulse(0)->to), std::pair(0.8f, 0.5f));
    EXPECT_EQ(std::pair(pulse(1)->from, pulse(1)->to), std::pair(0.5f, 0.8f));
    // The line is made of its templates: the arrow with its sprite, dots with theirs under the pulse.
    ASSERT_NE(arrow.newArrow, nullptr);
    EXPECT_NE(arrow.newArrow->sprite(), nullptr);
    EXPECT_NE(arrow.allArrowParts[0][0]->Find("Show/Sprite"), nullptr);
    EXPECT_EQ(arrow.allArrowParts[10].size(), static_cast<size_t>(arrow.dotLength));

    // A second level in the same scene rebuilds the line instead of adding a second one beside it.
    arrow.Init({0, -4, 0});
    // Children left over from the first Init would raise this count, which covers mfoldIndex
    // segments plus one arrow.
    EXPECT_EQ(arrow.gameObject().childCount(), arrow.mfoldIndex + 1) << "segments and the arrow";

    arrow.SetAngleBegan(60);
    arrow.UpdateArrow(GlobalData::PropFire);
    EXPECT_EQ(arrow.arrowPath.size(), 3u) << "the fire path: first dot, last dot, end";
    EXPECT_TRUE(arrow.arrowParts[0]->activeSelf());
    EXPECT_FALSE(arrow.arrowParts[1]->activeSelf());

    // At 0.01 degrees the line leaves the launcher almost level, near y -4, while the lowest
    // bubbles are at y 2 - 0.4 = 1.6.
    arrow.SetAngleBegan(0.01f);
    arrow.UpdateArrow(1);
    EXPECT_FALSE(arrow.HasValidTrace());
    EXPECT_FALSE(ghost->gameObject().activeSelf());

    // The board's list was sorted lowest rows first, in place, each row keeping its order.
    EXPECT_EQ(*board->getBubbleList(), (Bubble::BubbleList{built[2], built[3], built[0], built[1]}));
}

TEST_F(BubbleBoardTest, RetracesPlaceTheDotsOnTheTurnedLineAndRenameTheGhostForEachNewCell) {
    BuildAimBoard();
    Bubble* ghost = AimLineWithGhost();
    ASSERT_NE(ghost, nullptr);
    ArrowController& arrow = ArrowController::Instance();

    // The line object turns with the aim, yet each dot stands at its probe's world point: every
    // 15th probe, 0.15 apart along the aim from the launcher.
    constexpr float kAngle = 75;
    arrow.SetAngleBegan(kAngle);
    arrow.UpdateArrow(1);
    ASSERT_TRUE(arrow.HasValidTrace());
    const float radians = kAngle * std::numbers::pi_v<float> / 180;
    // Dot j is j x 0.15 along the aim: dot 2 stands at x 0.3 cos 75 = 0.078 and y -4 + 0.3 sin 75
    // = -3.710.
    for (int j = 1; j < 6; ++j) {
        const platform::Vec3 at = arrow.allArrowParts[0][j]->transform().position();
        EXPECT_NEAR(at.x, std::cos(radians) * 0.15f * j, 1e-4f) << "dot " << j;
        EXPECT_NEAR(at.y, -4 + std::sin(radians) * 0.15f * j, 1e-4f) << "dot " << j;
        // A dot is shown or hidden by its scale: 1 where the line reaches it, 0 past the end.
        EXPECT_EQ(arrow.allArrowParts[0][j]->transform().localScale().x, 1);
    }
    EXPECT_EQ(arrow.allArrowParts[0].back()->transform().localScale().x, 0) << "not reached";

    const std::string first = ghost->gameObject().name();
    const GridCell firstCell = ghost->Cell();
    arrow.SetAngleBegan(90);
    arrow.UpdateArrow(1);
    ASSERT_NE(ghost->Cell(), firstCell);
    EXPECT_EQ(ghost->gameObject().name(), "BubbleHolder_4_-1_-1");
    arrow.SetAngleBegan(kAngle);
    arrow.UpdateArrow(1);
    EXPECT_EQ(ghost->Cell(), firstCell);
    EXPECT_EQ(ghost->gameObject().name(), first) << "back in the first cell, named for it again";
}

TEST_F(BubbleBoardTest, CreateOperationsFallBackToGreenWhereTheyHaveAFallback) {
    Build({});
    EXPECT_EQ(board->CreateNormalBubble(0, 0, 9)->ID, 1);
    EXPECT_EQ(board->CreateNormalBubble(1, 0, 4)->ID, 4);
    // (0, 0) was created before (1, 0) existed, so its one link was added when the second bubble
    // was linked.
    EXPECT_EQ(board->GetBubbleAtGrid(0, 0)->linkedBubbles.size(), 1u) << "linked as the build links";
}

TEST_F(BubbleBoardTest, CellCoordinatesComeOneAtATimeWithTheOddRowShift) {
    EXPECT_FLOAT_EQ(BubbleBoard::GetPosXByX(3, 0), 3 * 0.455f);
    EXPECT_FLOAT_EQ(BubbleBoard::GetPosXByX(3, -1), 3 * 0.455f + 0.225f);
    EXPECT_FLOAT_EQ(BubbleBoard::GetPosYByY(-2), -0.8f);
    EXPECT_FLOAT_EQ(BubbleBoard::GetPosYByY(-2), GlobalData::GetMapLocalPosition(7, -2).y);
}

TEST_F(BubbleBoardTest, DisconnectingABubbleTakesItOffTheGridAndItsNeighboursLinks) {
    Build({{4, 0, 1, 0}, {5, 0, 2, 0}, {4, -1, 3, 0}});
    Bubble* gone = board->GetBubbleAtGrid(5, 0);
    Bubble* left = board->GetBubbleAtGrid(4, 0);
    board->DisConnectBubble(gone);
    EXPECT_EQ(board->GetBubbleAtGrid(5, 0), nullptr);
    EXPECT_EQ(board->getBubbleList()->size(), 2u);
    // Links run both ways, so the removed bubble must also leave its neighbours' lists, or they
    // would go on pointing to a bubble that is off the board.
    EXPECT_EQ(std::ranges::count(left->linkedBubbles, gone), 0);
    board->DisConnectBubble(nullptr);
    EXPECT_EQ(board->getBubbleList()->size(), 2u);
}

TEST_F(BubbleBoardTest, BoostersAreMadeByTheLevelControllerInTheGivenBubblesPlace) {
    Build({{4, 0, 1, 0}});
    Bubble* root = board->GetBubbleAtGrid(4, 0);
    EXPECT_EQ(BubbleBoard::CreateBombPropBubble(root), nullptr) << "no level controller";
    // Constructing the fake is enough to make it the level controller that the static calls find,
    // since it is handed to none of them.
    FakeGamePlayCtr play;
    play.propBubble = root;
    EXPECT_EQ(BubbleBoard::CreateBombPropBubble(root), root);
    BubbleBoard::CreatelightPropBubble(root);
    BubbleBoard::CreateRainbowPropBubble(root);
    BubbleBoard::CreateFriePropBubble(root);
    EXPECT_EQ(play.propRequests,
              (std::vector<std::pair<int, Bubble*>>{{1001, root}, {1002, root}, {1003, root}, {1004, root}}));
}

TEST_F(BubbleBoardTest, ReachableCollidersComeFromTheCurrentStrategy) {
    // The services are shared by all boards, so the installed set is saved here and put back
    // before the first ASSERT. An early return would otherwise leave lambdas installed that refer
    // to this test's locals.
    const BubbleBoard::Services before = BubbleBoard::InstalledServices();
    BubbleBoard::Services services = before;
    services.GetViewableAreaColliderBubbles = nullptr;
    BubbleBoard::SetServices(services);
    EXPECT_FALSE(board->GetViewableAreaColliderBubbles());

    Build({{4, 0, 1, 0}});
    std::string asked;
    services.StrategyLetter = [] { return std::string("C"); };
    services.GetViewableAreaColliderBubbles = [&](const std::string& letter) {
        asked = letter;
        return std::optional<IBubbleBoard::BubbleList>(*board->getBubbleList());
    };
    BubbleBoard::SetServices(services);
    const auto colliders = board->GetViewableAreaColliderBubbles();
    BubbleBoard::SetServices(before);
    EXPECT_EQ(asked, "C");
    ASSERT_TRUE(colliders);
    EXPECT_EQ(*colliders, *board->getBubbleList());
}

TEST_F(BubbleBoardTest, AFingerMoveTurnsTheLineAtOnceAndTheTracedAngleFollows) {
    ArrowController& arrow = ArrowController::Instance();
    arrow.Init({0, -4, 0});
    Bubble* fire = BubbleFixture::Make(1);
    arrow.SetAngleBegan(90);
    // The angle is cut to two decimals, not rounded: 60.129 becomes 60.12, where rounding would
    // give 60.13.
    arrow.SetAngle(60.129f, fire);
    EXPECT_FLOAT_EQ(arrow.transform().localEulerAngles().z, 60.12f);
    EXPECT_EQ(arrow.angle, 90) << "the tween starts with the next frame";
    for (int i = 0; i < 20; ++i) engine.Step(1.0 / 60);
    EXPECT_FLOAT_EQ(arrow.angle, 60.12f);
    // The bubble's turn is measured from straight up: 60.12 - 90 = -29.88.
    EXPECT_NEAR(fire->transform().localEulerAngles().z, -29.88f, 1e-3f);
}

}  // namespace
