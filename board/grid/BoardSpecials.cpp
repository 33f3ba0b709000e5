// What the special bubbles next to a shot, or in its group, will do: each prepares its kind's
// parameter or an elimination action.
#include "board/grid/BubbleBoard.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "board/GameSetting.h"
#include "board/GlobalData.h"
#include "board/IGamePlayCtr.h"
#include "board/bubble/Bubble.h"
#include "board/bubble/BubbleComparers.h"
#include "board/eliminate/EliminateActionManager.h"
#include "board/kinds/BenificDeyBubble.h"
#include "framework/core/DebugUtils.h"
#include "framework/core/ListEx.h"
#include "platform/loop/Engine.h"
#include "platform/scene/Transform.h"

namespace {

// Any other answer, the starting 0 included, sends the fish right.
constexpr int kLeft = 1;

// Every bubble a special prepares is measured from the shot.
void RootAtShot(Bubble& b, Bubble* shot) {
    b.rootDelay = shot;
    b.dieDelayCount = 0;
}

// The list without repeats, in the order of first appearance.
IBubbleBoard::BubbleList Distinct(const IBubbleBoard::BubbleList& list) {
    // RingCells can list a cell once per round, so range searches return repeats that would
    // otherwise be drawn or coloured twice.
    IBubbleBoard::BubbleList out;
    std::unordered_set<const Bubble*> seen;
    for (Bubble* b : list) {
        if (seen.insert(b).second) out.push_back(b);
    }
    return out;
}

}  // namespace

// Sets up the first fish alone: its route, the dyes it will pass and the bubbles it bursts, which
// the action triggered at the end receives.
void BubbleBoard::UpdateAirFish(const BubbleList& fishList) {
    Bubble* shot = _lastFlyingBubble.Get();
    if (fishList.empty() || !shot) return;
    needShake = false;
    shot->isFirstBubble = false;
    Bubble* fish = fishList.front();
    int direction = 0;
    // The direction is read right after the call and the lambda holds a reference to a local, so
    // the answer has to come before the call returns.
    GetAirDumFishDirection(fish, [&direction](int answer) { direction = answer; });
    const bool left = direction == kLeft;
    DebugUtils::Log("info", std::string("气鼓鱼移动方向: ") + (left ? "左" : "右"));

    BubbleList path;
    BubbleList dyes;
    const std::array<platform::Vec3, 3> points = GetAirDrumFishPathBubble(*fish, left, path, dyes);
    // A dye on the route needs its surroundings worked out before the action is triggered, as one
    // next to the shot does.
    for (Bubble* dye : dyes) OnDeyRoundBubblesBehavior(*dye);
    if (fish->component) fish->component->param = std::vector<platform::Vec3>(points.begin(), points.end());
    path = Distinct(path);
    for (Bubble* b : path) RootAtShot(*b, shot);
    EliminateActionManager::Instance().TriggerEliminate(EliminateType::AirFish, &path, shot, fish);
}

// Traces the flight in two legs, up the column and then across the row, and returns start, corner
// and end in world space. Burst bubbles go to path in flight order.
std::array<platform::Vec3, 3> BubbleBoard::GetAirDrumFishPathBubble(Bubble& fish, bool left, BubbleList& path,
                                                                    BubbleList& dyes) {
    auto take = [&](Bubble* b) {
        path.push_back(b);
        if (b->isDeyBubble()) dyes.push_back(b);
    };
    auto destroys = [](const Bubble* b) { return b->component && b->component->IsAirDrumFishDestroyed(); };
    const int x = fish._positionX;
    int turn = fish._positionY;
    // Up the fish's column, its own row counted, until a bubble it may not burst or row 0.
    for (int k = 0, y = fish._positionY; k < GameSetting::Ins().airDrumFishCountY && y <= 0; ++k, ++y) {
        // An empty cell does not stop the climb. turn moves on after a cell is passed, so a fish
        // climbing from row -4 that is stopped in row -1 turns in row -2.
        if (Bubble* b = GetBubbleAtGrid(x, y)) {
            if (!destroys(b)) break;
            take(b);
        }
        turn = y;
    }
    const platform::Vec3 start = fish.transform().position();
    const platform::Vec3 corner = transform().TransformPoint(GlobalData::GetMapLocalPosition(x, turn));

    // Across the turning row, until a bubble it may not burst or out of the row.
    const int step = left ? -1 : 1;
    // With nothing in the way the fish leaves one unit beyond the wall.
    float endX = left ? GlobalData::LeftWall() - 1 : GlobalData::RightWall() + 1;
    for (int column = x + step; column >= 0 && column < RowWidth(turn); column += step) {
        Bubble* b = GetBubbleAtGrid(column, turn);
        if (!b || b == &fish) continue;
        if (!destroys(b)) {
            // Stopped, it ends at the last burst bubble, or at the corner if it burst none.
            endX = path.empty() ? corner.x : path.back()->transform().position().x;
            break;
        }
        take(b);
    }
    return {start, corner, {endX, corner.y, corner.z}};
}

void BubbleBoard::UpdateDeyBubbles(const BubbleList& dyeList) {
    Bubble* shot = _lastFlyingBubble.Get();
    if (dyeList.empty() || !shot) return;
    // All adjacent dyes go on the removal list with the shot, but just the first prepares its
    // surroundings.
    for (Bubble* dye : dyeList) {
        grid_detail::AddOnce(_nextProcessList, dye);
        RootAtShot(*dye, shot);
    }
    shot->isFirstBubble = false;
    OnDeyRoundBubblesBehavior(*dyeList.front());
}

// Stores the colour and the distinct bubbles in range in the dye's param. The colour is a
// remainder: an ID of 33 gives 33 % 30 = 3. A dye without a component gets nothing.
void BubbleBoard::OnDeyRoundBubblesBehavior(Bubble& dye) {
    if (!dye.component) return;
    BubbleList around;
    GetRangeBubbles(&dye, {dye.Cell()}, GameSetting::Ins().DeyRang, around, nullptr);
    BenificDeyCaculateData data;
    data.ColorID = dye.ID % 30;
    data.trigger = &dye;
    for (Bubble* b : Distinct(around)) data.deyBubbleLst.emplace_back(b);
    dye.component->param = std::move(data);
}

void BubbleBoard::UpdateFlashBubbles(const BubbleList& flashList) {
    OnFlashBehaviour(flashList);
}

void BubbleBoard::OnFlashBehaviour(const BubbleList& flashList) {
    Bubble* shot = _lastFlyingBubble.Get();
    if (flashList.empty() || !shot) return;
    needShake = true;
    Bubble* flash = flashList.front();
    RootAtShot(*flash, shot);
    shot->isFirstBubble = false;
    if (flash->component) flash->component->param = true;

    BubbleList inRange;
    GetRangeBubbles(flash, {flash->Cell()}, GameSetting::Ins().FlashRange, inRange, nullptr);
    BubbleList candidates = Distinct(inRange);
    platform::Random& random = platform::Engine::Current().random();
    // The cast rounds down: ten candidates at a factor of 0.45 give 4, and a single candidate
    // gives 0, in which case no flash action is triggered and just the param is set.
    const int count = static_cast<int>(random.Range(0.3f, 0.6f) * static_cast<float>(candidates.size()));
    DebugUtils::Log("Tip", "闪电球 范围数量：" + std::to_string(count));
    if (count <= 0) return;

    const BubbleList struck = ListEx::Random(std::move(candidates), count, random);
    for (Bubble* b : struck) {
        RootAtShot(*b, shot);
        grid_detail::AddOnce(_nextProcessList, b);
    }
    EliminateActionManager::Instance().TriggerEliminate(EliminateType::Flash, &struck, shot, flash);
    // The charge covers the whole removal list, not just the struck bubbles, but leaves out the
    // flash bubbles and those with killNum other than 0.
    for (Bubble* b : _nextProcessList) {
        if (b->buffer && b->killNum == 0 && std::ranges::find(flashList, b) == flashList.end())
            b->buffer->SetBuffer(BubbleBufferState::Electric);
    }
}

void BubbleBoard::UpdateMirrorBubbles(const BubbleList& mirrorList) {
    Bubble* shot = _lastFlyingBubble.Get();
    if (mirrorList.empty() || !shot) return;
    needShake = true;
    Bubble* mirror = mirrorList.front();
    shot->isFirstBubble = false;
    RootAtShot(*mirror, shot);
    const IGamePlayCtr* play = IGamePlayCtr::Current();
    // The mirror gets the loaded and waiting bubbles as its pair, or two nulls without a
    // controller.
    if (mirror->component) {
        mirror->component->param = BubbleComponent::Params{play ? play->_loadedBubble.Get() : nullptr,
                                                           play ? play->_waitingBubble.Get() : nullptr};
    }
    EliminateActionManager::Instance().TriggerEliminate(EliminateType::Mirror, nullptr, shot, mirror);
}

// Each plane gets one leading target and k others, all from outside the exclusions. With fewer
// than k + 1 candidates its param is left as it was.
void BubbleBoard::UpdatePlaneBubbles(const BubbleList& planes, const BubbleList& exclusions) {
    Bubble* shot = _lastFlyingBubble.Get();
    if (!shot) return;
    const GameSetting& setting = GameSetting::Ins();
    const int k = setting.PlaneBombNumber;
    const IGamePlayCtr* play = IGamePlayCtr::Current();
    const int lowest = play ? static_cast<int>(play->GetLowestColumn()) : std::min(0, lowestBubbleY);
    for (Bubble* plane : planes) {
        if (!plane) continue;
        shot->isFirstBubble = false;
        RootAtShot(*plane, shot);
        BubbleList inRange;
        GetRangeBubbles(plane, {plane->Cell()}, setting.maxPlaneAttackRange, inRange, &exclusions);
        BubbleList candidates;
        for (Bubble* b : Distinct(inRange)) {
            // The exclusion test belongs here because GetRangeBubbles ignores the list it is
            // given.
            if (b->IsNormalBubble() && std::ranges::find(exclusions, b) == exclusions.end())
                candidates.push_back(b);
        }
        // Many candidates: the plane keeps to the rows nearest the shooter.
        const int rows = static_cast<int>(candidates.size()) > k + 1 ? 9 : 11;
        // With k = 3, five candidates give 9 rows and four give 11. Rows at or above the bound are
        // dropped, so the count is checked again below.
        const int bound = LowestRowsBound(lowest, rows);
        std::erase_if(candidates, [bound](const Bubble* b) { return b->_positionY >= bound; });
        if (static_cast<int>(candidates.size()) < k + 1 || !plane->component) continue;

        BubbleList picked =
            ListEx::Random(std::move(candidates), k + 1, platform::Engine::Current().random());
        std::ranges::stable_sort(picked, BubblePositionYComparer{});
        BubbleList others(picked.begin() + 1, picked.end());
        for (Bubble* b : others) RootAtShot(*b, shot);
        plane->component->param = BubbleComponent::Params{picked.front(), std::move(others)};
    }
}

void BubbleBoard::UpdateMysteryBubbles(const BubbleList& mysteries) {
    Bubble* shot = _lastFlyingBubble.Get();
    if (!shot) return;
    for (Bubble* mystery : mysteries) {
        if (!mystery) continue;
        needShake = true;
        shot->isFirstBubble = false;
        RootAtShot(*mystery, shot);
    }
}

// Appends the bubbles in reach with IDs 1 to 10, leaving out the shot. The depth is a number of
// RingCells rounds, and repeats are left for the caller to remove.
void BubbleBoard::GetRangeBubbles(Bubble* /*bubble*/, const std::vector<GridCell>& cells, int depth,
                                  BubbleList& result, const BubbleList* /*exclusions*/) {
    const Bubble* shot = _lastFlyingBubble.Get();
    for (GridCell cell : RingCells(cells, depth)) {
        Bubble* b = GetBubbleAtGrid(cell.x, cell.y);
        if (b && b->ID >= 1 && b->ID <= 10 && b != shot) result.push_back(b);
    }
}
