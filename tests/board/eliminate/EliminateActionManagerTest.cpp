/*
 * Tests how the special eliminations of one shot are registered, started and brought to a common
 * end. StartEliminate opens a shot, actions are added under their type, and an Excute call starts
 * them. Each action reports its own end, and once all registered actions are over the manager runs
 * its end callbacks and clears the registry. Some tests use actions that end on command, others
 * use real ones on a real board and check score, removal and timing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "../FakeGamePlayCtr.h"
#include "../bubble/BubbleFixture.h"
#include "board/GameSetting.h"
#include "board/MapData.h"
#include "board/eliminate/EliminateActionManager.h"
#include "board/grid/BubbleBoard.h"
#include "platform/scene/SceneObject.h"

namespace {

// An action that ends only when the test says so.
struct HeldAction : EliminateActionBase {
    int started = 0;
    // Drops the finish callback, so starting the action never ends it; the test does that through
    // SetEliminateEnd.
    void UpdateProcess(std::function<void(std::any)> /*finish*/) override { ++started; }
};

class EliminateActionManagerTest : public ::testing::Test, public BubbleFixture {
  protected:
    FakeGamePlayCtr play;
    BubbleBoard* board = nullptr;
    EliminateActionManager& manager = EliminateActionManager::Instance();
    int allOver = 0;

    // The manager is a singleton shared by all tests, so StartEliminate comes first to drop what
    // an earlier test left. The callback is added after it, because StartEliminate also drops end
    // callbacks.
    void SetUp() override {
        board = platform::SceneObject::Create("Board")->AddComponent<BubbleBoard>();
        play._bubbleBoard = board;
        manager.StartEliminate(board);
        manager.AddAllEliminateEndCallBack([this] { ++allOver; });
    }
    // Hands the map data over to the board, then lets the board create its bubbles from it. A
    // record starts with column, row and bubble type.
    void Build(std::vector<CellRecord> records) {
        auto data = std::make_unique<MapData>();
        data->BubbleData = std::move(records);
        board->SetMapData(std::move(data));
        board->UpdateLoadingMap();
    }
    std::shared_ptr<HeldAction> Held(EliminateType type) {
        auto action = std::make_shared<HeldAction>();
        action->eliminateType = type;
        manager.Add(type, action);
        return action;
    }
    // Compares pointers only and never reads through b, so it can be asked about a bubble that has
    // already left the board.
    bool OnBoard(const Bubble* b) const {
        const auto& list = *board->getBubbleList();
        return std::find(list.begin(), list.end(), b) != list.end();
    }
};

TEST_F(EliminateActionManagerTest, AShotOfSeveralTypesEndsOnceAfterEveryActionIncludingALaterPlane) {
    auto flash = Held(EliminateType::Flash);
    auto fish = Held(EliminateType::AirFish);
    manager.ExcuteAllEliminate();
    EXPECT_EQ(flash->started, 1);
    EXPECT_EQ(fish->started, 1);

    flash->SetEliminateEnd(true);
    EXPECT_EQ(allOver, 0) << "the fish is still swimming";
    // Registered after the others have started, so it is not running yet, but it already holds
    // back the common end.
    auto plane = manager.TriggerPlaneEliminate(EliminateType::Plane, nullptr);
    fish->SetEliminateEnd(true);
    EXPECT_EQ(allOver, 0) << "a plane strike registered later counts too";
    EXPECT_TRUE(manager.IsEniminate());

    manager.ExcuteOneEliminate(EliminateType::Plane, plane);
    engine.Step();  // a strike with nothing to take ends on the next frame
    EXPECT_EQ(allOver, 1);
    EXPECT_FALSE(manager.IsEniminate());
    fish->SetEliminateEnd(true);
    EXPECT_EQ(allOver, 1) << "the registry was cleared; nothing runs twice";
}

TEST_F(EliminateActionManagerTest, OnlyRegisteredActionsStartAndPlaneClaimsAreFiltered) {
    // Never passed to Add, so the manager must refuse to start it although the type is a valid
    // one.
    auto stranger = std::make_shared<HeldAction>();
    manager.ExcuteOneEliminate(EliminateType::Plane, stranger);
    EXPECT_EQ(stranger->started, 0);

    Build({{0, 0, 1, 0}, {1, 0, 2, 0}, {2, 0, 3, 0}});
    // A copy of the board's list, so the expected order stays fixed whatever happens to the board.
    const auto list = *board->getBubbleList();
    manager.AddPlaneBubbles({list[0], list[2]});
    std::vector<Bubble*> targets = list;
    manager.PlaneFilter(targets);
    EXPECT_EQ(targets, std::vector<Bubble*>{list[1]});

    manager.StartEliminate(board);
    targets = list;
    manager.PlaneFilter(targets);
    EXPECT_EQ(targets, list) << "a new shot forgets the claims";
}

TEST_F(EliminateActionManagerTest, TheMirrorTakesTheShotAndItselfAndEndsAtOnce) {
    Build({{0, 0, 1, 0}, {1, 0, 40, 0}});
    Bubble* shot = board->GetBubbleAtGrid(0, 0);
    Bubble* mirror = board->GetBubbleAtGrid(1, 0);
    auto action = manager.TriggerEliminate(EliminateType::Mirror, nullptr, shot, mirror);
    EXPECT_NE(dynamic_cast<MirrorEliminateAction*>(action.get()), nullptr);
    // No engine step follows, so the removals and the common end must all happen inside this call.
    manager.ExcuteAllEliminate();
    EXPECT_FALSE(OnBoard(shot));
    EXPECT_FALSE(OnBoard(mirror));
    EXPECT_EQ(std::ranges::count(mirror->linkedBubbles, shot), 0) << "the shot left its neighbours' links";
    EXPECT_EQ(allOver, 1);
}

TEST_F(EliminateActionManagerTest, ALightningWhoseCandidatesAreAllPoppingScoresNothing) {
    Build({{0, 0, 1, 0}, {1, 0, 39, 0}, {2, 0, 2, 0}, {3, 0, 3, 0}});
    Bubble* shot = board->GetBubbleAtGrid(0, 0);
    Bubble* flash = board->GetBubbleAtGrid(1, 0);
    std::vector<Bubble*> candidates{board->GetBubbleAtGrid(2, 0), board->GetBubbleAtGrid(3, 0)};
    // Popping bubbles belong to the ordinary pops, so the lightning has nothing left to score. It
    // still removes the shot and reports its end.
    for (Bubble* b : candidates) b->markedToKill = true;
    manager.TriggerEliminate(EliminateType::Flash, &candidates, shot, flash);
    manager.ExcuteAllEliminate();
    EXPECT_EQ(GlobalData::CurrentScore, 0);
    EXPECT_EQ(allOver, 1);
    EXPECT_TRUE(OnBoard(candidates[0])) << "the ordinary pops take them, not the lightning";
    EXPECT_FALSE(OnBoard(shot));
}

TEST_F(EliminateActionManagerTest, AFishOfFourEndsATenthOfASecondAfterItsLastKillAndScoresByShotKind) {
    for (const bool propShot : {false, true}) {
        // Drops the callback added by SetUp or by the previous pass. Without this the callback
        // would be registered twice and allOver would reach 2.
        manager.StartEliminate(board);
        allOver = 0;
        manager.AddAllEliminateEndCallBack([this] { ++allOver; });
        GlobalData::CurrentScore = 0;
        Build({{0, 0, 1, 0}, {1, 0, 37, 0}, {2, 0, 2, 0}, {3, 0, 3, 0}, {4, 0, 4, 0}, {5, 0, 5, 0}});
        // Set before the action runs, since the same path of four scores 160 for a prop shot and
        // 60 otherwise.
        board->isPropEliminate = propShot;
        std::vector<Bubble*> path;
        for (int x = 2; x <= 5; ++x) path.push_back(board->GetBubbleAtGrid(x, 0));
        manager.TriggerEliminate(EliminateType::AirFish, &path, board->GetBubbleAtGrid(0, 0),
                                 board->GetBubbleAtGrid(1, 0));
        manager.ExcuteAllEliminate();
        // Score and board change at once, while the end of the action comes only after the pops
        // have shown.
        EXPECT_EQ(GlobalData::CurrentScore, propShot ? 160 : 60);
        for (Bubble* b : path) EXPECT_FALSE(OnBoard(b));
        // The pops show after their delay (POP_WAIT, offset 0) and one frame.
        engine.StepSeconds(GameSetting::Ins().POP_WAIT + 0.05);
        EXPECT_EQ(allOver, 0);
        // Brings the time to POP_WAIT + 0.15 s. The end is due a frame and a tenth of a second
        // after POP_WAIT, at about + 0.12 s, so it falls between the two checks.
        engine.StepSeconds(0.1);
        EXPECT_EQ(allOver, 1);
    }
}

TEST_F(EliminateActionManagerTest, TypesAreCountedAndAnActionWithoutEndCallbacksEndsUnheard) {
    int registered = 0;
    manager.RegisterAciontFinishCallback([&] { ++registered; });
    auto flash = Held(EliminateType::Flash);
    Held(EliminateType::Flash);
    auto fish = Held(EliminateType::AirFish);
    // Three actions but two types: the map counts types, and both Flash actions share one list.
    EXPECT_EQ(manager.MapCount(), 2u);

    manager.ExcuteAllEliminate();
    fish->RemoveAllCallBack();
    // The fish must still be running during this loop. If all actions were over, a reported end
    // would clear the registry while its list is being walked.
    for (const auto& action : *manager.GetEliminateList(EliminateType::Flash)) action->SetEliminateEnd(true);
    fish->SetEliminateEnd(true);
    EXPECT_EQ(allOver, 0) << "the fish's end no longer reaches the manager";
    EXPECT_EQ(registered, 0);
    // Reporting an end a second time is enough to trigger the check, which looks at the state of
    // every action and does not count reports.
    flash->SetEliminateEnd(true);
    EXPECT_EQ(allOver, 1) << "the next end reported finds every action over";
    EXPECT_EQ(registered, 1);
    EXPECT_EQ(manager.MapCount(), 0u);
}

}  // namespace
