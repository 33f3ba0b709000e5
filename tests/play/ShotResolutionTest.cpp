/*
 * Lands shots on the real board and controller and checks what follows: pops, shakes, drops,
 * scores, task reports and the shot status on its way back to Idle. A typical case builds cell
 * records, passes them to StartOn, fetches bubbles with At, calls Land and then steps frames
 * through Watch or SettleShot. Bubbles must be fetched after StartOn, which rebuilds the board,
 * and before the landing if their cells will empty. Land itself steps one frame, so the shot is
 * already resolved when it returns. Counters in GlobalData are shared state, so cases preset them
 * or compare with a value saved beforehand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ShotPlayFixture.h"
#include "board/BoardSource.h"
#include "board/Fraction.h"
#include "board/GameSetting.h"
#include "board/aim/ArrowController.h"
#include "board/kinds/BenificMachineBubble.h"
#include "framework/core/ProfileMgr.h"
#include "platform/render/SpriteRenderer.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kBlocker = 3;  // a colour the shots never match: the level goes on

// The body is pushed away from the popped neighbour while the bubble shakes.
bool Shaken(Bubble& b) {
    // Any offset from the local origin counts, so this holds only in frames where the body is
    // displaced and has to be sampled frame by frame. A bubble without a body counts as not
    // shaken.
    const platform::SceneObject* body = b.ShowingPart();
    return body && body->transform().localPosition() != platform::Vec3{};
}

TEST_F(ShotPlayTest, ALandedBubblePopsItsGroupInRingsScoresCountsTheComboAndTheBoardSettles) {
    SetPopDelay(true);
    std::vector<CellRecord> records;
    Row(records, 0, 0, 4, 1);
    records.push_back({6, 0, 2, 0});  // beside the shot: it shakes
    records.push_back({10, 0, kBlocker, 0});
    StartOn(records);
    std::vector<Bubble*> group;
    for (int x = 0; x <= 4; ++x) group.push_back(At(x, 0));
    Bubble* beside = At(6, 0);
    // Both counters start away from zero, so a combo that goes on (2 to 3) differs from one that
    // restarts, and the reset of the miss count is visible.
    GlobalData::ComboCount = 2;
    GlobalData::InvalidShot = 4;
    const int score = GlobalData::CurrentScore;
    const int combos = panel->Count(MsgName::MSG_GAME_COMBO);

    Bubble* shot = Land(1, 5, 0);
    const double landed = Now();
    EXPECT_EQ(GlobalData::ComboCount, 3);
    EXPECT_EQ(GlobalData::InvalidShot, 0);
    EXPECT_EQ(panel->Count(MsgName::MSG_GAME_COMBO), combos + 1);
    EXPECT_EQ(GlobalData::CurrentScore - score, Fraction::GetFraction(KillWay::ordinary, 5))
        << "six popped score the formula for five, as the pops start";
    // The landing frame has already worked off the kill list, while the neighbour stays listed
    // until its shake, which comes after the pops.
    EXPECT_TRUE(ctr->KillList.empty());
    EXPECT_EQ(ctr->ShakingList, (IGamePlayCtr::BubbleList{beside}));
    EXPECT_EQ(beside->hitBubble.Get(), shot);
    const float wait = static_cast<float>(GameSetting::Ins().POP_WAIT);
    // The last ring sets the interval: column 0 is four rings out from column 4, the shot's
    // neighbour, which adds four pop intervals to the wait.
    EXPECT_NEAR(ctr->LastInterval(), wait + 4 * GameSetting::Ins().POP_interval, 1e-5);

    group.push_back(shot);
    std::vector<Bubble*> watched = group;
    watched.push_back(beside);
    // The neighbour never pops, so it is noted by its shake instead; one Watch call then gives
    // times that can be compared with each other.
    const auto pops = Watch(watched, 2, [&](Bubble& b) { return &b == beside ? Shaken(b) : Popped(b); });
    ASSERT_EQ(pops.size(), watched.size()) << "every bubble of the group popped, and its neighbour shook";
    // Ring 0 is the shot's own neighbour in the group (and the shot itself); each ring 0.05 s later.
    const int rings[] = {4, 3, 2, 1, 0, 0};
    // Indexes 0 to 4 are the columns and 5 is the shot, appended last. Column 0 is due at wait +
    // 0.20 s, column 4 and the shot after the wait alone.
    for (size_t i = 0; i < group.size(); ++i) {
        EXPECT_NEAR(pops.at(group[i]) - landed, wait + 0.05 * rings[i], 1.5 * kFrame) << "bubble " << i;
    }
    EXPECT_GT(pops.at(beside), pops.at(group[0])) << "it shakes once the pops are over";
    EXPECT_NE(At(6, 0), nullptr);
    EXPECT_TRUE(ctr->ShakingList.empty());
    SettleShot();
    EXPECT_EQ(ctr->CurrentShootStatus(), ShootStatus::Idle) << "the board settled and the next shot is ready";
    EXPECT_EQ(ctr->CurrentStatus(), GameStatus::gameStarted);
    EXPECT_FLOAT_EQ(ctr->LastInterval(), 0);
}

TEST_F(ShotPlayTest, WithoutThePopDelayEveryPopWaitsTheSameAndCutOffBubblesFallInTheirSteps) {
    SetPopDelay(false);
    std::vector<CellRecord> records;
    Row(records, 0, 0, 3, 1);
    // A strand of ten hanging from the group only.
    for (int y = -1; y >= -10; --y) records.push_back({1, y, 2, 0});
    records.push_back({10, 0, kBlocker, 0});
    StartOn(records);
    std::vector<Bubble*> strand;
    // Taken before the shot lands, because these cells are empty once the strand has fallen.
    for (int y = -1; y >= -10; --y) strand.push_back(At(1, y));
    const int score = GlobalData::CurrentScore;

    Land(1, 4, 0);
    EXPECT_FLOAT_EQ(ctr->LastInterval(), 0);
    bool shook = false;
    // The predicate also samples the top of the strand for a shake. It runs in each frame until
    // the last bubble has been noted, so a brief shake would not be missed. Losing its parent
    // marks the moment a bubble starts to fall.
    const auto falls = Watch(strand, 6, [&](Bubble& b) {
        shook = shook || Shaken(*strand[0]);
        return b.gameObject().parent() == nullptr;
    });
    EXPECT_FALSE(shook) << "a neighbour of the pops that falls does not shake";
    ASSERT_EQ(falls.size(), strand.size()) << "the whole strand fell";
    // The two formulas count differently: five popped bubbles enter as 4, one less than their
    // number, while the ten that fall enter as the full 10.
    EXPECT_EQ(GlobalData::CurrentScore - score,
              Fraction::GetFraction(KillWay::ordinary, 4) + Fraction::GetFraction(KillWay::drop, 10));
    // The 1st after one drop interval, the 2nd-4th after two, the 5th-9th after three, the 10th four.
    const double first = falls.at(strand[0]);
    const float interval = GameSetting::Ins().DropIntervals;
    const int steps[] = {1, 2, 2, 2, 3, 3, 3, 3, 3, 4};
    for (size_t i = 0; i < strand.size(); ++i) {
        // Times are relative to the first fall, which already comes one interval in, hence the
        // minus one: the tenth bubble, at step 4, falls three intervals after the first.
        EXPECT_NEAR(falls.at(strand[i]) - first, interval * (steps[i] - 1), 1.5 * kFrame) << "bubble " << i;
    }
    EXPECT_TRUE(std::ranges::find(tasks, std::tuple{TaskKind::Drap, 10, -1}) != tasks.end());
    EXPECT_TRUE(ctr->DropList.empty());
    for (int y = -1; y >= -10; --y) EXPECT_EQ(At(1, y), nullptr);
    EXPECT_EQ(ctr->CurrentStatus(), GameStatus::gameStarted) << "a blocker is left and shots too";
}

TEST_F(ShotPlayTest, ACoverInTheGroupLosesItsLayerAfterItsDistanceFromTheShotAndStays) {
    SetPopDelay(true);
    std::vector<CellRecord> records{{0, 0, 107, 0}};  // a chained bubble of colour 1
    Row(records, 0, 1, 3, 1);
    records.push_back({10, 0, kBlocker, 0});
    StartOn(records);
    Bubble* chained = At(0, 0);
    ASSERT_EQ(chained->killNum, 1);

    Land(1, 4, 0);
    const double landed = Now();
    const auto freed = Watch({chained}, 2, [](Bubble& b) { return b.killNum == 0; });
    ASSERT_TRUE(freed.contains(chained));
    const GameSetting& setting = GameSetting::Ins();
    // A cover goes by its column distance from the shot, 4 - 0 = 4 intervals. Counted in rings, as
    // plain bubbles are, column 0 would be only 3 here.
    EXPECT_NEAR(freed.at(chained) - landed, setting.POP_WAIT + 4 * setting.POP_interval, 1.5 * kFrame)
        << "four columns from the shot";
    EXPECT_EQ(At(0, 0), chained) << "the cover went, the bubble stays";
    EXPECT_FALSE(Popped(*chained));
}

TEST_F(ShotPlayTest, ShotsThatPopNothingCheckTheLevelAndHandOverAtOnceAndCountTheirBankShots) {
    std::vector<CellRecord> records{{0, 0, 2, 0}, {10, 0, kBlocker, 0}};
    StartOn(records);
    ArrowController& arrow = *ctr->_shootArrow;
    GlobalData::InvalidShot = 1;
    // Marks the shot as a bank shot. It has to be set before Land, whose single frame already
    // resolves the shot and counts the miss.
    arrow.MeetLineID = 1;
    Land(1, 5, 0);
    EXPECT_EQ(GlobalData::InvalidShot, 2);
    EXPECT_EQ(GlobalData::ComboCount, 0);
    EXPECT_EQ(GlobalData::MeetLineFalse, 1) << "a bank shot that removed nothing";
    // With nothing to pop or drop there is no wait: the status has moved on within the landing
    // frame.
    EXPECT_EQ(ctr->CurrentShootStatus(), ShootStatus::RefreshBoardPosition);
    SettleShot();
    EXPECT_EQ(ctr->CurrentShootStatus(), ShootStatus::Idle);

    // A bank shot that pops counts for the daily tasks; a straight one does not.
    arrow.MeetLineID = 1;
    ctr->ReportTaskPolyline(3);
    arrow.MeetLineID = 0;
    ctr->ReportTaskPolyline(3);
    EXPECT_EQ(GlobalData::MeetLineTrue, 1);
    // The argument 3 does not show up in the report, which carries 1. An exact count of one also
    // proves that neither the straight shot nor the earlier miss reported anything.
    EXPECT_EQ(std::ranges::count(tasks, std::tuple{TaskKind::Polyline, 1, -1}), 1);
}

TEST_F(ShotPlayTest, AFireBallThatStillBurnsAndPopsNothingWaitsForTheEndOfItsPass) {
    std::vector<CellRecord> records{{0, 0, 2, 0}, {10, 0, kBlocker, 0}};
    StartOn(records);
    Bubble* fire = BubbleFactory::CreateBubble(GlobalData::PropFire, ctr->BubbleParent(), {}, {},
                                               GlobalData::Bubble_Diameter);
    ctr->SetCurrentShootStatus(ShootStatus::ShootCompute);
    // Both calls pass the same fire ball and an empty list, so this flag alone decides whether the
    // status stays at ShootCompute or moves on.
    Board().needFireDestroy = false;
    ctr->ExecuteBubbleLists(fire, {});
    EXPECT_EQ(ctr->CurrentShootStatus(), ShootStatus::ShootCompute);
    Board().needFireDestroy = true;
    ctr->ExecuteBubbleLists(fire, {});
    EXPECT_EQ(ctr->CurrentShootStatus(), ShootStatus::RefreshBoardPosition);
    fire->Destroy();
}

TEST_F(ShotPlayTest, TheColourBlindSwitchGivesLauncherAndBoardBubblesTheirOtherSpritesAtOnce) {
    const platform::SpritePtr blindSprite = platform::MakeSprite("blind", {});
    BoardSource source = BoardSource::Current();
    // Only the lookup by the tag "sm" yields the marker sprite, so a bubble showing it must have
    // asked with that tag.
    source.GetBubbleSprite = [blindSprite](std::string_view, std::string_view tag) {
        return tag == "sm" ? blindSprite : nullptr;
    };
    BoardSource::Set(source);
    std::vector<CellRecord> records{{0, 0, 2, 0}, {10, 0, kBlocker, 0}};
    StartOn(records);
    const auto sprite = [](Bubble* b) {
        return b->ShowingPart()->GetComponent<platform::SpriteRenderer>()->sprite();
    };
    std::vector<Bubble*> bubbles{ctr->_loadedBubble.Get(), ctr->_waitingBubble.Get(), At(0, 0), At(10, 0)};
    // Without this check the later equality would prove nothing, as the bubbles might have shown
    // the marker from the start.
    for (Bubble* b : bubbles) EXPECT_NE(sprite(b), blindSprite);
    // This flag selects the colour-blind sprites here. It is set first, then ChangeVibrateState
    // brings the existing bubbles in line; it is switched back at the end because it outlives the
    // case.
    ProfileMgr::SetVibrateState(true);
    ctr->ChangeVibrateState();
    for (Bubble* b : bubbles) EXPECT_EQ(sprite(b), blindSprite);
    ProfileMgr::SetVibrateState(false);
}

TEST_F(ShotPlayTest, CutOffSpidersClimbToFreeCellsOfTheirOwnAndHandOverOnceTheLastHasMoved) {
    SetPopDelay(false);
    std::vector<CellRecord> records;
    Row(records, 0, 0, 3, 1);
    records.push_back({1, -1, 214, 0});  // two spiders hanging from the group
    records.push_back({1, -2, 214, 0});
    records.push_back({10, 0, kBlocker, 0});
    StartOn(records);
    Bubble* upper = At(1, -1);
    Bubble* lower = At(1, -2);
    ASSERT_TRUE(upper->IsSpiderBubble());

    Land(1, 4, 0);
    const double end = Now() + 3;
    while (Now() < end && ctr->CurrentShootStatus() != ShootStatus::EliminateIng) engine.Step();
    ASSERT_EQ(ctr->CurrentShootStatus(), ShootStatus::EliminateIng);
    EXPECT_EQ(upper->Cell(), (GridCell{1, 0})) << "the higher one climbs first, up to the top row";
    EXPECT_NE(lower->Cell(), upper->Cell());
    // The grid and the bubble's own coordinates must agree after the climb, or later lookups would
    // miss the spider.
    EXPECT_EQ(At(upper->_positionX, upper->_positionY), upper);
    EXPECT_EQ(At(lower->_positionX, lower->_positionY), lower);
    EXPECT_TRUE(std::ranges::find(upper->linkedBubbles, lower) != upper->linkedBubbles.end())
        << "the lower one hangs from the upper one";
    EXPECT_TRUE(ctr->DropList.empty());

    // They crawl; the board settles only once both are there.
    engine.StepFrames(3);
    EXPECT_EQ(ctr->CurrentShootStatus(), ShootStatus::EliminateIng);
    SettleShot();
    EXPECT_EQ(ctr->CurrentShootStatus(), ShootStatus::Idle);
    EXPECT_FALSE(Popped(*upper));
    EXPECT_FALSE(Popped(*lower));
}

TEST_F(ShotPlayTest, TheMachineCatchesOneUnsafeBubbleOfItsColourInReachPerFrame) {
    std::vector<CellRecord> records{{5, 0, 41, 0}, {10, 0, kBlocker, 0}};
    StartOn(records);
    Bubble* machine = At(5, 0);
    ASSERT_TRUE(machine->isMachineBubble());
    auto* kind = dynamic_cast<BenificMachineBubble*>(machine->component.get());
    ASSERT_NE(kind, nullptr);
    kind->captureColorId = 2;
    // The machine is registered by hand, so the case does not depend on how the board fills this
    // list.
    Board().machineBubbleList = {machine};
    const platform::Vec3 at = machine->transform().position();
    const auto flying = [&](int id, bool safe, float away) {
        Bubble* b = BubbleFactory::CreateBubble(id, ctr->BubbleParent(), {}, {}, GlobalData::Bubble_Diameter);
        b->component->SetBubbleColor(id, false, 0, true);
        b->transform().SetPosition({at.x + away, at.y, 0});
        b->isSafe = safe;
        ctr->_flyingBubbles.push_back(b);
        return b;
    };
    flying(2, true, 1);                    // still safe
    flying(1, false, 1);                   // another colour
    Bubble* far = flying(2, false, 6.5f);  // out of reach
    Bubble* first = flying(2, false, 2);
    // The reach ends between 6.4 and 6.5. The bubble at 2 is both nearer and earlier in the list,
    // so its being caught first does not tell which of the two decides.
    Bubble* second = flying(2, false, 6.4f);
    const auto has = [&](const Bubble* b) {
        return std::ranges::find(ctr->_flyingBubbles, b) != ctr->_flyingBubbles.end();
    };

    engine.Step();
    EXPECT_FALSE(has(first)) << "caught";
    EXPECT_TRUE(has(second)) << "one per frame";
    engine.Step();
    EXPECT_FALSE(has(second));
    engine.StepFrames(3);
    // Five were added and two caught. The safe one, the other colour and the far one remain even
    // after three more frames.
    EXPECT_EQ(ctr->_flyingBubbles.size(), 3u);
    EXPECT_TRUE(has(far));
}

TEST_F(ShotPlayTest, TheDailyBoardEndsTheShotAtOnceAndTheWarningIsSentOnlyOnAChange) {
    StartAndFill();
    ctr->IsDailyChallenge = true;
    ctr->SetCurrentShootStatus(ShootStatus::EliminateIng);
    ctr->ShootStateForRefreshBoardPosition();
    EXPECT_EQ(ctr->CurrentShootStatus(), ShootStatus::Idle) << "ShootEnd with both launcher bubbles";
    ctr->IsDailyChallenge = false;

    for (int i = 0; i < 2; ++i) ctr->ShowWarning();
    for (int i = 0; i < 2; ++i) ctr->HideWarning();
    // Four calls give two messages, one for the first show and one for the first hide; the repeats
    // are silent.
    ASSERT_EQ(panel->Count(MsgName::MSG_SHOW_CHALLENGE_WARNING_EFFECT), 2);
    EXPECT_FALSE(panel->LastFlag(MsgName::MSG_SHOW_CHALLENGE_WARNING_EFFECT));

    // A level lost under the warning leaves no stale flag: the next level warns again.
    ctr->ShowWarning();
    ctr->ResetData();
    ctr->ShowWarning();
    // The two from before, one for the show ahead of the reset and one for the show after it;
    // ResetData itself sends none.
    EXPECT_EQ(panel->Count(MsgName::MSG_SHOW_CHALLENGE_WARNING_EFFECT), 4);
}

}  // namespace
