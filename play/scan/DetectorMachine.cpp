/*
 * Finds the bubbles and empty cells a shot can reach by casting a fan of rays and following their
 * bounces. RunOnce either deals the rays to the emitters, each of which traces one ray per Update
 * and reports to CollectEmitter, or lets PerFrameSweep turn a single ray that is traced on physics
 * steps. GetReflectList follows the ray in both cases. The results gather in allVisualList and
 * emptySitePositions, GetColliderBubble adds bubbles around the cells, and Answer hands the list
 * to the waiting callbacks. Requests made during a scan share its answer.
 */
#include "play/scan/DetectorMachine.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <unordered_set>

#include "board/IBubbleBoard.h"
#include "board/IGamePlayCtr.h"
#include "board/aim/AimTrace.h"
#include "board/bubble/Bubble.h"
#include "board/bubble/BubbleComparers.h"
#include "board/grid/GridModel.h"
#include "framework/core/DebugUtils.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace {

IBubbleBoard* CurrentBoard() {
    IGamePlayCtr* ctr = IGamePlayCtr::Current();
    return ctr ? ctr->_bubbleBoard.Get() : nullptr;
}

int LowestColumn() {
    const IGamePlayCtr* ctr = IGamePlayCtr::Current();
    return ctr ? static_cast<int>(ctr->GetLowestColumn()) : 0;
}

template <class T>
bool Contains(const std::vector<T>& list, const T& value) {
    return std::ranges::find(list, value) != list.end();
}

platform::Vec2 Centre(const Bubble& bubble) {
    const platform::Vec3 p =
        bubble.mCatchTransform ? bubble.mCatchTransform->position() : bubble.transform().position();
    return {p.x, p.y};
}

}  // namespace

std::vector<Bubble*> OncePerCell(const std::vector<Bubble*>& bubbles) {
    // Equality is that of the comparer, not of the pointers; of equal bubbles the first stays, and
    // the order is kept.
    std::unordered_set<Bubble*, BubbleObjEqualityByListValue, BubbleObjEqualityByListValue> seen;
    std::vector<Bubble*> out;
    for (Bubble* b : bubbles) {
        if (b && seen.insert(b).second) out.push_back(b);
    }
    return out;
}

void RayEmitterRoutine::StartEmitter(Finish finish) {
    finish_ = std::move(finish);
    // The rays must be queued by now, since their number is taken here. Nothing is traced yet; the
    // work starts with the next Update.
    NeedEmitterCount = static_cast<int>(rayDatasLst.size());
    completeCount = 0;
    isStartEmitter = true;
}

void RayEmitterRoutine::Update() {
    if (!isStartEmitter) return;
    // Set again only when this call traces a ray. The Update after the last ray, or the first one
    // when there are no rays, goes on to the report, so an emitter reports once per start.
    isStartEmitter = false;
    DetectorMachine* scanner = machine.Get();
    if (!scanner) return;
    if (NeedEmitterCount > 0 && !rayDatasLst.empty()) {
        const RayData ray = rayDatasLst.front();
        GridCell cell = scanner->tmpDefine;
        scanner->GetReflectList(ray.originalPostion, ray.direction, ray.maxDis, ray.time, hitBubble, cell);
        if (cell != scanner->tmpDefine && !Contains(emptySitePositions, cell))
            emptySitePositions.push_back(cell);
        // A gone token is ruled out first, as two gone tokens compare equal. lastBubble spares the
        // search when successive rays hit the same bubble.
        if (!hitBubble.IsNone() && !(hitBubble == lastBubble) && !Contains(completeList, hitBubble)) {
            completeList.push_back(hitBubble);
            lastBubble = hitBubble;
        }
        ++completeCount;
        rayDatasLst.pop_front();
        isStartEmitter = true;
        return;
    }
    for (const BubbleToken& b : scanner->GetColliderBubble(emptySitePositions)) completeList.push_back(b);
    // The lists are emptied for the next scan even when the report starts one.
    const std::vector<BubbleToken> bubbles = std::exchange(completeList, {});
    const std::vector<GridCell> cells = std::exchange(emptySitePositions, {});
    if (finish_) finish_(bubbles, cells);
}

void DetectorMachine::Awake() {
    Instance = this;
    for (int i = 0; i < RoutineCount; ++i) {
        auto* emitter = gameObject().AddComponent<RayEmitterRoutine>();
        emitter->Init(this);
        emitterRoutineList.push_back(emitter);
    }
    if (!leftWallCollider || !RightWallCollider) MakeWalls();
    SetWalls(false);
    platform::PhysicsWorld::Current().AddStepListener(*this, [this] {
        if (isOn) TracePerFrame();
    });
}

void DetectorMachine::OnDestroy() {
    // Another scanner may have taken the place since.
    if (Instance.Is(this)) Instance = nullptr;
}

void DetectorMachine::MakeWalls() {
    // Inner faces on the lines the aim line bounces off, tall enough for any board; they go with the
    // scanner.
    constexpr float kWidth = 1;
    constexpr float kHeight = 40;
    const AimSettings aim;
    const auto wall = [&](const char* name, float innerX, float outward) {
        platform::SceneObject* object = platform::SceneObject::Create(name, &gameObject());
        // The rays are cast at the bubble layer alone, so a wall outside it would not be hit.
        object->SetLayer(kBubbleLayer);
        // With an inner face at 3 and outward 1, the centre lies at 3.5 and the box spans 3 to 4.
        object->transform().SetPosition({innerX + outward * kWidth / 2, 0, 0});
        return object->AddComponent<platform::BoxCollider2D>(platform::Vec2{kWidth, kHeight});
    };
    if (!leftWallCollider) leftWallCollider = wall("DetectorLeftWall", aim.leftWall, -1);
    if (!RightWallCollider) RightWallCollider = wall("DetectorRightWall", aim.rightWall, 1);
}

void DetectorMachine::SetWalls(bool on) {
    if (auto* left = leftWallCollider.Get()) left->SetEnabled(on);
    if (auto* right = RightWallCollider.Get()) right->SetEnabled(on);
}

void DetectorMachine::RunOnce(platform::Vec3 origin, FinishCallback callback) {
    if (IsStart_) {
        // The origin of a late request is not used: it gets the answer of the scan under way.
        callbacks_.push_back(std::move(callback));
        return;
    }
    IsStart_ = true;
    allVisualList.clear();
    refList.clear();
    emptySitePositions.clear();
    origin_ = origin;
    callbacks_.assign(1, std::move(callback));
    if (!isSyc) {
        Angle = minAngle;
        StartRoutine(PerFrameSweep());
        return;
    }
    const std::vector<float> angles = SweepAngles(minAngle, maxAngle, Graininess);
    for (size_t i = 0; i < angles.size(); ++i) {
        const float radians = angles[i] * std::numbers::pi_v<float> / 180.0f;
        const RayData ray{{origin.x, origin.y},
                          {std::cos(radians), std::sin(radians)},
                          static_cast<float>(maxDistance),
                          reflectTime};
        // Dealt in turn to keep the queues even: with 4 emitters, rays 0, 4 and 8 would go to the
        // first.
        routineIndex = static_cast<int>(i % emitterRoutineList.size());
        emitterRoutineList[static_cast<size_t>(routineIndex)]->AddTask(ray);
    }
    for (RayEmitterRoutine* emitter : emitterRoutineList) {
        emitter->StartEmitter(
            [self = platform::Ref<DetectorMachine>(this)](const auto& bubbles, const auto& cells) {
                if (self) self->CollectEmitter(bubbles, cells);
            });
    }
    // No report can have come in yet, as StartEmitter traces nothing itself.
    completeIndex = 0;
    SetWalls(true);
    startedAt_ = std::chrono::steady_clock::now();
    DebugUtils::Log("DetectorMachine", std::string("scan started"), "white");
}

void DetectorMachine::CollectEmitter(const std::vector<BubbleToken>& bubbles,
                                     const std::vector<GridCell>& cells) {
    ++completeIndex;
    // An emitter drops only its own repeats, so cells found by two emitters are filtered here.
    // Cells at rowBound or above it are left out; bubbles are taken over as they come, repeats
    // included.
    const int rowBound = LowestRowsBound(LowestColumn(), 9);
    for (const GridCell cell : cells) {
        if (cell.y < rowBound && !Contains(emptySitePositions, cell)) emptySitePositions.push_back(cell);
    }
    allVisualList.insert(allVisualList.end(), bubbles.begin(), bubbles.end());
    // Reports are counted, not rays, so an emitter without rays has to report as well or the scan
    // would not end.
    if (completeIndex < RoutineCount) return;
    SetWalls(false);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - startedAt_;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", took.count());
    DebugUtils::Log("DetectorMachine", std::string("scan took ") + seconds + " s", "white");
    Answer();
}

platform::Routine DetectorMachine::PerFrameSweep() {
    while (Angle <= maxAngle) {
        // The physics step listener traces direction_ while isOn is set; this routine casts
        // nothing itself.
        isOn = true;
        Angle += Graininess;
        const float radians = Angle * std::numbers::pi_v<float> / 180.0f;
        direction_ = {std::cos(radians), std::sin(radians)};
        co_await platform::NextFrame{};
        isOn = false;
    }
    const std::vector<BubbleToken> around = GetColliderBubble(emptySitePositions);
    allVisualList.insert(allVisualList.end(), around.begin(), around.end());
    Answer();
}

void DetectorMachine::TracePerFrame() {
    // Cleared first, because GetReflectList leaves it as it is when the ray meets no bubble.
    curBubble = BubbleToken();
    reflectPointList = GetReflectList({origin_.x, origin_.y}, direction_, static_cast<float>(maxDistance),
                                      reflectTime, curBubble, tmpPosition);
    if (tmpPosition != tmpDefine && !Contains(emptySitePositions, tmpPosition))
        emptySitePositions.push_back(tmpPosition);
    if (!curBubble.IsNone() && !(curBubble == lastBubble) && !Contains(allVisualList, curBubble)) {
        allVisualList.push_back(curBubble);
        lastBubble = curBubble;
    }
}

void DetectorMachine::Answer() {
    std::vector<Bubble*> found;
    for (const BubbleToken& token : allVisualList) {
        if (Bubble* b = token.Get()) found.push_back(b);
    }
    // Idle before answering, so that an answer may start the next scan.
    IsStart_ = false;
    // The list is taken out first: a callback that starts a scan replaces callbacks_, which would
    // upset a loop over it.
    for (const FinishCallback& cb : std::exchange(callbacks_, {})) {
        if (cb) cb(found);
    }
}

std::vector<platform::Vec2> DetectorMachine::GetReflectList(platform::Vec2 start, platform::Vec2 direction,
                                                            float budget, int segments, BubbleToken& hit,
                                                            GridCell& cell) {
    refList.clear();
    platform::PhysicsWorld& world = platform::PhysicsWorld::Current();
    while (segments > 0 && budget > 0) {
        const platform::RaycastHit2D ray =
            world.Raycast(start, direction, budget, platform::LayerBit(kBubbleLayer));
        // A ray that meets nothing within the budget has no path at all, and hit and cell keep
        // what the caller put in.
        if (!ray) {
            refList.clear();
            break;
        }
        const platform::Vec2 p = ray.point;
        refList.push_back(p);
        const float d = (p - start).Length();
        --segments;
        budget -= d;
        // The next ray begins a little short of the surface, so that it does not start on or
        // inside the wall. The budget still pays the full length: a wall 4 units off takes a
        // budget of 10 down to 6 and moves the start by 3.8.
        start = start + direction * (0.95f * d);
        direction = Reflect(direction, ray.normal);
        Bubble* bubble = ray.collider->gameObject().GetComponent<Bubble>();
        if (!bubble) continue;  // a side wall
        // A bubble marked to kill stops the ray but counts as no hit, and no cell next to it is
        // offered.
        if (bubble->markedToKill) {
            hit = BubbleToken();
            break;
        }
        hit = BubbleToken(bubble);
        // Tells the callers to add no cell, should no landing side be found or no board be there.
        cell = tmpDefine;
        if (const auto side = LandingSide(p, Centre(*bubble))) {
            if (IBubbleBoard* board = CurrentBoard()) board->GetBubbleBySite(bubble, *side, cell);
        }
        break;
    }
    return refList;
}

std::vector<BubbleToken> DetectorMachine::GetColliderBubble(const std::vector<GridCell>& cells) const {
    std::vector<BubbleToken> out;
    IBubbleBoard* board = CurrentBoard();
    if (!board) return out;
    for (const GridCell cell : cells) {
        for (int side = 0; side < 6; ++side) {
            GridCell at = kNoCell;
            Bubble* b = board->GetBubbleBySite(cell.x, cell.y, static_cast<BubbleSiteType>(side), at);
            // Bubbles already in allVisualList are skipped, but one that touches two of the cells
            // is returned twice.
            if (b && !Contains(allVisualList, BubbleToken(b))) out.emplace_back(b);
        }
    }
    return out;
}
