// The level controller's shooter queue: the loaded and the waiting bubble, their colours and moves,
// and the flight of the bubbles fired from it.
#include <utility>

#include "board/GameLayout.h"
#include "board/GameSetting.h"
#include "board/IBubbleBoard.h"
#include "board/aim/ArrowController.h"
#include "board/bubble/Bubble.h"
#include "board/bubble/BubbleFactory.h"
#include "board/grid/BubbleBoard.h"
#include "data/player/DataManager.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tween.h"
#include "play/GamePlayCtr.h"
#include "play/StrategyFactory.h"
#include "play/scan/DetectorMachine.h"

// Keeps the launcher's two places, _loadedBubble and _waitingBubble, filled as shots are fired,
// and moves the bubbles in flight. CheckQueue picks the next step: CreatWaiteBubble makes a
// waiting bubble, and LoadBubbleBullet moves it to the front and has CreateBubbleBullet make its
// successor. Colours come from the board through callbacks that may answer later, so the work that
// follows travels along as done or next. From a load until its successor is settled both slots
// name the same bubble, so the code compares them before treating them as two. Aiming and swapping
// wait until the turret status is Idle again.
bool GamePlayCtr::IsPropId(int id) {
    switch (id) {
        case GlobalData::PropBomb:
        case GlobalData::PropLight:
        case GlobalData::PropRainbow:
        case GlobalData::PropFire:
        case GlobalData::PropFrozen:
        case GlobalData::PropClock:
            return true;
        default:
            return false;
    }
}

namespace {

// A colour the strategy may change: neither a prop nor the universal bubble.
bool IsRecolourable(const Bubble& b) {
    return !GamePlayCtr::IsPropId(b.ID) && !b.isUniversalBubble();
}

// Whether a bubble of this id is among those the colour strategy says a shot can reach; false
// without that list.
bool SomeoneInReachHas(int id) {
    const auto reach =
        StrategyFactory::Instance().GetViewableAreaColliderBubbles(DataManager::CommConfig().generatetype);
    if (!reach) return false;
    for (const Bubble* b : *reach) {
        if (b && b->ID == id) return true;
    }
    return false;
}

void Recolour(Bubble& b, int colour) {
    if (b.component) b.component->SetBubbleColor(colour, false, GameLayout::Ins().BubbleLayout7, true);
}

}  // namespace

bool GamePlayCtr::IsLive(const Bubble* b) {
    return b && b->IsAlive() && b->gameObject().activeInHierarchy();
}

// IsLive is asked just before each step, because an earlier step in the same pass may end a bubble
// that the copied list still holds.
void GamePlayCtr::FlightStep() {
    // A copy: a step may seat its bubble, which takes it off the list.
    const BubbleList flying = _flyingBubbles;
    for (Bubble* b : flying) {
        if (IsLive(b)) b->UpdateMove();
    }
}

// Each call takes a single step, so filling an empty launcher needs repeated calls: one makes the
// waiting bubble, a later one loads it.
void GamePlayCtr::CheckQueue() {
    const Bubble* waiting = _waitingBubble.Get();
    switch (ShooterQueue::Next(waiting != nullptr, waiting && waiting->isMoving,
                               _loadedBubble.Get() != nullptr)) {
        case ShooterQueue::Step::MakeWaiting:
            CreatWaiteBubble();
            break;
        case ShooterQueue::Step::LoadWaiting:
            LoadBubbleBullet([this] {
                SetCurrentShootStatus(ShootStatus::Idle);
                UpdateBulletBubbles(false);
            });
            break;
        case ShooterQueue::Step::Ready:
            SetCurrentShootStatus(ShootStatus::Idle);
            break;
        case ShooterQueue::Step::Wait:
            break;
    }
}

// A waiting bubble stands for the shot after the loaded one, so with fewer than 2 shots left none
// is made and the status goes straight to Idle.
void GamePlayCtr::CreatWaiteBubble() {
    if (GlobalData::Instance().RemainBubbleShoot() < 2) {
        SetCurrentShootStatus(ShootStatus::Idle);
        return;
    }
    // The colour may be answered after this call has returned, and CheckQueue can come here again
    // before that. The flag keeps a second request from starting; it falls when done runs.
    if (queue_.isCreatingWaiter) return;
    queue_.isCreatingWaiter = true;
    ShowVisualBubble([this] { CreateBubbleBullet(0, [this] { queue_.isCreatingWaiter = false; }); });
}

// An id other than 0 fixes what is made; 0 leaves the choice to the board's answer. The turret
// status is CreateEnd while the new bubble grows and Idle afterwards.
void GamePlayCtr::CreateBubbleBullet(int id, std::function<void()> done) {
    IBubbleBoard* board = _bubbleBoard.Get();
    // At 1 shot left the loaded bubble is the last one. Clearing the slot ends the double
    // reference left by LoadBubbleBullet, and the turret must return to Idle here since no growth
    // will do it.
    if (GlobalData::Instance().RemainBubbleShoot() <= 1 || !board) {
        _waitingBubble = nullptr;
        SetCurrentTurretStatus(TurretStatus::Idle);
        if (done) done();
        return;
    }
    // An answer after a restart or a new level finds another generation and makes nothing.
    board->GetRandomColor(
        false, ForThisLevel(std::function<void(int)>([this, id, done = std::move(done)](int colour) {
            const int make = id != 0 ? id : colour;
            // Straight after a load this slot still names the loaded bubble, which does not count
            // as an occupied place. A different bubble does, and the answer then leaves it alone.
            Bubble* current = _waitingBubble.Get();
            if (make == -1) {
                _waitingBubble = nullptr;
            } else if (current && current != _loadedBubble.Get()) {
                platform::Log::Error("GamePlayCtr: a waiting bubble is already there; the answer makes none");
            } else {
                Bubble* b = BubbleFactory::CreateBubble(make, bubbleParent_.Get(), {}, {}, 0);
                if (b) {
                    b->transform().SetPosition(queue_.waitingPosition);
                    if (b->component)
                        b->component->SetBubbleColor(make, false, GameLayout::Ins().BubbleLayout7, true);
                    b->gameObject().SetTag("flyingbubble");
                    b->isMoving = false;
                    SetCurrentTurretStatus(TurretStatus::CreateEnd);
                    platform::Tween::Scale(b->transform(), kWaitingScale, kGrowTime)
                        .OnComplete(ForThisLevel(
                            std::function<void()>([this] { SetCurrentTurretStatus(TurretStatus::Idle); })));
                }
                _waitingBubble = b;
            }
            if (done) done();
        })));
}

void GamePlayCtr::LoadBubbleBullet(std::function<void()> done) {
    Bubble* waiting = _waitingBubble.Get();
    if (!waiting) return;
    SetCurrentTurretStatus(TurretStatus::Filling);
    // The bubble may still be growing to kWaitingScale, and that tween would work against the
    // scaling to full diameter below.
    platform::Tween::KillTweensOf(waiting->gameObject());
    // _waitingBubble keeps referring to it until the next waiting bubble is made.
    _loadedBubble = waiting;
    waiting->gameObject().SetActive(true);
    if (Bubble* ghost = _shootNullBubble.Get()) ghost->ID = waiting->ID;
    if (ArrowController* arrow = _shootArrow.Get()) {
        arrow->transform().SetPosition(queue_.loadedPosition);
        arrow->UpdateDotColor(waiting->ID);
    }
    if (platform::Collider2D* swap = swapBubbleArea.Get()) swap->SetEnabled(true);
    NewGuideShowHighLight();

    const GameSetting& setting = GameSetting::Ins();
    // The first load after the flag is set puts the bubble in place at once and only scales it,
    // with no scan before the next colour is asked for. Later loads move it along a bend and scan
    // first.
    if (queue_.isInitLoadBubble) {
        queue_.isInitLoadBubble = false;
        waiting->transform().SetPosition(queue_.loadedPosition);
        platform::Tween::Scale(waiting->transform(), GlobalData::Bubble_Diameter,
                               setting.BubbleChangeMoveSpeed);
        CreateBubbleBullet(0, std::move(done));
        return;
    }
    waiting->moveTo(queue_.loadedPosition, setting.BubbleChangeMoveSpeed, {setting.BubbleOffect, 1, 0});
    platform::Tween::Scale(waiting->transform(), GlobalData::Bubble_Diameter, setting.BubbleChangeMoveSpeed);
    ShowVisualBubble([this, done = std::move(done)]() mutable { CreateBubbleBullet(0, std::move(done)); });
}

void GamePlayCtr::UpdateBulletBubbles(bool isForce) {
    IBubbleBoard* board = _bubbleBoard.Get();
    const BubbleList* list = board ? board->getBubbleList() : nullptr;
    if (!list || list->empty()) return;
    // Each answer recolours the bubble it was asked for, if that one is still in its place.
    const auto ask = [&](platform::Ref<Bubble>& slot, bool isLoaded) {
        Bubble* b = slot.Get();
        if (!b || SomeoneInReachHas(b->ID)) return;
        board->GetRandomColor(
            isForce, ForThisLevel(std::function<void(int)>([this, &slot, asked = platform::Ref<Bubble>(b),
                                                            use = b->Generation(), isLoaded](int colour) {
                // The slot is the controller's own member, so it can still be read when the answer
                // comes. Pointer and generation must both match, since the same object may be in
                // another use by then. An answer of -1 changes nothing.
                Bubble* now = slot.Get();
                if (colour == -1 || !now || now != asked.Get() || now->Generation() != use) return;
                Recolour(*now, colour);
                if (!isLoaded) return;
                if (ArrowController* arrow = _shootArrow.Get()) arrow->UpdateDotColor(colour);
            })));
    };
    // While both slots name one bubble, it is asked for once, as the loaded one.
    if (Bubble* waiting = _waitingBubble.Get();
        waiting && waiting != _loadedBubble.Get() && IsRecolourable(*waiting))
        ask(_waitingBubble, false);
    const Bubble* prop = _propBubble.Get();
    if (Bubble* loaded = _loadedBubble.Get();
        loaded && !(prop && IsPropId(prop->ID)) && IsRecolourable(*loaded))
        ask(_loadedBubble, true);
}

// Firing a loaded bubble empties its slot, so that shot ends in Check and the queue has to be
// refilled. A prop shot or a cancelled aim can leave both bubbles in place; the status is then
// Idle at once while the colours are renewed.
void GamePlayCtr::ShootEnd() {
    if (_waitingBubble && _loadedBubble) {
        SetCurrentShootStatus(ShootStatus::Idle);
        ShowVisualBubble([this] { UpdateBulletBubbles(true); });
    } else {
        SetCurrentShootStatus(ShootStatus::Check);
    }
}

void GamePlayCtr::ChangeLaunchingPadToUniversal(Bubble* target) {
    if (!target) return;
    if (!target->isUniversalBubble())
        BubbleFactory::ChangeBubble(target, GlobalData::UniversalId, GameLayout::Ins().BubbleLayout7, true);
    ArrowController* arrow = _shootArrow.Get();
    if (!arrow) return;
    arrow->UpdateDotColor(DotId());
}

void GamePlayCtr::ChangeLaunchingPadToUniversal() {
    for (Bubble* b : {_loadedBubble.Get(), _waitingBubble.Get()}) {
        if (b && !b->isUniversalBubble())
            BubbleFactory::ChangeBubble(b, GlobalData::UniversalId, GameLayout::Ins().BubbleLayout7, true);
    }
}

// Runs next at once for the other strategies, without a board or without a scanner. Otherwise next
// waits for the scan, and does not run if the controller is gone by then.
void GamePlayCtr::ShowVisualBubble(std::function<void()> next) {
    // Only the forecast strategies look at what a shot can reach.
    const std::string& letter = DataManager::CommConfig().generatetype;
    IBubbleBoard* board = _bubbleBoard.Get();
    DetectorMachine* scanner = DetectorMachine::Instance.Get();
    if ((letter != "D" && letter != "E") || !board) {
        if (next) next();
        return;
    }
    if (!scanner) {
        platform::Log::Error("GamePlayCtr: no reachability scanner in the scene; nothing scanned");
        if (next) next();
        return;
    }
    board->AllVisualBubble.clear();
    scanner->RunOnce(
        {queue_.loadedPosition.x, queue_.loadedPosition.y, 0},
        [self = platform::Ref<GamePlayCtr>(this), next = std::move(next)](const std::vector<Bubble*>& found) {
            GamePlayCtr* ctr = self.Get();
            if (!ctr) return;
            if (IBubbleBoard* scanned = ctr->_bubbleBoard.Get())
                scanned->AllVisualBubble = OncePerCell(found);
            if (BubbleBoard* grid = ctr->_bubbleBoard.Grid()) grid->ShowVisableHightBubble(true);
            // Comes last, so that a colour asked for in next is chosen after the new list is
            // stored.
            if (next) next();
        });
}
