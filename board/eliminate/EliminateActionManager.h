#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "board/EliminateType.h"
#include "board/eliminate/EliminateAction.h"
#include "framework/core/Singleton.h"
#include "platform/scene/Ref.h"

class Bubble;
class BubbleBoard;

// The registry of the elimination actions of the shot being resolved. The board starts a fresh one
// per shot, registers what the shot sets off and runs it; once every registered action of every
// type is over, the all-over callbacks run once (the board drops what is cut off and the prop
// charges of the drop are tested) and the registry empties. The level controller waits for an empty
// registry before it refills the shooter. Main thread only.
class EliminateActionManager : public Singleton<EliminateActionManager> {
  public:
    using BubbleList = std::vector<Bubble*>;
    using ActionPtr = std::shared_ptr<EliminateActionBase>;

    platform::Ref<BubbleBoard> bubbleBoard;
    BubbleList planeTempList;  // the targets already claimed by this shot's planes

    // At the start of every shot's resolution: forget the last shot, arm the drop at the end.
    void StartEliminate(BubbleBoard* board);
    // A mirror action for Mirror, a generic one otherwise; the candidates are the list or none.
    ActionPtr TriggerEliminate(EliminateType type, const BubbleList* candidates, Bubble* shootBubble,
                               Bubble* ownBubble);
    // One plane strike on the target: its first ring that a bomb would take, then the target.
    ActionPtr TriggerPlaneEliminate(EliminateType type, Bubble* target);
    // Registers a spider action; its finish calls `callback` when given a value.
    void TriggerSpiderEliminate(EliminateType type, Bubble* target, std::function<void()> callback);
    // Any action registered.
    bool IsEniminate() const { return !processMap.empty(); }
    // Starts every registered action, types in registration order.
    void ExcuteAllEliminate();
    // Starts the action when it is registered under the type (a plane copy reached its target).
    void ExcuteOneEliminate(EliminateType type, const ActionPtr& action);
    // Called by each action that ends.
    void CheckAllEliminateState(EliminateActionBase& ended);
    void AddPlaneBubbles(const BubbleList& bubbles);
    // Removes the bubbles another plane of this shot claimed.
    void PlaneFilter(BubbleList& bubbles) const;
    const std::vector<ActionPtr>* GetEliminateList(EliminateType type) const;
    void Add(EliminateType type, ActionPtr action);
    void AddAllEliminateEndCallBack(std::function<void()> callback);
    void RegisterAciontFinishCallback(std::function<void()> callback) {
        AddAllEliminateEndCallBack(std::move(callback));
    }
    void RemoveAllEliminaitEndCallBack() { allEliminateEndCallBack.clear(); }
    void Clear();
    // The number of types with registered actions.
    std::size_t MapCount() const { return processMap.size(); }

  private:
    void Start(const ActionPtr& action);

    // Types in the order first added, each with its actions in registration order.
    std::vector<std::pair<EliminateType, std::vector<ActionPtr>>> processMap;
    std::vector<std::function<void()>> allEliminateEndCallBack;
};
