#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <vector>

#include "board/GridCell.h"
#include "platform/core/Vec.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "play/scan/BubbleToken.h"
#include "play/scan/ReachSweep.h"

class Bubble;
class DetectorMachine;

// Each bubble of `bubbles` once, by cell (the first of a cell is kept), in order.
std::vector<Bubble*> OncePerCell(const std::vector<Bubble*>& bubbles);

namespace platform {
class BoxCollider2D;
}

// One of the scanner's emitters: casts the rays queued on it, one per frame, then reports the
// bubbles hit (and those around its landing cells) and the landing cells found.
class RayEmitterRoutine : public platform::Component {
  public:
    using Finish =
        std::function<void(const std::vector<BubbleToken>& bubbles, const std::vector<GridCell>& cells)>;

    platform::Ref<DetectorMachine> machine;
    std::deque<RayData> rayDatasLst;
    int NeedEmitterCount = 0;  // rays queued when started
    int completeCount = 0;     // rays cast
    bool isStartEmitter = false;
    std::vector<BubbleToken> completeList;
    std::vector<GridCell> emptySitePositions;
    // The bubble of the last ray and the last one recorded; both carry over to the next scan.
    BubbleToken hitBubble;
    BubbleToken lastBubble;

    void AddTask(const RayData& ray) { rayDatasLst.push_back(ray); }
    void StartEmitter(Finish finish);
    void Init(DetectorMachine* scanner) { machine = scanner; }

  protected:
    void Update() override;

  private:
    Finish finish_;
};

// The reachability scanner of the level scene: from the launcher it casts a fan of rays upwards,
// each allowed one bounce off a side wall, and collects the bubbles a shot could hit and the empty
// cells it could land in. The rays are spread over 20 emitters, at most one per emitter and frame,
// so a scan takes about eleven frames. Main thread only.
class DetectorMachine : public platform::Component {
  public:
    using FinishCallback = std::function<void(const std::vector<Bubble*>& bubbles)>;

    // The scanner of the scene.
    static inline platform::Ref<DetectorMachine> Instance;

    static constexpr float minAngle = 12;
    static constexpr float maxAngle = 160;
    static constexpr float Graininess = 0.8f;
    static constexpr int reflectTime = 2;
    static constexpr int RoutineCount = 20;
    static constexpr int kBubbleLayer = 8;  // the engine layer "Bubble"

    // Scene settings. Without wall colliders of its own the scanner stands two on the aim line's
    // bounce lines when it is first activated. isSyc false sweeps one angle per frame instead,
    // tracing in every physics step of that frame, without the walls.
    bool isSyc = true;
    int maxDistance = 20;
    GridCell tmpDefine = kNoCell;  // the value meaning no cell
    // The cell slot the per-frame sweep's rays share; no cell at first, not (0, 0), which a first ray
    // that met nothing would list.
    GridCell tmpPosition = kNoCell;
    platform::Ref<platform::BoxCollider2D> leftWallCollider;
    platform::Ref<platform::BoxCollider2D> RightWallCollider;

    // Starts a scan from `origin`; `callback` gets every bubble found (a bubble may come more than
    // once). A request while a scan runs is answered with that scan's result when it ends.
    void RunOnce(platform::Vec3 origin, FinishCallback callback);
    bool IsStart() const { return IsStart_; }
    // The landing cells of the last scan, in the order found.
    const std::vector<GridCell>& EmptySitePositions() const { return emptySitePositions; }

    // One ray from `start`: the hit points of its segments (none when it meets nothing). A bubble
    // met ends it: `hit` becomes that bubble (none when it is about to leave the board) and `cell`
    // the cell a shot would land in, or tmpDefine.
    std::vector<platform::Vec2> GetReflectList(platform::Vec2 start, platform::Vec2 direction, float budget,
                                               int segments, BubbleToken& hit, GridCell& cell);
    // The bubbles next to the cells, leaving out those already found in this scan.
    std::vector<BubbleToken> GetColliderBubble(const std::vector<GridCell>& cells) const;
    const std::vector<RayEmitterRoutine*>& Emitters() const { return emitterRoutineList; }
    // A scan keeps nothing that outlives it; there is nothing to clear.
    void Clear() {}

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    platform::Routine PerFrameSweep();
    void TracePerFrame();
    void Answer();
    void CollectEmitter(const std::vector<BubbleToken>& bubbles, const std::vector<GridCell>& cells);
    void SetWalls(bool on);
    void MakeWalls();

    bool IsStart_ = false;
    platform::Vec3 origin_{};
    int completeIndex = 0;
    std::vector<FinishCallback> callbacks_;  // the request and those that came while it ran
    std::vector<GridCell> emptySitePositions;
    std::vector<BubbleToken> allVisualList;
    std::vector<RayEmitterRoutine*> emitterRoutineList;
    int routineIndex = 0;  // the emitter the spread sweep's last ray was queued on
    std::vector<platform::Vec2> refList;
    std::chrono::steady_clock::time_point startedAt_;
    // The per-frame sweep.
    float Angle = 0;
    platform::Vec2 direction_{};
    bool isOn = false;
    BubbleToken curBubble;  // the bubble of the last ray
    BubbleToken lastBubble;
    std::vector<platform::Vec2> reflectPointList;  // the hit points of the last ray
};
