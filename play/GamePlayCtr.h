#pragma once

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/GlobalData.h"
#include "board/GridCell.h"
#include "board/IGamePlayCtr.h"
#include "board/grid/PopRings.h"
#include "data/backend/LevelNetInfo.h"
#include "data/tables/TaskConfig.h"
#include "framework/core/IMsgSender.h"
#include "framework/core/SingletonGetMono.h"
#include "platform/core/Vec.h"
#include "platform/routine/Routine.h"
#include "platform/routine/Timers.h"
#include "platform/scene/Ref.h"
#include "play/LevelOutcome.h"
#include "play/ShooterQueue.h"

namespace platform {
class Collider2D;
class Random;
class SceneObject;
}  // namespace platform

// The level controller: builds a level's board, hands the level to the player once the board has
// slid in, keeps the shooter queue filled, turns the pointer into aims, swaps and shots, and runs the
// level's per-frame step in a fixed order. One per level scene, reused from level to level. Every
// colour answer, timer and tween it starts for a level belongs to that level: a restart or a new
// level drops them. Main thread only.
class GamePlayCtr : public SingletonGetMono<GamePlayCtr>, public IGamePlayCtr, public IMsgSender {
  public:
    // The two interstitial placements a level start uses; the ad layer maps them to its own.
    enum class InterPlace { MapWait, StartLevel };

    // What the level asks of the layers above it, installed by them at start-up. An empty member
    // answers as noted.
    struct Services {
        // Shows an interstitial and calls done once it has ended, shown or not. Empty: no interstitial.
        std::function<void(InterPlace, std::function<void(bool shown)> done)> ShowInter;
        std::function<void()> OpenCloud;               // the background's cloud opens; nothing
        std::function<void()> PauseGame;               // the level flow's pause; nothing
        std::function<void()> RecoverGame;             // the level flow's resume; nothing
        std::function<float()> DailyChallengeTime;     // daily: seconds between descent steps; kept
        std::function<bool()> IsGuideUp;               // a tutorial dialog or tip is up; false
        std::function<void(bool)> SetGuideDialogShow;  // a tutorial dialog opens or closes; nothing
        std::function<bool()> IsShowGuide;             // a tutorial wants its targets shown; false
        // The level-entry pop-ups once play starts (level, whether it was a restart); nothing.
        std::function<void(int level, bool isRestart)> CheckUIOpen;
        // The level flow's ends of a level: the win's record saved in the frame of the victory, the win
        // with its result and difficulties, the continue offer after a defeat, the final loss; nothing.
        std::function<void(const LevelNetInfo& result)> SaveWin;
        std::function<void(const LevelNetInfo& result, int difficulty, int preDifficulty)> GameWin;
        std::function<void(bool withProps, int failCount)> BuyStep;
        std::function<void()> GameLose;
        // Daily-task progress (kind, count, target id or -1); nothing.
        std::function<void(TaskKind kind, int count, int target)> UpdateTask;
        // A level starts: the daily tasks drop what the last level counted; nothing.
        std::function<void()> ResetTaskPro;
        // The level-select scene's unlock: the level after a won one (gold levels excepted), -1 at
        // every level start; nothing.
        std::function<void(int level)> SetUnlockedLevel;
        // The gold level's record at its end (BoardSource says whether the level is one): how it
        // finished (1 board cleared, 2 out of chances) and what was left; nothing.
        std::function<void(int finishType)> SetGoldFinishType;
        std::function<void(int remainingBalls, int remainShots, int meetLineTrue)> SetGoldResults;
        // The gold levels' tutorial: whether it was seen, and marking it seen; seen / nothing.
        std::function<bool()> IsGoldGuideSeen;
        std::function<void()> SetGoldGuideSeen;
    };
    static void SetServices(Services services);
    static const Services& CurrentServices() { return ServicesNow(); }
    // The controller of the level in play, or null; unlike Instance() it never makes one.
    static GamePlayCtr* Live();

    // The waiting bubble's size and grow time; the loaded one has GlobalData::Bubble_Diameter.
    static constexpr float kWaitingScale = 0.7f * GlobalData::Bubble_Diameter;
    static constexpr float kGrowTime = 0.35f;

    // The scene's parent of every launcher, prop and flying bubble.
    platform::SceneObject* BubbleParent() const { return bubbleParent_.Get(); }
    void SetBubbleParent(platform::SceneObject* parent) { bubbleParent_ = parent; }
    // A restart is under way: set by the scene controller, cleared once the new level is handed over.
    bool IsRestarIng() const { return isRestarIng; }
    void SetRestarIng(bool restarting) { isRestarIng = restarting; }
    // The bomb tutorial has ended; the panel marks it, a level's hand-over clears it.
    bool BombGuideEnded() const { return bombGuideEnd; }
    void SetBombGuideEnd() { bombGuideEnd = true; }
    // The prop bubble shown on the launcher in place of the loaded one, or null.
    Bubble* GetPropBubble() const;
    void SetPropBubble(Bubble* prop);
    platform::Collider2D* TouchableArea() const { return touchableArea.Get(); }
    platform::Collider2D* SwapBubbleArea() const { return swapBubbleArea.Get(); }
    // Defeats since the level was last started, for the continue offer.
    int FailCount() const { return _failCount; }
    // The longest pop wait of the current shot.
    float LastInterval() const { return lastInterval; }
    int CurrentShootCount() const { return currentShootCount; }
    // The current touch began as an aiming touch.
    bool IsTouch() const { return isTouch; }
    // A waiting bubble is being made.
    bool IsCreatingWaiter() const { return queue_.isCreatingWaiter; }
    // The one-second tick starts again from this frame.
    void ResetTimer() { timer = 0; }

    // Level start: the panel's hand-over, then the one-time set-up and Play.
    void Init(platform::Vec3 loadedPosition, platform::Vec3 waitingPosition, platform::Collider2D* touchArea,
              platform::Collider2D* swapArea, bool isDaily);
    void Init();
    void Play();
    void ResetData();
    void InitBubbles();
    void DotStart();
    void ShowInter();
    void ShowAdBefore();
    void ShowAdAfter();
    void LoadGameEnd() override;
    void BubbleUpAddSpeed();
    void ShowChallengeGuide(std::function<void()> done) override;
    void ChallengeCountDownEffect();
    // The level's tutorial entry, called by the tutorials.
    void ShowTips();
    void CheckGuidHand();
    void NewGuideShowHighLight();
    bool IsShowGuide() const;
    // Neither a daily-challenge stage nor a gold level.
    bool IsNormalLevel() const { return !IsDailyChallenge && !IsGoldLevel(); }
    // Tears the level down: its bubbles, board, flights, resolution lists and pending answers.
    void Restart();
    void DoCheckBubble();
    void ShootCancel();
    static int GetStrategyIndex(std::string_view letter);
    platform::Vec3 GetLoadPosition() const { return queue_.loadedPosition; }
    Bubble* GetLoadBubble() const { return _loadedBubble.Get(); }
    Bubble* GetWaitBubble() const { return _waitingBubble.Get(); }
    static float BubbleScale() { return GlobalData::Bubble_Diameter; }

    // Pointer, aim line and firing.
    void TouchStart(platform::Vec3 point);
    void TouchMoved(platform::Vec3 point, bool moved);
    void TouchEnded(platform::Vec3 point);
    bool IsAllowTouch(platform::Vec3 point) const;
    float GetAngle(platform::Vec3 point) const;
    void UpdateArrow();
    void ShootBubble(platform::Vec3 target, bool isGuide);
    void SwapBubble();
    void GuideDialogShow(bool show);
    void GuideShootArrowMoved(float angle);
    void GuideShootStopMoved();
    void BombGuideShow();
    void FireGuideShow() { BombGuideShow(); }

    // The shooter queue.
    void CheckQueue();
    void CreatWaiteBubble();
    // id 0 asks the colour strategy.
    void CreateBubbleBullet(int id, std::function<void()> done);
    void LoadBubbleBullet(std::function<void()> done);
    void UpdateBulletBubbles(bool isForce);
    void ShootEnd() override;
    void ChangeLaunchingPadToUniversal(Bubble* target) override;
    void ChangeLaunchingPadToUniversal();
    // The reachability scan before a colour request; `next` runs once the scan is done.
    void ShowVisualBubble(std::function<void()> next);

    // The level can still go on: a live bubble flying, loaded or waiting, or shots left.
    bool HasAnyChance() const;

    // A shot's resolution, called by the board (GamePlayCtrResolve.cpp).
    void SetComboCount(int count) override;
    void ReportTaskPolyline(int count) override;
    // Each bubble waits for its distance from its root on an ordinary or universal shot.
    void ExceteCoversDestroy(const BubbleList& bubbles) override;
    void AddBubbleToShaking() override;
    void ExecuteBubbleLists(Bubble* shot, std::function<void()> killFinish) override;
    // The bubble's pop ring; also raises lastInterval to its wait.
    float GetDelayTimer(Bubble* bubble);
    // The ring of b: its breadth-first distance through kill links inside `all`, counted from
    // `frontier` (ring 0); 0 for its own root and for a bubble out of reach.
    static int IsConnect(const Bubble* b, BubbleList frontier, const BubbleList& all);
    void ExecuteShaking();
    void ProcessDrop();
    platform::Routine StarDrap();
    void SpiderStarDrop(const BubbleList& spiders) override;
    void DealWithMachineList();
    void ShootStateForRefreshBoardPosition();
    void ShootInterrupted() override;
    void ShowWarning() override;
    void HideWarning() override;

    // The end of a level (GamePlayCtrEnd.cpp). A level ends once: while it stands ended (gameEnded)
    // the checks and announcements do nothing; the continue offer resumes play through a pause.
    void UpdateWinLose() override;
    void AnnounceVictory();
    void AnnounceDefeated() override;
    // The win's timeline; each step is a member below.
    platform::Routine StartVictorySequence();
    platform::Routine StartDefeatSequence();
    platform::Routine SpitFirework(float delay);
    int GetBubbleBoardCount() const;

    // Prop balls on the launcher (GamePlayCtrProp.cpp). Only with the launcher idle; id 0 removes the
    // prop. A second prop replaces the first.
    void ChangePropBall(int id) override;
    // One of the six prop ids a player can load.
    static bool IsPropId(int id);
    Bubble* CreatePropBubble(int id, Bubble* root) override;
    Bubble* CreatePropBubble(int id, platform::Vec3 position, int column, int row);
    // The colour-blind switch changed: launcher and board bubbles take their sprites again.
    void ChangeVibrateState();

    // At the shot's end, the debug display of the last reachability scan goes off. Subscribed at
    // creation; the first level start drops it with every other listener.
    void OnChangeShootStatusEvent(ShootStatus status);

  protected:
    void OnAwake() override;
    void Update() override;

  private:
    // While the kill list pops, the rings of each root are walked once.
    PopRings killRings_;
    static const Services& ServicesNow();
    // The analytics values naming the level in play.
    static std::vector<std::pair<std::string, std::any>> LevelEventValues();
    // The current level's own form of an action: dropped once the level is restarted or replaced,
    // or the controller is gone.
    std::function<void()> ForThisLevel(std::function<void()> action);
    std::function<void(int)> ForThisLevel(std::function<void(int)> action);
    // Everything of the level goes: its bubbles, board, flights, resolution lists, timers and pending
    // answers.
    void TearDown();
    // The shot lands in the ghost's cell.
    void TakeLandingFromGhost();
    void DestroyLauncherBubble(platform::Ref<Bubble>& bubble);
    void TouchStep();
    bool PointerOverUi() const;
    bool PressOnUi() const;
    void FlightStep();
    Bubble* FireProp() const;
    // The id the next shot fires (prop, else loaded, else 1); the dots' id also looks at the waiting one.
    int FrontId() const;
    int DotId() const;
    // A flying entry still in play: not destroyed, not back in its pool.
    static bool IsLive(const Bubble* b);
    void SpendShot();
    // The shot type of a prop and the stock or free charge it uses; the stock before the use, 0 for a
    // free charge.
    int UsePropStock(int id);
    bool LevelEnded() const { return currentStatus_ == GameStatus::gameEnded; }
    // The victory's steps: the board's bubbles fall and score; the launcher and flights go; the bonus
    // per shot left over (announcing the bonus flight when there is one); the rest of the bonus at
    // once on a skip; one bonus shot up from the launcher; the board goes; the win is rated, reported
    // and saved, and its announcement for this level returned.
    void DropBoardForVictory();
    void ClearLauncherForVictory();
    int BonusShotPart(int extra);
    void SkipBonusShots(int part);
    void FlyBonusShot(int part, platform::Random& random);
    void RemoveBoard();
    std::function<void()> ReportWin(int stars, int extra);
    // The level's stars from its score, stored with the best score; 3 in a gold level.
    int AwardStars();
    void UpdateTask(TaskKind kind, int count, int target) const;
    bool IsGoldLevel() const;
    // A spider's new cell, searched up its column from the row above it; false when there is none.
    bool GetAboveBubble(std::vector<GridCell>& claimed, const Bubble& spider, GridCell& target,
                        GridCell& handlePoint, Bubble*& handle);
    // The zig-zag search down from (x, y) for a free cell nobody claimed.
    bool CheckSpideAboveBubble(int x, int y, const std::vector<GridCell>& claimed, GridCell& target,
                               Bubble*& handle);

    platform::Ref<Bubble> _propBubble;
    platform::Ref<platform::Collider2D> touchableArea;
    platform::Ref<platform::Collider2D> swapBubbleArea;
    platform::Ref<platform::SceneObject> bubbleParent_;
    platform::Vec3 MouseLastPosition{};
    bool isRestarIng = false;
    bool bombGuideEnd = false;
    bool isInitArrow = true;
    float DownTime = 0;
    bool isSendShowHidePro = false;
    int currentShootCount = 0;
    int _failCount = 0;
    float timer = 0;
    bool isBusyTouch = false;
    bool isTouch = false;
    float lastInterval = 0;
    bool isWarnging = false;

    ShooterQueue queue_;
    LevelOutcome outcome_;
    unsigned levelGeneration_ = 0;
    bool pressHeldByUi_ = false;  // the pointer went down on a dialog or a tutorial
    platform::TimerHandle countDown_;
};
