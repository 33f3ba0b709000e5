/*
 * Runs one level of play from its start to its teardown. Init stores the launcher positions and
 * leads into Play, which clears the last level, builds the board, reports the start and decides on
 * an ad; LoadGameEnd then sets the status that lets Update work. From there the shoot status
 * steers each frame: Check leads to the queue, Flying to the flight step, ComputeEnd to shaking
 * and dropping. Delayed callbacks are tied to their level by levelGeneration_, because the
 * controller can play several levels in turn. Ads, guides and pausing are reached through
 * callbacks in a service slot.
 */
#include "play/GamePlayCtr.h"

#include <utility>

#include "board/BubbleSetting.h"
#include "board/aim/ArrowController.h"
#include "board/bubble/Bubble.h"
#include "board/bubble/BubbleFactory.h"
#include "board/bubble/HighTween.h"
#include "board/eliminate/EliminateActionManager.h"
#include "board/grid/BubbleBoard.h"
#include "data/analytics/DotManager.h"
#include "data/player/DataManager.h"
#include "framework/core/CallIfSet.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/ServiceSlot.h"
#include "framework/ui/DialogMgr.h"
#include "platform/loop/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tween.h"
#include "play/DynamicDifficultyManager.h"
#include "play/DynamicDifficultyManagerNew.h"
#include "play/FlowServices.h"
#include "play/InterPacing.h"

namespace {

using Slot = ServiceSlot<GamePlayCtr::Services>;

// Where the board stands across: its eleven columns centred on the screen.
constexpr float kBoardX = -5 * GlobalData::BubbleRadiusAddReduceX();

// Level-start counts of the day's later runs that are reported.
bool IsDayStartMilestone(int count) {
    for (const int m : {2, 3, 5, 7, 10, 15, 18, 20}) {
        if (count == m) return true;
    }
    return false;
}

}  // namespace

GamePlayCtr* GamePlayCtr::Live() {
    // Gives null when there is no current controller and also when the current one is another
    // implementation of the interface.
    return dynamic_cast<GamePlayCtr*>(IGamePlayCtr::Current());
}

void GamePlayCtr::SetServices(Services services) {
    Slot::Set(std::move(services));
}

const GamePlayCtr::Services& GamePlayCtr::ServicesNow() {
    return Slot::Get();
}

std::function<void()> GamePlayCtr::ForThisLevel(std::function<void()> action) {
    // The generation is copied now and compared when the action is called. An action wrapped at
    // generation 7 does nothing once ResetData or TearDown has made it 8, or once the controller
    // is gone.
    return [self = platform::Ref<GamePlayCtr>(this), level = levelGeneration_, action = std::move(action)] {
        if (self && self->levelGeneration_ == level && action) action();
    };
}

std::function<void(int)> GamePlayCtr::ForThisLevel(std::function<void(int)> action) {
    return [self = platform::Ref<GamePlayCtr>(this), level = levelGeneration_,
            action = std::move(action)](int v) {
        if (self && self->levelGeneration_ == level && action) action(v);
    };
}

void GamePlayCtr::Init(platform::Vec3 loadedPosition, platform::Vec3 waitingPosition,
                       platform::Collider2D* touchArea, platform::Collider2D* swapArea, bool isDaily) {
    // The positions have to be stored before Init() runs, since it passes loadedPosition to the
    // arrow.
    queue_.loadedPosition = loadedPosition;
    queue_.waitingPosition = waitingPosition;
    touchableArea = touchArea;
    swapBubbleArea = swapArea;
    IsDailyChallenge = isDaily;
    Init();
    Play();
}

void GamePlayCtr::Init() {
    if (isInitArrow) {
        ArrowController& arrow = ArrowController::Instance();
        _shootArrow = &arrow;
        arrow.Init(queue_.loadedPosition);
        // The arrow is set up once; with the flag cleared, a later Init leaves it alone.
        isInitArrow = false;
    }
    if (!IsDailyChallenge) return;
    // Read before the event and cleared after it, so the first daily start is reported with
    // game_first true and later ones with false.
    const bool first = DataManager::IsFirstChallengeStart();
    DotManager::Instance().sendEvent("daily_battle_start", DottingType::Tga,
                                     DotManager::EventValues{{"game_level", FlowServices::ChallengeStage()},
                                                             {"game_first", first},
                                                             {"ticket_account", DataManager::GetTickets()}});
    if (first) DataManager::SetIsFirstChallengeStart(false);
}

void GamePlayCtr::Play() {
    // A level that was never restarted is torn down first, so none of it is left behind unowned.
    if (_bubbleBoard) TearDown();
    // Has to come before InitBubbles: it sets the game status to None and empties the bubble
    // references, while InitBubbles moves the status on to Loading. It only forgets the launcher
    // bubbles; destroying them is TearDown's work.
    ResetData();
    if (const auto& unlock = ServicesNow().SetUnlockedLevel) unlock(-1);
    DynamicDifficultyManager::Instance().InitDynamicDifficulty();
    InitBubbles();
    // Every start, also a restart or the next level in the same panel, shows the new board's count.
    MsgDispatcher::SendMsg(this, MsgName::MSG_UPDATE_REMAINING_BUBBLE_COUNT, {true});
    DotStart();
    // ResetData switched this off, so it is turned on again once the new board has been handed to
    // the arrow.
    if (ArrowController* arrow = _shootArrow.Get()) arrow->needUpdateArrowPosition = true;
    MsgDispatcher::SendMsg(this, MsgName::MSG_ENTER_CHALLENGE, {});
    ShowInter();
}

void GamePlayCtr::OnAwake() {
    AddChangeShootStatusEvent(*this, [this](ShootStatus status) { OnChangeShootStatusEvent(status); });
}

void GamePlayCtr::OnChangeShootStatusEvent(ShootStatus status) {
    if (status != ShootStatus::FlyEnd) return;
    // The highlights belong to the typed grid board, so with any other IBubbleBoard this step is
    // skipped.
    if (BubbleBoard* grid = _bubbleBoard.Grid()) grid->ShowVisableHightBubble(false);
}

void GamePlayCtr::ResetData() {
    // A new level: whatever the last one still had pending is dropped.
    ++levelGeneration_;
    // The countdown's callback is not wrapped by ForThisLevel, so a timer left running from the
    // last daily level could resume the new one too early.
    countDown_.Dispose();
    CallIfSet(ServicesNow().ResetTaskPro);
    queue_.isCreatingWaiter = false;
    isWarnging = false;
    _failCount = 0;
    currentShootCount = 0;
    _waitingBubble = nullptr;
    _propBubble = nullptr;
    _loadedBubble = nullptr;
    SetCurrentShootStatus(ShootStatus::None);
    SetCurrentStatus(GameStatus::None);
    SetCurrentTurretStatus(TurretStatus::None);
    // The guide hand still shown is hidden once the record is clear.
    const bool guideHandShown = GlobalData::isShowGuideHand;
    GlobalData::ResetLevelState();
    queue_.isInitLoadBubble = true;
    if (ArrowController* arrow = _shootArrow.Get()) {
        arrow->_displayingArrow = false;
        arrow->needUpdateArrowPosition = false;
        arrow->arrowPath.clear();
        arrow->gameObject().SetActive(false);
    }
    isSendShowHidePro = false;
    MsgDispatcher::SendMsg(this, MsgName::MSG_SHOW_NOSTEP, {false});
    GlobalData::SetScore(0, true);
    MsgDispatcher::SendMsg(this, MsgName::MSG_SHOWSHOOTEFFECT, {false});
    if (guideHandShown) MsgDispatcher::SendMsg(this, MsgName::MSG_SHOW_GUID_HAND, {false});
    OnChangeShootStatus.RemoveAllListeners();
    OnChangeTurretStatus.RemoveAllListeners();
}

void GamePlayCtr::InitBubbles() {
    SetCurrentStatus(GameStatus::Loading);
    platform::SceneObject* object = nullptr;
    // With or without a template the board object stands at the same position; a bare object
    // simply gets its BubbleBoard added further down.
    if (const auto board = BubbleSetting::Ins().TheBubbleBoard.Get()) {
        object = platform::Instantiate(*board, {kBoardX, 0, 0});
    } else {
        object = platform::SceneObject::Create("BubbleBoard");
        object->transform().SetPosition({kBoardX, 0, 0});
    }
    // The template carries the board's look; the board itself comes with it or is added here.
    // The grid board is kept typed; a template with another board keeps only the contract.
    if (auto* grid = object->GetComponent<BubbleBoard>()) {
        _bubbleBoard = grid;
    } else if (auto* other = object->GetComponent<IBubbleBoard>()) {
        _bubbleBoard = other;
    } else {
        _bubbleBoard = object->AddComponent<BubbleBoard>();
    }
    IBubbleBoard* board = _bubbleBoard.Get();
    board->InitBubbleBoard(platform::SceneObject::Create("PropsParent"));

    // A bubble with ID -1 that stays inactive and is handed to the arrow together with the board.
    // CreateBubble may return null, and the arrow then receives that null.
    Bubble* ghost = BubbleFactory::CreateBubble(-1, object, {}, {}, GlobalData::Bubble_Diameter);
    if (ghost) {
        if (ghost->component) ghost->component->SetBubbleColor(-1, false, 0, true);
        ghost->SetHightLightActive(false);
        ghost->gameObject().SetActive(false);
    }
    _shootNullBubble = ghost;
    if (ArrowController* arrow = _shootArrow.Get()) arrow->SetBoard(board, ghost);
}

void GamePlayCtr::DotStart() {
    DotManager& dot = DotManager::Instance();
    dot.UserAdd("latest_total_gamestart", 1);
    if (!IsDailyChallenge) {
        DotManager::EventValues values{
            {"game_level", GlobalData::CurrentLevel},
            {"game_first", GlobalData::IsFirstPlayLevel()},
            {"game_degree_set", DynamicDifficultyManager::GetPreDifficultID(GlobalData::CurrentLevel)}};
        DynamicDifficultyManagerNew::AddStepValues(values);
        dot.sendEvent("game_start", DottingType::Tga, values);
    }
    dot.TimeEvent("game_success");
    dot.sendAfEvent(AfEventType::game_start, 1);
    if (DataManager::IsCurDayLogin()) return;
    // The new count is compared after it was raised: the second start sends game_start_over2, the
    // third game_start_over3, while the first and the fourth send nothing.
    const int starts = DataManager::GetDayGameStart() + 1;
    DataManager::SetDayGameStart(starts);
    if (IsDayStartMilestone(starts))
        dot.sendEvent("game_start_over" + std::to_string(starts), DottingType::None);
}

void GamePlayCtr::ShowInter() {
    const Services& services = ServicesNow();
    // Whatever the ad did, the cloud opens, and a daily level paused for it slides in again.
    const auto afterAd = ForThisLevel(std::function<void()>([this] {
        CallIfSet(ServicesNow().OpenCloud);
        if (IsDailyChallenge) SetCurrentStatus(GameStatus::Loading);
    }));
    // The ad's result is ignored, and without an ad service done runs at once, so the follow-up
    // does not depend on an ad having been shown. The lambda captures by reference and is valid
    // only inside this function; done is moved into the ad callback, which may run later.
    const auto show = [&](InterPlace place, std::function<void()> done) {
        if (services.ShowInter) {
            services.ShowInter(place, [done = std::move(done)](bool) { done(); });
        } else {
            done();
        }
    };
    if (GlobalData::isEnterCurrentLevelPlayInter) {
        // This callback is not tied to the level, so the cloud opens even if another level has
        // started by the time the ad ends.
        show(InterPlace::MapWait, [] { CallIfSet(ServicesNow().OpenCloud); });
        GlobalData::IsShowInter = true;
        return;
    }
    const CommConfigBean& config = DataManager::CommConfig();
    // The decision is taken before the flags below are cleared and before IsShowInter is set, so
    // it sees the state the level was entered with.
    const bool showAd = StartLevelShowsInter(config, GlobalData::IsShowInter,
                                             GlobalData::IsCurrentLevelShowInter, GlobalData::PlayInterIndex);
    if (showAd && config.leveltime_Inter == 1) {
        // The long level's ad is used up.
        GlobalData::IsCurrentLevelShowInter = false;
        GlobalData::IsNextLevelShowInter = false;
    }
    if (showAd) {
        // Must precede show: without an ad service, afterAd runs inside that call, and a pause
        // made after it would leave the daily level paused.
        ShowAdBefore();
        show(InterPlace::StartLevel, afterAd);
    } else {
        CallIfSet(services.OpenCloud);
    }
    // ChallengeCountDownEffect sends this value as the daily time when loading ends.
    if (IsDailyChallenge && services.DailyChallengeTime)
        challengeIntervalTime = services.DailyChallengeTime();
    GlobalData::IsShowInter = true;
    // Reclaiming memory at an even index is left to the platform, which has nothing to collect.
}

void GamePlayCtr::ShowAdBefore() {
    if (IsDailyChallenge) CallIfSet(ServicesNow().PauseGame);
}

void GamePlayCtr::ShowAdAfter() {
    if (IsDailyChallenge) SetCurrentStatus(GameStatus::Loading);
}

void GamePlayCtr::LoadGameEnd() {
    isTouch = false;
    bombGuideEnd = false;
    // Update returns early until this status is set, so no clock, touch or queue step runs while
    // the board loads. The Check status set next makes the first Update call CheckQueue, provided
    // no elimination is running.
    SetCurrentStatus(GameStatus::gameStarted);
    SetCurrentShootStatus(ShootStatus::Check);
    ChallengeCountDownEffect();
    if (const auto& check = ServicesNow().CheckUIOpen) check(GlobalData::CurrentLevel, isRestarIng);
    // Cleared only after CheckUIOpen has received it, so the restart mark holds for one level
    // load.
    isRestarIng = false;
    MsgDispatcher::SendMsg(this, MsgName::HIDE_BUBBLE_UP_ADDSPEED, {});
}

void GamePlayCtr::BubbleUpAddSpeed() {
    if (IBubbleBoard* board = _bubbleBoard.Get()) board->_LoadUpAddSpeed = 1.5f;
}

// Runs done at once when the level is not a daily one, the challenge is not unlocked or the guide
// was already shown. Otherwise it pauses and sends a close callback with the message, which
// resumes the game before it runs done. That callback belongs to this level, so closing the guide
// late neither resumes nor continues another one.
void GamePlayCtr::ShowChallengeGuide(std::function<void()> done) {
    if (!IsDailyChallenge || !GlobalData::IsUnlockChallengeLevel() || DataManager::IsShowChallengeGuide()) {
        if (done) done();
        return;
    }
    CallIfSet(ServicesNow().PauseGame);
    std::function<void()> close = ForThisLevel(std::function<void()>([done = std::move(done)] {
        CallIfSet(ServicesNow().RecoverGame);
        if (done) done();
    }));
    MsgDispatcher::SendMsg(this, MsgName::MSG_DAILY_CHALLENGE_GUIDE, {close});
}

void GamePlayCtr::ChallengeCountDownEffect() {
    if (!IsDailyChallenge) return;
    MsgDispatcher::SendMsg(this, MsgName::MSG_REFRESH_DAILY_CHALLENGE_TIME, {challengeIntervalTime, false});
    CallIfSet(ServicesNow().PauseGame);
    // Dropping the earlier timer first means that a second call leaves a single one to end the
    // pause.
    countDown_.Dispose();
    countDown_ =
        platform::Engine::Current().timers().After(4, *this, [] { CallIfSet(ServicesNow().RecoverGame); });
}

void GamePlayCtr::ShowTips() {
    if (IsDailyChallenge) return;
    // A gold level opens its own tutorial once; otherwise the panel opens the level's tutorial.
    const Services& services = ServicesNow();
    // If IsGoldGuideSeen is not installed, a gold level falls through to the ordinary guide
    // message.
    if (IsGoldLevel() && services.IsGoldGuideSeen && !services.IsGoldGuideSeen()) {
        DialogMgr::Instance().ShowDialog(DialogName::DialogGoldLevelGuide, {});
        // Marked as seen when the dialog is opened, not when it is closed.
        CallIfSet(services.SetGoldGuideSeen);
        return;
    }
    MsgDispatcher::SendMsg(this, MsgName::MSG_GUIDE_SHOW, {});
}

void GamePlayCtr::CheckGuidHand() {
    // Update raises the counter by one per counted second, so the hand is asked for from 5 on, and
    // again on every Update while both conditions hold.
    if (GlobalData::LevelTimeNoOperation > 4 && GlobalData::isShowGuideHand)
        MsgDispatcher::SendMsg(this, MsgName::MSG_SHOW_GUID_HAND, {true});
}

bool GamePlayCtr::IsShowGuide() const {
    const auto& isShow = ServicesNow().IsShowGuide;
    return _loadedBubble && isShow && isShow();
}

void GamePlayCtr::NewGuideShowHighLight() {
    IBubbleBoard* board = _bubbleBoard.Get();
    Bubble* loaded = _loadedBubble.Get();
    if (!board || !loaded || !IsShowGuide()) return;
    // Old highlights go first, so bubbles matching the previously loaded one do not stay lit.
    // After that only guide bubbles with the loaded bubble's ID are lit.
    board->SetHighFalse();
    const auto guide = board->GetGuideList();
    if (!guide) return;
    for (Bubble* b : *guide) {
        if (!b || b->ID != loaded->ID) continue;
        platform::SceneObject* high = b->HighLight();
        if (!high) continue;
        high->GetOrAddComponent<HighTween>()->isShowTween = true;
        high->SetActive(true);
    }
}

// Takes the reference itself so that it can be emptied, and does no harm when it is already empty.
// The tweens are killed before the bubble is destroyed, so none goes on working on an object that
// is gone.
void GamePlayCtr::DestroyLauncherBubble(platform::Ref<Bubble>& bubble) {
    if (Bubble* b = bubble.Get()) {
        platform::Tween::KillTweensOf(b->gameObject());
        b->Destroy();
    }
    bubble = nullptr;
}

void GamePlayCtr::Restart() {
    // This also empties _bubbleBoard, so a Play that follows does not tear the level down a second
    // time.
    TearDown();
    MsgDispatcher::SendMsg(this, MsgName::MSG_CHANGEPROP, {0});
    SetCurrentStatus(GameStatus::gameQuit);
}

void GamePlayCtr::TearDown() {
    // Voids the callbacks made by ForThisLevel. ResetData raises the number again when the next
    // level starts, which is fine because only a difference matters.
    ++levelGeneration_;
    countDown_.Dispose();
    // The level's pops, falls, drops and end sequences go with it.
    StopAllRoutines();
    lastInterval = 0;
    queue_.isCreatingWaiter = false;
    if (ArrowController* arrow = _shootArrow.Get()) arrow->gameObject().SetActive(false);
    // The loaded bubble may still be the waiting one while it moves onto the launcher.
    if (_loadedBubble.Get() == _waitingBubble.Get()) _loadedBubble = nullptr;
    // If both references named the same bubble, it is destroyed here and the next call finds an
    // empty reference.
    DestroyLauncherBubble(_waitingBubble);
    DestroyLauncherBubble(_loadedBubble);
    if (IBubbleBoard* board = _bubbleBoard.Get()) {
        // The board's own cleanup runs while its scene object still exists; the object goes
        // afterwards.
        board->Destroy();
        platform::Destroy(&board->gameObject());
    }
    _bubbleBoard = nullptr;
    _shootNullBubble = nullptr;
    DestroyLauncherBubble(_propBubble);
    if (platform::SceneObject* parent = bubbleParent_.Get()) {
        for (platform::SceneObject* child : parent->children()) {
            if (Bubble* b = child->GetComponent<Bubble>()) {
                // A local reference is needed because DestroyLauncherBubble empties the one it is
                // given.
                platform::Ref<Bubble> flying = b;
                DestroyLauncherBubble(flying);
            } else {
                platform::Destroy(child);
            }
        }
    }
    // Their bubbles are gone: a list that kept them would count or touch them in the next level.
    _flyingBubbles.clear();
    KillList.clear();
    DropList.clear();
    ShakingList.clear();
}

void GamePlayCtr::DoCheckBubble() {
    // Only a resting or aiming launcher is sent back to the check; during a flight or an
    // elimination the status stays as it is, so the running shot is not cut short.
    if (currentShootStatus_ == ShootStatus::Idle || currentShootStatus_ == ShootStatus::Aiming)
        currentShootStatus_ = ShootStatus::Check;
}

void GamePlayCtr::ShootCancel() {
    SetCurrentShootStatus(ShootStatus::Idle);
    UpdateBulletBubbles(false);
}

int GamePlayCtr::GetStrategyIndex(std::string_view letter) {
    // "A" gives 1 and "E" gives 5; an empty text, a lower-case letter, "F" or "AB" gives 0.
    if (letter.size() != 1 || letter[0] < 'A' || letter[0] > 'E') return 0;
    return letter[0] - 'A' + 1;
}

bool GamePlayCtr::HasAnyChance() const {
    // A live shot in the air still counts as a chance, even with nothing on the launcher and no
    // shots remaining.
    for (const Bubble* b : _flyingBubbles) {
        if (IsLive(b)) return true;
    }
    return _loadedBubble || _waitingBubble || GlobalData::Instance().RemainBubbleShoot() > 0;
}

void GamePlayCtr::Update() {
    if (!_bubbleBoard || currentStatus_ != GameStatus::gameStarted) return;
    timer += platform::Engine::Current().time().deltaTime();
    if (timer >= 1) {
        // The timer restarts from zero and keeps no remainder, so a long frame that brings it to
        // 2.5 still adds only one to each counter.
        timer = 0;
        ++GlobalData::LevelTimeConsuming;
        ++GlobalData::LevelTimeNoOperation;
    }
    CheckGuidHand();
    // While an elimination runs, the Check status is left waiting, and the queue is looked at in
    // the first frame after it ends.
    if (!EliminateActionManager::Instance().IsEniminate() && currentShootStatus_ == ShootStatus::Check) {
        CheckQueue();
    } else if (currentShootStatus_ == ShootStatus::Flying) {
        FlightStep();
    }
    // Worked out after the queue and flight steps, so a status they have just changed already
    // counts in this frame. Touch is busy unless both the launcher and the turret are at rest.
    const bool ready = currentShootStatus_ == ShootStatus::Idle || currentShootStatus_ == ShootStatus::Aiming;
    const bool turretReady =
        currentTurretStatus_ == TurretStatus::Idle || currentTurretStatus_ == TurretStatus::CreateEnd;
    isBusyTouch = !(ready && turretReady);
    TouchStep();
    UpdateArrow();
    if (currentShootStatus_ == ShootStatus::ComputeEnd) {
        // Leaving ComputeEnd before the work starts keeps the next frame from shaking and dropping
        // for the same shot again.
        SetCurrentShootStatus(ShootStatus::EliminateIng);
        ExecuteShaking();
        ProcessDrop();
    }
    DealWithMachineList();
}
