#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/EliminateType.h"
#include "platform/core/Vec.h"
#include "platform/scene/Ref.h"

class Bubble;
class BubbleBoard;
class BubbleComponent;

// One special bubble's own removal of other bubbles, set off by a shot: lightning strikes, the
// puffer fish's swim, the mirror, a paper-plane strike. Actions are shared: the manager's registry
// holds them, and an action keeps itself alive while its own work runs.
class IEliminateAction {
  public:
    virtual ~IEliminateAction() = default;
    // Carries the action out; `finish` (may be empty) is told when it is done.
    virtual void UpdateProcess(std::function<void(std::any)> finish) = 0;
    virtual void Clear() = 0;
};

class EliminateActionBase : public IEliminateAction,
                            public std::enable_shared_from_this<EliminateActionBase> {
  public:
    using BubbleList = std::vector<Bubble*>;
    using EndCallback = std::function<void(EliminateActionBase&)>;

    std::string name;
    EliminateType eliminateType = EliminateType::None;
    BubbleList eliminateList;  // the candidates chosen by whoever set the action off
    BubbleList killList;       // those this action took off the board
    platform::Ref<BubbleBoard> bubbleBoard;
    platform::Ref<Bubble> ownBubble;    // the special bubble that owns the action
    platform::Ref<Bubble> shootBubble;  // the shot that set it off

    bool IsEliminateEnd() const { return isEliminateEnd; }
    // Writing true calls every end callback, in order, with the action.
    void SetEliminateEnd(bool end);
    // The candidates become the list, or none.
    void Init(const BubbleList* list);
    // One callback per key: a second add under the same key changes nothing.
    void AddEndCallBack(const void* key, EndCallback callback);
    void RemoveAllCallBack() { eliminateEndCallbacks.clear(); }
    void AddBubbleToKillList(Bubble* bubble);
    // Off the board's list, out of its neighbours' links, and popped on the board at offset 0 with
    // the action's type (typed) or none.
    void KillBubble(Bubble* bubble, bool typed);
    void KillBubble(Bubble* bubble, std::function<void(Bubble*)> callback);

    // Marks the action over on the next frame, unless it is over by then.
    void EndNextFrame();

    void UpdateProcess(std::function<void(std::any)> /*finish*/) override {}
    void Clear() override;

  protected:
    // Candidates without a cover left and not yet popping leave the board for the kill list; the
    // plane makes its target their pop-delay root.
    void TakeUncoveredCandidates(Bubble* root = nullptr);
    // Out of the board's list and out of its neighbours' links.
    void TakeOffBoard(Bubble& bubble);
    // Links the kill list among itself for the pop-delay distances.
    void LinkKillList();
    void StartKill(Bubble* bubble, float offset, EliminateType type, std::function<void(Bubble*)> callback);

  private:
    struct End {
        const void* key;
        EndCallback callback;
    };
    bool isEliminateEnd = false;
    std::vector<End> eliminateEndCallbacks;
};

// Lightning and puffer fish (and the generic type, which nothing sets off).
class EliminateAction : public EliminateActionBase {
  public:
    // The own bubble's kind when it matches the type (lightning for Flash, fish for AirFish).
    BubbleComponent* ownBubbleCom = nullptr;

    void UpdateProcess(std::function<void(std::any)> finish) override;
    void Clear() override;

  private:
    void ExceteCoversDestroy(const BubbleList& bubbles);
};

// The mirror swallows the shot and pops.
class MirrorEliminateAction : public EliminateActionBase {
  public:
    void UpdateProcess(std::function<void(std::any)> finish) override;
};

// One paper-plane strike: its target and the target's first ring.
class PlaneEliminateAction : public EliminateActionBase {
  public:
    platform::Ref<Bubble> targetBubble;

    void UpdateProcess(std::function<void(std::any)> finish) override;
    void Clear() override;
};

// Declared with the others; nothing sets it off, and its process does nothing.
class SpiderEliminateAction : public EliminateActionBase {
  public:
    platform::Ref<Bubble> targetBubble;
    std::function<void(std::any)> finishCallBack;

    void Clear() override;
};

// A spider's target and where it sits; nothing uses it yet.
struct SpiderSiteData {
    platform::Ref<Bubble> bubble;
    platform::Vec2 sitePos;
};
