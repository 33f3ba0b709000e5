/*
 * Carries out the removals that one special bubble sets off. Candidates in the eliminate list are
 * split by their cover count: uncovered ones leave the board for the kill list, covered ones only
 * have their cover routine started. The kill list is linked, the pops start as routines, and their
 * callbacks mark the action over. Marking it over calls the end callbacks, and these may clear the
 * action's lists and drop its owner's reference, so running code works on local copies and holds a
 * shared pointer to itself.
 */
#include "board/eliminate/EliminateAction.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "board/Fraction.h"
#include "board/GlobalData.h"
#include "board/IGamePlayCtr.h"
#include "board/bubble/Bubble.h"
#include "board/grid/BubbleBoard.h"
#include "board/kinds/BubbleComponent.h"
#include "framework/core/GlobalHandler.h"
#include "framework/core/ListEx.h"
#include "platform/routine/Routine.h"

namespace {

// The fish's action ends this long after its last kill.
constexpr float kFishEndSeconds = 0.1f;

// The weak pointer lets an action that nobody holds any more die during the wait. Checking the end
// flag afterwards keeps the end callbacks from running a second time.
platform::Routine AfterOneFrame(std::weak_ptr<EliminateActionBase> action) {
    co_await platform::NextFrame{};
    if (auto live = action.lock(); live && !live->IsEliminateEnd()) live->SetEliminateEnd(true);
}

}  // namespace

// The flag is stored before the callbacks run, because the manager's end check reads it from each
// registered action, this one included. Writing true again repeats the callbacks, so callers that
// can come late test the flag first.
void EliminateActionBase::SetEliminateEnd(bool end) {
    isEliminateEnd = end;
    if (!end) return;
    const auto keepAlive = shared_from_this();
    // A callback can reach Clear() on this action and empty the member list during the loop, so a
    // copy is walked.
    const std::vector<End> callbacks = eliminateEndCallbacks;
    for (const End& e : callbacks) e.callback(*this);
}

void EliminateActionBase::Init(const BubbleList* list) {
    eliminateList = list ? *list : BubbleList{};
}

// Keys are compared by address. The manager passes the address of one constant, so starting an
// action twice still leaves a single end check on it.
void EliminateActionBase::AddEndCallBack(const void* key, EndCallback callback) {
    const bool present = std::any_of(eliminateEndCallbacks.begin(), eliminateEndCallbacks.end(),
                                     [key](const End& e) { return e.key == key; });
    if (!present) eliminateEndCallbacks.push_back({key, std::move(callback)});
}

void EliminateActionBase::AddBubbleToKillList(Bubble* bubble) {
    if (bubble && !ListEx::CustomContains(killList, bubble)) killList.push_back(bubble);
}

void EliminateActionBase::KillBubble(Bubble* bubble, bool typed) {
    if (!bubble) return;
    TakeOffBoard(*bubble);
    StartKill(bubble, 0, typed ? eliminateType : EliminateType::None, nullptr);
}

void EliminateActionBase::KillBubble(Bubble* bubble, std::function<void(Bubble*)> callback) {
    if (!bubble) return;
    TakeOffBoard(*bubble);
    StartKill(bubble, 0, eliminateType, std::move(callback));
}

// Without a living board there is no list to update, but the bubble is still cut from its
// neighbours.
void EliminateActionBase::TakeOffBoard(Bubble& bubble) {
    if (BubbleBoard* board = bubbleBoard.Get(); board && board->_bubbleList) {
        std::erase(*board->_bubbleList, &bubble);
        board->BubbleListChanged();
    }
    bubble.DisconnectBubble(true);
}

// The end flag is left as it is. A pop that finishes later may still mark the action over, but the
// callbacks are gone by then, so nobody is told.
void EliminateActionBase::Clear() {
    eliminateEndCallbacks.clear();
    killList.clear();
    eliminateList.clear();
    bubbleBoard = nullptr;
    ownBubble = nullptr;
    shootBubble = nullptr;
}

// Taken bubbles stay in the candidate list too. An existing delay root is overwritten only when a
// root is passed in.
void EliminateActionBase::TakeUncoveredCandidates(Bubble* root) {
    for (Bubble* b : eliminateList) {
        if (!b || b->killNum > 0 || b->markedToKill) continue;
        TakeOffBoard(*b);
        if (root) b->rootDelay = root;
        AddBubbleToKillList(b);
    }
}

// Must follow the taking of all candidates, since taking a bubble off the board cuts its links.
void EliminateActionBase::LinkKillList() {
    BubbleBoard* board = bubbleBoard.Get();
    if (!board) return;
    for (Bubble* b : killList) board->SetBubbleLinks(*b, false, true, &killList);
}

// The board hosts the routine when there is one; otherwise the bubble hosts its own pop. The
// bubble must not be null.
void EliminateActionBase::StartKill(Bubble* bubble, float offset, EliminateType type,
                                    std::function<void(Bubble*)> callback) {
    BubbleBoard* board = bubbleBoard.Get();
    platform::Component& host = board ? static_cast<platform::Component&>(*board) : *bubble;
    host.StartRoutine(bubble->Kill(offset, type, std::move(callback)));
}

void EliminateActionBase::EndNextFrame() {
    if (BubbleBoard* board = bubbleBoard.Get()) {
        board->StartRoutine(AfterOneFrame(weak_from_this()));
    } else if (!IsEliminateEnd()) {
        SetEliminateEnd(true);
    }
}

void EliminateAction::UpdateProcess(std::function<void(std::any)> /*finish*/) {
    const auto keepAlive = shared_from_this();
    // Uncovered candidates are picked before the cover routines start. One with killNum 1
    // therefore counts as covered here and gets its cover routine, not a place on the kill list.
    TakeUncoveredCandidates();
    ExceteCoversDestroy(eliminateList);
    KillBubble(shootBubble.Get(), true);

    Bubble* own = ownBubble.Get();
    // With nothing to kill, the owner still pops unless it is already popping, and the action is
    // over at once.
    if (killList.empty()) {
        if (own && !own->isKilling) StartKill(own, 0, EliminateType::None, nullptr);
        SetEliminateEnd(true);
        return;
    }
    LinkKillList();
    // Scored before the kills start: a kill may end the action, and the end clears the lists.
    const bool propShot = bubbleBoard && bubbleBoard->isPropEliminate;
    // The list is not empty here, so the number passed is at least 0; five kills pass 4.
    const int score = Fraction::GetFraction(propShot ? KillWay::prop : KillWay::ordinary,
                                            static_cast<int>(killList.size()) - 1);
    const BubbleList kills = std::exchange(killList, {});
    // The count is shared by all the pop callbacks. With three kills and the owner not among them
    // it goes 3, 2, 1, and the third callback ends the action.
    auto awaited = std::make_shared<int>(static_cast<int>(
        std::count_if(kills.begin(), kills.end(), [own](const Bubble* b) { return b != own; })));

    const bool lightning = eliminateType == EliminateType::Flash;
    const bool fish = eliminateType == EliminateType::AirFish;
    if (lightning || fish) {
        if (lightning) KillBubble(own, false);
        std::weak_ptr<EliminateActionBase> self = weak_from_this();
        for (Bubble* b : kills) {
            // The pop may start only after its offset, so the collider is switched off now.
            b->SetCircleColliderEnable(false);
            const float offset = ownBubbleCom ? ownBubbleCom->GetEliminateDelayTime(*b) : 0;
            StartKill(b, offset, EliminateType::None, [self, awaited, fish](Bubble*) {
                auto action = self.lock();
                if (!action || action->IsEliminateEnd()) return;
                if (*awaited > 1) {
                    --*awaited;
                    return;
                }
                if (!fish) {
                    action->SetEliminateEnd(true);
                    return;
                }
                // The action may end or go away during this short wait, so both are tested again
                // when it is over.
                GlobalHandler::Instance().DelayTime(kFishEndSeconds, [self] {
                    if (auto late = self.lock(); late && !late->IsEliminateEnd()) late->SetEliminateEnd(true);
                });
            });
        }
    } else {
        SetEliminateEnd(true);
    }
    GlobalData::SetScore(score, false);
}

void EliminateAction::Clear() {
    // A raw pointer cannot tell when its bubble is gone, so it must not outlast the action's work.
    ownBubbleCom = nullptr;
    EliminateActionBase::Clear();
}

void EliminateAction::ExceteCoversDestroy(const BubbleList& bubbles) {
    IGamePlayCtr* play = IGamePlayCtr::Current();
    const ShootType shot = play ? play->CurrentShootType() : ShootType::Ordinary;
    const bool colourShot = shot == ShootType::Ordinary || shot == ShootType::Universal;
    float offset = 0;
    for (Bubble* b : bubbles) {
        if (!b || b->killNum <= 0) continue;
        const Bubble* root = b->rootDelay.Get();
        if (b->IsParticipateWait && root && colourShot) {
            // The distance is columns plus rows: a bubble at (3, 2) with its root at (5, 1) gets 2
            // + 1 = 3.
            offset = static_cast<float>(std::abs(b->_positionX - root->_positionX) +
                                        std::abs(b->_positionY - root->_positionY));
        }
        b->StartRoutine(b->SycFishCoverProcess(offset));
    }
}

// Candidates are ignored, and the action is over as soon as both pops have started, without
// waiting for them.
void MirrorEliminateAction::UpdateProcess(std::function<void(std::any)> /*finish*/) {
    const auto keepAlive = shared_from_this();
    KillBubble(shootBubble.Get(), true);
    KillBubble(ownBubble.Get(), false);
    SetEliminateEnd(true);
}

void PlaneEliminateAction::UpdateProcess(std::function<void(std::any)> /*finish*/) {
    const auto keepAlive = shared_from_this();
    Bubble* target = targetBubble.Get();
    // A target that is gone or already popping cancels the whole strike: the ring is spared as
    // well, and the empty kill list leads to an end on the next frame.
    if (!target || target->isKilling) eliminateList.clear();
    TakeUncoveredCandidates(target);
    if (IGamePlayCtr* play = IGamePlayCtr::Current()) play->ExceteCoversDestroy(eliminateList);
    if (killList.empty()) {
        EndNextFrame();
        return;
    }
    LinkKillList();
    std::weak_ptr<EliminateActionBase> self = weak_from_this();
    const BubbleList kills = killList;
    for (Bubble* b : kills) {
        KillBubble(b, [self](Bubble*) {
            // The first pop to finish brings the end on; later ones find the action over and
            // change nothing.
            if (auto action = self.lock()) action->EndNextFrame();
        });
    }
}

void PlaneEliminateAction::Clear() {
    EliminateActionBase::Clear();
    targetBubble = nullptr;
}

void SpiderEliminateAction::Clear() {
    EliminateActionBase::Clear();
    targetBubble = nullptr;
    finishCallBack = nullptr;
}
