/*
 * Collects the actions that a shot sets off and finds the moment when all of them are over.
 * Triggering builds an action, hands it the current board and files it under its type; executing
 * attaches the end check and passes the action to the board. Each end then tests the whole
 * registry, and the last one runs the all-over callbacks and clears everything. StartEliminate has
 * to come first for a shot, since it sets the board that new actions receive and wipes what was
 * registered before.
 */
#include "board/eliminate/EliminateActionManager.h"

#include <algorithm>
#include <string>

#include "board/GlobalData.h"
#include "board/IGamePlayCtr.h"
#include "board/bubble/Bubble.h"
#include "board/grid/BubbleBoard.h"
#include "board/kinds/BenifcAirDrumFishBubble.h"
#include "board/kinds/BenificFlashBubble.h"
#include "framework/core/DebugUtils.h"

namespace {

// The key of the manager's end check among an action's end callbacks.
const char kEndCheckKey = 0;

// A null owner or a kind that does not fit the type gives null, and the action then pops its kills
// at offset 0.
BubbleComponent* MatchingKind(EliminateType type, Bubble* own) {
    BubbleComponent* kind = own ? own->component.get() : nullptr;
    if (type == EliminateType::Flash && dynamic_cast<BenificFlashBubble*>(kind)) return kind;
    if (type == EliminateType::AirFish && dynamic_cast<BenifcAirDrumFishBubble*>(kind)) return kind;
    return nullptr;
}

}  // namespace

void EliminateActionManager::StartEliminate(BubbleBoard* board) {
    bubbleBoard = board;
    // Clearing also empties the all-over callbacks, so it has to come before the drop callback is
    // added.
    Clear();
    AddAllEliminateEndCallBack([board = platform::Ref<BubbleBoard>(board)] {
        DebugUtils::Log("Tip", std::string("****** Elimate Over !!!**********"));
        if (board) board->DropClear();
        const IGamePlayCtr* play = IGamePlayCtr::Current();
        GlobalData::CheckPropDrop(play ? static_cast<int>(play->DropList.size()) : 0);
    });
}

// The action is only registered here; it does nothing until one of the execute methods starts it.
// Null candidates become an empty list.
EliminateActionManager::ActionPtr EliminateActionManager::TriggerEliminate(EliminateType type,
                                                                           const BubbleList* candidates,
                                                                           Bubble* shootBubble,
                                                                           Bubble* ownBubble) {
    ActionPtr action;
    if (type == EliminateType::Mirror) {
        action = std::make_shared<MirrorEliminateAction>();
    } else {
        auto generic = std::make_shared<EliminateAction>();
        generic->ownBubbleCom = MatchingKind(type, ownBubble);
        action = generic;
    }
    action->eliminateType = type;
    action->Init(candidates);
    action->bubbleBoard = bubbleBoard;
    action->shootBubble = shootBubble;
    action->ownBubble = ownBubble;
    Add(type, action);
    return action;
}

EliminateActionManager::ActionPtr EliminateActionManager::TriggerPlaneEliminate(EliminateType type,
                                                                                Bubble* target) {
    // A null target still registers a strike. Its candidate list is empty, and it ends without
    // killing anything once it is run.
    auto plane = std::make_shared<PlaneEliminateAction>();
    plane->eliminateType = type;
    plane->bubbleBoard = bubbleBoard;
    plane->targetBubble = target;
    BubbleList candidates;
    if (target) {
        if (BubbleBoard* board = bubbleBoard.Get())
            board->GetBoomHigh(target, {target->Cell()}, 1, 0, false, &candidates);
        candidates.push_back(target);
    }
    plane->Init(&candidates);
    Add(type, plane);
    return plane;
}

void EliminateActionManager::TriggerSpiderEliminate(EliminateType type, Bubble* target,
                                                    std::function<void()> callback) {
    auto spider = std::make_shared<SpiderEliminateAction>();
    spider->eliminateType = type;
    spider->bubbleBoard = bubbleBoard;
    spider->targetBubble = target;
    // An empty value is taken as no result and does not reach the callback.
    spider->finishCallBack = [callback = std::move(callback)](const std::any& value) {
        if (value.has_value() && callback) callback();
    };
    Add(type, spider);
}

void EliminateActionManager::ExcuteAllEliminate() {
    // Running an action can register more, and the last end empties the registry, so the loop
    // walks a copy. Actions added meanwhile are not started by this pass.
    const auto registered = processMap;
    for (const auto& [type, actions] : registered) {
        for (const ActionPtr& action : actions) Start(action);
    }
}

// An action from an earlier shot is no longer in the registry once a new shot has cleared it, so a
// late arrival is ignored.
void EliminateActionManager::ExcuteOneEliminate(EliminateType type, const ActionPtr& action) {
    const auto* actions = GetEliminateList(type);
    if (!action || !actions || std::find(actions->begin(), actions->end(), action) == actions->end()) return;
    Start(action);
}

void EliminateActionManager::Start(const ActionPtr& action) {
    // The end check is attached before the board gets the action. A mirror action ends inside its
    // own process, and its end would otherwise go unnoticed.
    action->AddEndCallBack(&kEndCheckKey,
                           [this](EliminateActionBase& ended) { CheckAllEliminateState(ended); });
    if (BubbleBoard* board = bubbleBoard.Get()) board->CalculateBubbleEliminate(action.get());
}

void EliminateActionManager::CheckAllEliminateState(EliminateActionBase& /*ended*/) {
    // Every action of every type counts, plane strikes registered later included: the drop and the
    // refill of the shooter wait for all that the shot set off.
    const bool allOver = std::all_of(processMap.begin(), processMap.end(), [](const auto& entry) {
        return std::all_of(entry.second.begin(), entry.second.end(),
                           [](const ActionPtr& a) { return a->IsEliminateEnd(); });
    });
    // If the lightning is over but one plane strike is not, nothing happens yet; the plane's own
    // end brings the check back here.
    if (!allOver) return;
    const auto callbacks = allEliminateEndCallBack;
    for (const auto& callback : callbacks) callback();
    // Clearing comes last, so the registry still counts as busy while the callbacks run. An action
    // registered by one of them would be wiped here without being run to its end.
    Clear();
}

void EliminateActionManager::AddPlaneBubbles(const BubbleList& bubbles) {
    planeTempList.insert(planeTempList.end(), bubbles.begin(), bubbles.end());
}

// Bubbles are matched by pointer and never dereferenced, so null entries or repeated claims do no
// harm.
void EliminateActionManager::PlaneFilter(BubbleList& bubbles) const {
    std::erase_if(bubbles, [this](const Bubble* b) {
        return std::find(planeTempList.begin(), planeTempList.end(), b) != planeTempList.end();
    });
}

// The pointer leads into the registry itself. Adding a new type or clearing can invalidate it, so
// use it at once and do not keep it.
const std::vector<EliminateActionManager::ActionPtr>* EliminateActionManager::GetEliminateList(
    EliminateType type) const {
    const auto entry =
        std::find_if(processMap.begin(), processMap.end(), [type](const auto& e) { return e.first == type; });
    return entry == processMap.end() ? nullptr : &entry->second;
}

// The action must not be null, because starting, checking and clearing all dereference it without
// a test.
void EliminateActionManager::Add(EliminateType type, ActionPtr action) {
    const auto entry =
        std::find_if(processMap.begin(), processMap.end(), [type](const auto& e) { return e.first == type; });
    if (entry == processMap.end()) {
        processMap.push_back({type, {std::move(action)}});
    } else {
        entry->second.push_back(std::move(action));
    }
}

void EliminateActionManager::AddAllEliminateEndCallBack(std::function<void()> callback) {
    allEliminateEndCallBack.push_back(std::move(callback));
}

void EliminateActionManager::Clear() {
    // The registry is emptied before the actions are cleared, so it already reads as idle during
    // the loop, while the local copy keeps the actions alive.
    const auto registered = std::exchange(processMap, {});
    for (const auto& [type, actions] : registered) {
        for (const ActionPtr& action : actions) action->Clear();
    }
    allEliminateEndCallBack.clear();
    planeTempList.clear();
}
