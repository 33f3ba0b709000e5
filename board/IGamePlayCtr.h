#pragma once

#include <functional>
#include <vector>

#include "board/BoardRef.h"
#include "board/PlayStatus.h"
#include "platform/core/Vec.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Signal.h"

class ArrowController;
class Bubble;
class IBubbleBoard;

// The level controller as the board, the bubbles and their kinds see it: the shot's record and the
// operations they call back. The one real controller (in level play) derives from it and is the
// current one while it lives; with none alive Current() is null and the board's call-outs do
// nothing. The operations default to doing nothing, so a test can stand in for the controller with
// only what it records. Main thread only.
class IGamePlayCtr {
  public:
    using BubbleList = std::vector<Bubble*>;

    // The controller alive now (the first made of those alive), or null.
    static IGamePlayCtr* Current();

    IGamePlayCtr();
    virtual ~IGamePlayCtr();
    IGamePlayCtr(const IGamePlayCtr&) = delete;
    IGamePlayCtr& operator=(const IGamePlayCtr&) = delete;

    // Bubbles in flight, in firing order. The board removes one when it seats it; the sniper,
    // black hole and machine when they take it.
    BubbleList _flyingBubbles;
    platform::Vec3 flyEndPos{};              // board-local landing position of the shot
    platform::Vec2 flyEndCoordinate{};       // landing cell (column, row) of the shot
    platform::Ref<Bubble> _shootNullBubble;  // the ghost that shows the landing cell
    platform::Ref<Bubble> _loadedBubble;     // on the launcher: the next shot
    platform::Ref<Bubble> _waitingBubble;    // the one after it
    BoardRef _bubbleBoard;
    platform::Ref<ArrowController> _shootArrow;
    bool IsDailyChallenge = false;
    float challengeIntervalTime = 15;  // daily challenge: seconds between two descent steps
    // The resolution lists of the current shot.
    BubbleList KillList;
    BubbleList DropList;
    BubbleList ShakingList;

    GameStatus CurrentStatus() const { return currentStatus_; }
    void SetCurrentStatus(GameStatus status) { currentStatus_ = status; }
    ShootType CurrentShootType() const { return currentShootType_; }
    void SetCurrentShootType(ShootType type) { currentShootType_ = type; }
    // Setting a status calls its listeners, in the order added, only when the value changed.
    ShootStatus CurrentShootStatus() const { return currentShootStatus_; }
    void SetCurrentShootStatus(ShootStatus status);
    TurretStatus CurrentTurretStatus() const { return currentTurretStatus_; }
    void SetCurrentTurretStatus(TurretStatus status);
    // The machine and mirror animations listen while their bubble plays; the id removes the listener.
    int AddChangeShootStatusEvent(const platform::Living& owner, std::function<void(ShootStatus)> listener);
    void RemoveChangeShootStatus(int id) { OnChangeShootStatus.RemoveListener(id); }
    int AddChangeTurretStatusEvent(const platform::Living& owner, std::function<void(TurretStatus)> listener);
    void RemoveChangeTurretStatus(int id) { OnChangeTurretStatus.RemoveListener(id); }

    // Append b unless it is already in the kill or the drop list.
    void AddBubbleToKillList(Bubble* b);
    void AddBubbleToDropList(Bubble* b);
    // min(0, the board's lowestBubbleY); 0 without a board.
    float GetLowestColumn() const;

    // The shot's call-backs, in the order a shot uses them.
    virtual void ChangePropBall(int /*id*/) {}
    virtual void SetComboCount(int /*count*/) {}
    virtual void ReportTaskPolyline(int /*count*/) {}
    // Takes one cover layer from every bubble of the list that still has one.
    virtual void ExceteCoversDestroy(const BubbleList& /*bubbles*/) {}
    virtual void AddBubbleToShaking() {}
    // Pops the kill list and calls killFinish after the last pop; with an empty kill list it ends
    // the shot instead and never calls killFinish.
    virtual void ExecuteBubbleLists(Bubble* /*shot*/, std::function<void()> /*killFinish*/) {}
    virtual void ShootEnd() {}
    // Ends a shot whose bubble was taken in flight.
    virtual void ShootInterrupted() {}
    // The board's entry move is over: play starts.
    virtual void LoadGameEnd() {}
    virtual void ShowChallengeGuide(std::function<void()> done) {
        if (done) done();
    }
    virtual void AnnounceDefeated() {}
    virtual void ShowWarning() {}
    virtual void HideWarning() {}
    // A prop bubble of the id at root's position and cell; null when none was made.
    virtual Bubble* CreatePropBubble(int /*id*/, Bubble* /*root*/) { return nullptr; }
    virtual void ChangeLaunchingPadToUniversal(Bubble* /*target*/) {}
    virtual void SpiderStarDrop(const BubbleList& /*spiders*/) {}
    virtual void UpdateWinLose() {}

  protected:
    GameStatus currentStatus_ = GameStatus::None;
    ShootStatus currentShootStatus_ = ShootStatus::None;
    TurretStatus currentTurretStatus_ = TurretStatus::None;
    ShootType currentShootType_ = ShootType::Ordinary;
    platform::Signal<ShootStatus> OnChangeShootStatus;
    platform::Signal<TurretStatus> OnChangeTurretStatus;
};
