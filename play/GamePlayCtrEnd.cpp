// The level controller's end of a level: the check after each shot, the victory sequence with the
// shots left over, the stars and best scores, and the defeat sequence with its continue offer.
#include <string>
#include <utility>

#include "board/BoardSource.h"
#include "board/Fraction.h"
#include "board/GameLayout.h"
#include "board/GlobalData.h"
#include "board/IBubbleBoard.h"
#include "board/bubble/Bubble.h"
#include "board/bubble/BubbleFactory.h"
#include "data/analytics/DotManager.h"
#include "data/player/DataManager.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "platform/loop/Engine.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"
#include "play/DynamicDifficultyManager.h"
#include "play/DynamicDifficultyManagerNew.h"
#include "play/FailLevelMgr.h"
#include "play/GamePlayCtr.h"
#include "play/LevelOutcome.h"

namespace {

// The bank-shot and shot-count values that both the win and the loss report.
void AddPlayValues(DotManager::EventValues& values) {
    values.emplace_back("game_first", GlobalData::IsFirstPlayLevel());
    values.emplace_back("brokenline_remove", GlobalData::MeetLineTrue);
    values.emplace_back("brokenline_still", GlobalData::MeetLineFalse);
    // The conditional applies to the whole "or", so the value is 1 once either counter is above
    // zero: counters of 0 and 2 report 1, and only 0 and 0 report 0.
    values.emplace_back("brokenline_show",
                        GlobalData::MeetLineTrue > 0 || GlobalData::MeetLineFalse > 0 ? 1 : 0);
}

}  // namespace

// Goes through the installed services on each call, so with no handler installed the progress is
// simply dropped.
void GamePlayCtr::UpdateTask(TaskKind kind, int count, int target) const {
    if (const auto& update = ServicesNow().UpdateTask) update(kind, count, target);
}

bool GamePlayCtr::IsGoldLevel() const {
    return BoardSource::Current().IsChallengedGoldLevel();
}

// Counts the entries of the board's list as they stand, without testing whether each one is live.
// A missing board or list counts as 0, which is also the answer after RemoveBoard().
int GamePlayCtr::GetBubbleBoardCount() const {
    IBubbleBoard* board = _bubbleBoard.Get();
    const BubbleList* list = board ? board->getBubbleList() : nullptr;
    return list ? static_cast<int>(list->size()) : 0;
}

void GamePlayCtr::UpdateWinLose() {
    // A late check (the drop routine of a shot can end after the level did) changes nothing.
    IBubbleBoard* board = _bubbleBoard.Get();
    if (!board || LevelEnded()) return;
    const BubbleList* list = board->getBubbleList();
    // Without a list nothing blocks the victory, so the verdict then rests on the chances left and
    // on the level being a gold one.
    const bool blocked = list && LevelOutcome::BlocksVictory(*list);
    const LevelOutcome::Check check = LevelOutcome::Judge(blocked, HasAnyChance(), IsGoldLevel());
    if (check.verdict == LevelOutcome::Verdict::Playing) return;
    if (check.verdict == LevelOutcome::Verdict::Lost) {
        AnnounceDefeated();
        return;
    }
    // Playing and Lost have returned by now, so any other verdict ends as a victory. A goldFinish
    // of 0 means there is no finish type to report.
    if (const auto& finish = ServicesNow().SetGoldFinishType; finish && check.goldFinish != 0)
        finish(check.goldFinish);
    AnnounceVictory();
}

void GamePlayCtr::AnnounceVictory() {
    if (LevelEnded()) return;
    FailLevelMgr::Instance().RemoveFail(GlobalData::CurrentLevel);
    // These numbers have to be read now: the victory sequence counts the remaining shots down to 0
    // and then removes the board, after which the record would hold zeros.
    if (const auto& results = ServicesNow().SetGoldResults; results && IsGoldLevel())
        results(GetBubbleBoardCount(), GlobalData::Instance().RemainBubbleShoot(), GlobalData::MeetLineTrue);
    // From here LevelEnded() is true, so a later UpdateWinLose(), AnnounceVictory() or
    // AnnounceDefeated() returns at once and the sequence below is started only once.
    SetCurrentStatus(GameStatus::gameEnded);
    GlobalData::isCurrentShowAddStepIcon = false;
    GlobalData::isSuccess = true;
    MsgDispatcher::SendMsg(this, MsgName::MSG_SHOW_NOSTEP, {false});
    MsgDispatcher::SendMsg(this, MsgName::MSG_SHOW_SKIP, {true});
    StartRoutine(StartVictorySequence());
    // Runs beside the victory sequence; its 1.1 seconds fall inside the 1.5 seconds that sequence
    // waits after the board starts to drop.
    StartRoutine(SpitFirework(1.1f));
}

// Runs in a fixed order: all scoring (drop, then bonus shots) comes before the stars, because
// AwardStars() reads the final score, and the stars come before the report that carries them.
platform::Routine GamePlayCtr::StartVictorySequence() {
    DropBoardForVictory();
    ClearLauncherForVictory();
    co_await platform::Seconds{1.5};

    // Every shot left over flies up from the launcher and scores its part of the bonus.
    GlobalData& global = GlobalData::Instance();
    // Kept aside because the loop uses up the live counter, while the bonus part and the win's
    // report both need the original number.
    const int extra = global.RemainBubbleShoot();
    const int part = BonusShotPart(extra);
    platform::Random& random = platform::Engine::Current().random();
    while (global.RemainBubbleShoot() > 0) {
        // Tested again after each short wait, so a skip requested midway takes effect before the
        // next shot and the shots not yet flown are paid in one sum.
        if (GlobalData::isSkip) {
            SkipBonusShots(part);
            break;
        }
        FlyBonusShot(part, random);
        co_await platform::Seconds{random.Range(0.0f, 0.05f)};
    }
    if (!GlobalData::isSkip) {
        MsgDispatcher::SendMsg(this, MsgName::MSG_SHOW_SKIP, {false});
        co_await platform::Seconds{1};
    }
    RemoveBoard();

    const int stars = AwardStars();
    AudioManager::Instance().PlaySounds("sound.get.star" + std::to_string(stars));
    // No wait lies between AwardStars() and this call, so stars, unlock and saved record land in
    // the same frame. Only the announcement is returned, to be run later.
    const std::function<void()> win = ReportWin(stars, extra);
    // The flag is read afresh, so a skip that arrives during the one-second pause above also takes
    // this short way, two frames long. Otherwise the announcement travels with the effect message.
    if (GlobalData::isSkip) {
        co_await platform::NextFrame{};
        co_await platform::NextFrame{};
        win();
    } else {
        MsgDispatcher::SendMsg(this, MsgName::MSG_JS_EFFECT, {true, win});
    }
}

void GamePlayCtr::DropBoardForVictory() {
    IBubbleBoard* board = _bubbleBoard.Get();
    const BubbleList* list = board ? board->getBubbleList() : nullptr;
    // The loop walks a copy, so starting the drops cannot disturb the iteration even if the
    // board's list changes.
    if (!list || list->empty()) return;
    // They fall but stay in the board's list until the board goes.
    const BubbleList all = *list;
    for (Bubble* b : all) {
        if (IsLive(b)) StartRoutine(b->drop(0), *b);
    }
    // Scored once for the full list, including entries that were not live and did not fall: with
    // 12 entries of which 10 are live, the fraction is asked for 12.
    GlobalData::SetScore(Fraction::GetFraction(KillWay::drop, static_cast<int>(all.size())), false);
}

void GamePlayCtr::ClearLauncherForVictory() {
    for (Bubble* b : _flyingBubbles) {
        if (IsLive(b)) b->gameObject().SetActive(false);
    }
    _flyingBubbles.clear();
    // Both references can name the same bubble. Clearing one first keeps it from being destroyed
    // twice.
    if (_loadedBubble.Get() == _waitingBubble.Get()) _loadedBubble = nullptr;
    DestroyLauncherBubble(_waitingBubble);
    DestroyLauncherBubble(_loadedBubble);
    DestroyLauncherBubble(_propBubble);
}

int GamePlayCtr::BonusShotPart(int extra) {
    // Guards the division below and also keeps the bonus flight from being announced when no shot
    // is left.
    if (extra < 1) return 0;
    MsgDispatcher::SendMsg(this, MsgName::MSG_SHOWSHOOTEFFECT, {true});
    // The share is a whole number, so a remainder is lost: a total of 1000 over 3 shots gives 333
    // each and 999 in all.
    return Fraction::GetFraction(KillWay::steps, extra) / extra;
}

void GamePlayCtr::SkipBonusShots(int part) {
    GlobalData& global = GlobalData::Instance();
    // Pays what the unflown shots would have scored one by one, for example 4 shots at 50 give
    // 200. The counter must be read here, before it is set to 0.
    if (part > 0) GlobalData::SetScore(part * global.RemainBubbleShoot(), false);
    global.SetRemainBubbleShoot(0);
}

void GamePlayCtr::FlyBonusShot(int part, platform::Random& random) {
    if (part > 0) GlobalData::SetScore(part, false);
    const int colour = random.Range(1, 7);
    if (Bubble* b =
            BubbleFactory::CreateBubble(colour, bubbleParent_.Get(), queue_.loadedPosition, {}, 0.1f)) {
        if (b->component) b->component->SetBubbleColor(colour, false, GameLayout::Ins().BubbleLayout7, true);
        StartRoutine(b->shootUp(), *b);
    }
    GlobalData& global = GlobalData::Instance();
    // Counted down even when no bubble could be created, since the loop in StartVictorySequence()
    // ends only when this reaches 0 or on a skip.
    global.SetRemainBubbleShoot(global.RemainBubbleShoot() - 1);
}

void GamePlayCtr::RemoveBoard() {
    if (IBubbleBoard* board = _bubbleBoard.Get()) {
        board->Destroy();
        platform::Destroy(&board->gameObject());
    }
    // With the reference cleared, later callers such as UpdateWinLose() find no board and stop.
    _bubbleBoard = nullptr;
}

std::function<void()> GamePlayCtr::ReportWin(int stars, int extra) {
    const int level = GlobalData::CurrentLevel;
    DynamicDifficultyManager& difficulty = DynamicDifficultyManager::Instance();
    int rating = difficulty.CalculateGameDifficulty(stars, extra);
    int designed = DynamicDifficultyManager::GetPreDifficultID(level);
    // A test value above 0 replaces the computed rating before it is used, so the difficulty
    // manager, the analytics event and the announcement all see the same number.
    if (DataManager::TestDifficuty > 0) {
        rating = DataManager::TestDifficuty;
        GlobalData::levelProbability = DataManager::TestDifficuty;
    }
    if (DataManager::TestPreDifficuty > 0) designed = DataManager::TestPreDifficuty;
    difficulty.DynamicDifficult(rating, designed);

    DotManager::EventValues values{{"game_level", level},
                                   {"game_star", stars},
                                   {"game_steps_extra", extra},
                                   {"game_steps", currentShootCount}};
    AddPlayValues(values);
    values.emplace_back("game_degree_set", designed);
    values.emplace_back("game_hard_degree", rating);
    DynamicDifficultyManagerNew::AddStepValues(values);
    DotManager::Instance().sendEvent("game_success", DottingType::Tga, values);
    DynamicDifficultyManagerNew::SetSuccess(level);

    // A daily challenge is recorded under level 1 whatever the current level is, while the
    // analytics values above keep the real number.
    const LevelNetInfo result{IsDailyChallenge ? 1 : level, stars, GlobalData::CurrentScore};
    // The win's record goes with the stars and the unlock, in this frame's save: a run ended during the
    // ending's effects keeps either all of the win or none of it.
    if (const auto& saveWin = ServicesNow().SaveWin) saveWin(result);
    // The values are captured by copy because this runs after the function has returned.
    // ForThisLevel() drops the call if the level has been restarted or replaced by then.
    return ForThisLevel(std::function<void()>([result, rating, designed] {
        if (const auto& gameWin = ServicesNow().GameWin) gameWin(result, rating, designed);
    }));
}

int GamePlayCtr::AwardStars() {
    const bool gold = IsGoldLevel();
    const int stars =
        outcome_.SaveWin(GlobalData::CurrentLevel, GlobalData::CurrentScore, GlobalData::StarTargets, gold);
    if (!gold) UpdateTask(TaskKind::Star, stars, -1);
    // A gold level neither counts for the star task nor unlocks anything; otherwise winning level
    // 12 unlocks 13.
    if (const auto& unlock = ServicesNow().SetUnlockedLevel; unlock && !gold)
        unlock(GlobalData::CurrentLevel + 1);
    return stars;
}

void GamePlayCtr::AnnounceDefeated() {
    if (LevelEnded()) return;
    // Set before the sequence's half-second wait, so a further check in that time cannot announce
    // a second ending.
    SetCurrentStatus(GameStatus::gameEnded);
    GlobalData::isCurrentShowAddStepIcon = false;
    MsgDispatcher::SendMsg(this, MsgName::MSG_SHOW_NOSTEP, {false});
    StartRoutine(StartDefeatSequence());
}

platform::Routine GamePlayCtr::StartDefeatSequence() {
    co_await platform::Seconds{0.5};
    const Services& services = ServicesNow();
    // A daily challenge is lost outright: no failure is counted, no event is sent and no continue
    // offer is made.
    if (IsDailyChallenge) {
        if (services.GameLose) services.GameLose();
        co_return;
    }
    const int level = GlobalData::CurrentLevel;
    DynamicDifficultyManagerNew::SetFail(level);
    DotManager::EventValues values{{"game_level", level}, {"game_balls_left", GetBubbleBoardCount()}};
    AddPlayValues(values);
    DynamicDifficultyManagerNew::AddStepValues(values);
    DotManager::Instance().sendEvent("game_fail", DottingType::Tga, values);
    // Raised before the offer, so the first defeat passes 1, the second 2.
    ++_failCount;
    if (services.BuyStep) services.BuyStep(true, _failCount);
}

platform::Routine GamePlayCtr::SpitFirework(float delay) {
    co_await platform::Seconds{delay};
    MsgDispatcher::SendMsg(this, MsgName::MSG_SPIT_FIREWORK, {});
}
