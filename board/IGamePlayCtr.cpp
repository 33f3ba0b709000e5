/*
 * Tracks the living controllers, tells listeners about shot and turret status changes, and
 * collects the bubbles a shot pops or drops. The constructor and destructor alone maintain the
 * list behind Current, so a controller needs no separate registration.
 */
#include "board/IGamePlayCtr.h"

#include <algorithm>
#include <utility>

#include "board/IBubbleBoard.h"
#include "framework/core/ListEx.h"

namespace {

std::vector<IGamePlayCtr*>& Alive() {
    static std::vector<IGamePlayCtr*> alive;
    return alive;
}

}  // namespace

IGamePlayCtr* IGamePlayCtr::Current() {
    // The list keeps construction order, so when the front controller is destroyed the next oldest
    // one becomes current.
    return Alive().empty() ? nullptr : Alive().front();
}

IGamePlayCtr::IGamePlayCtr() {
    Alive().push_back(this);
}

IGamePlayCtr::~IGamePlayCtr() {
    std::erase(Alive(), this);
}

void IGamePlayCtr::SetCurrentShootStatus(ShootStatus status) {
    if (status == currentShootStatus_) return;
    // Stored before the listeners run, so one that reads the status sees the new value, and one
    // that sets the same status again stops at the test above.
    currentShootStatus_ = status;
    OnChangeShootStatus.Invoke(status);
}

void IGamePlayCtr::SetCurrentTurretStatus(TurretStatus status) {
    if (status == currentTurretStatus_) return;
    currentTurretStatus_ = status;
    OnChangeTurretStatus.Invoke(status);
}

int IGamePlayCtr::AddChangeShootStatusEvent(const platform::Living& owner,
                                            std::function<void(ShootStatus)> listener) {
    return OnChangeShootStatus.AddListener(owner, std::move(listener));
}

int IGamePlayCtr::AddChangeTurretStatusEvent(const platform::Living& owner,
                                             std::function<void(TurretStatus)> listener) {
    return OnChangeTurretStatus.AddListener(owner, std::move(listener));
}

void IGamePlayCtr::AddBubbleToKillList(Bubble* b) {
    // The first list wins: a bubble already due to drop is not moved to the kill list, so these
    // two methods never enter it twice.
    if (!b || ListEx::CustomContains(KillList, b) || ListEx::CustomContains(DropList, b)) return;
    KillList.push_back(b);
}

void IGamePlayCtr::AddBubbleToDropList(Bubble* b) {
    if (!b || ListEx::CustomContains(KillList, b) || ListEx::CustomContains(DropList, b)) return;
    DropList.push_back(b);
}

float IGamePlayCtr::GetLowestColumn() const {
    const IBubbleBoard* board = _bubbleBoard.Get();
    return board ? static_cast<float>(std::min(0, board->lowestBubbleY)) : 0.0f;
}
