// The level controller's side of a shot's resolution: the combo and bank-shot counts, the pops in
// rings around the shot, the covers, the shake, the drop of cut-off bubbles, the spiders that climb
// instead of falling, the machines' catch and the hand-over to the board's settling.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>

#include "board/Fraction.h"
#include "board/GameSetting.h"
#include "board/GlobalData.h"
#include "board/aim/ArrowController.h"
#include "board/bubble/Bubble.h"
#include "board/grid/BubbleBoard.h"
#include "board/kinds/BenificMachineBubble.h"
#include "data/analytics/DotManager.h"
#include "data/player/DataManager.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "platform/core/Log.h"
#include "play/GamePlayCtr.h"

namespace {

bool PopDelay() {
    return DataManager::CommConfig().popDelay;
}

// The fall of the i-th dropped bubble (from 0) waits this many drop intervals.
int DropSteps(size_t i) {
    if (i == 0) return 1;
    if (i < 4) return 2;
    if (i < 9) return 3;
    return 4;
}

// A zig-zag that has not found a free cell after this many probes is a broken board.
constexpr int kMaxSpiderProbes = 1000;

}  // namespace

std::vector<std::pair<std::string, std::any>> GamePlayCtr::LevelEventValues() {
    return {{"game_level", GlobalData::CurrentLevel}};
}

void GamePlayCtr::SetComboCount(int count) {
    GlobalData::ComboCount = count;
    GlobalData::InvalidShot = count != 0 ? 0 : GlobalData::InvalidShot + 1;
    MsgDispatcher::SendMsg(this, MsgName::MSG_GAME_PROP, {});
    MsgDispatcher::SendMsg(this, MsgName::MSG_GAME_COMBO, {});
}

void GamePlayCtr::ReportTaskPolyline(int count) {
    const ArrowController* arrow = _shootArrow.Get();
    const bool bounced = arrow && arrow->MeetLineID > 0;
    if (count <= 0) {
        if (bounced) ++GlobalData::MeetLineFalse;
        DotManager::Instance().sendEvent("not_removed", DottingType::Tga, LevelEventValues());
        return;
    }
    if (!bounced) return;
    ++GlobalData::MeetLineTrue;
    UpdateTask(TaskKind::Polyline, 1, -1);
}

namespace {

// An ordinary or universal shot lets a bubble that has a root wait for its distance from it.
bool WaitsForItsRoot(ShootType shot, const Bubble& b) {
    return (shot == ShootType::Ordinary || shot == ShootType::Universal) && b.IsParticipateWait &&
           b.rootDelay;
}

}  // namespace

void GamePlayCtr::ExceteCoversDestroy(const BubbleList& bubbles) {
    // A copy: a cover routine runs up to its first wait at once and may change the caller's list.
    const BubbleList list = bubbles;
    float distance = 0;
    for (Bubble* b : list) {
        if (!IsLive(b) || b->killNum <= 0) continue;
        if (WaitsForItsRoot(currentShootType_, *b)) {
            const Bubble& root = *b->rootDelay;
            distance = static_cast<float>(std::abs(b->_positionX - root._positionX) +
                                          std::abs(b->_positionY - root._positionY));
        }
        StartRoutine(b->SycCoverProcess(distance, PopDelay()), *b);
    }
}

void GamePlayCtr::AddBubbleToShaking() {
    ShakingList.clear();
    const unsigned killed = Bubble::MarkAll(KillList);
    const unsigned shaking = Bubble::NewWalkMark();
    for (Bubble* k : KillList) {
        for (Bubble* n : k->linkedBubbles) {
            if (!n || n->listMark == killed || n->listMark == shaking) continue;
            n->hitBubble = k;
            n->listMark = shaking;
            ShakingList.push_back(n);
        }
    }
}

void GamePlayCtr::ExecuteBubbleLists(Bubble* shot, std::function<void()> killFinish) {
    IBubbleBoard* board = _bubbleBoard.Get();
    BubbleBoard* grid = _bubbleBoard.Grid();
    if (!KillList.empty()) {
        if (grid) {
            grid->LinkKillList(KillList);
        } else {
            platform::Log::Error("GamePlayCtr: no grid board; the popped bubbles keep their links");
        }
        // One count per pop and one for this call: killFinish runs after the last pop, and never
        // before the list below has been scored and emptied, however soon a pop reports.
        auto left = std::make_shared<size_t>(KillList.size() + 1);
        auto finish = ForThisLevel(std::move(killFinish));
        const auto countDown = [left, finish] {
            if (--*left == 0) finish();
        };
        const BubbleList kills = KillList;
        killRings_.Begin(KillList);
        for (Bubble* b : kills) {
            b->SetCircleColliderEnable(false);
            const float ring = GetDelayTimer(b);
            StartRoutine(b->Kill(ring, EliminateType::None, [countDown](Bubble*) { countDown(); }), *b);
        }
        killRings_.End();
        const KillWay way = board && board->isPropEliminate ? KillWay::prop : KillWay::ordinary;
        GlobalData::SetScore(Fraction::GetFraction(way, static_cast<int>(kills.size()) - 1), false);
        KillList.clear();
        countDown();
    } else if (!(shot && shot->ID == GlobalData::PropFire && grid && !grid->needFireDestroy)) {
        // A fire ball that still burns its way through the board ends the shot when its pass is over.
        UpdateWinLose();
        ShootStateForRefreshBoardPosition();
    }
    MsgDispatcher::SendMsg(this, MsgName::MSG_UPDATE_REMAINING_BUBBLE_COUNT, {false});
}

float GamePlayCtr::GetDelayTimer(Bubble* bubble) {
    if (!bubble || !PopDelay()) return 0;
    int ring = 0;
    if (WaitsForItsRoot(currentShootType_, *bubble)) {
        ring = killRings_.Popping() ? killRings_.Ring(*bubble)
                                    : IsConnect(bubble, bubble->rootDelay->killLinkedBubbles, KillList);
    }
    const GameSetting& setting = GameSetting::Ins();
    lastInterval = std::max(lastInterval, setting.POP_WAIT + setting.POP_interval * static_cast<float>(ring));
    return static_cast<float>(ring);
}

int GamePlayCtr::IsConnect(const Bubble* b, BubbleList frontier, const BubbleList& all) {
    return PopRings::Search(*b, frontier, all);
}

void GamePlayCtr::ExecuteShaking() {
    if (ShakingList.empty()) return;
    const BubbleList shaking = std::exchange(ShakingList, {});
    const unsigned dropping = Bubble::NewWalkMark();
    for (Bubble* b : DropList) {
        if (IsLive(b)) b->listMark = dropping;
    }
    for (Bubble* b : shaking) {
        if (IsLive(b) && b->listMark != dropping) b->Shaking();
    }
}

void GamePlayCtr::ProcessDrop() {
    BubbleList spiders;
    BubbleList others;
    for (Bubble* b : DropList) (b->IsSpiderBubble() ? spiders : others).push_back(b);
    if (spiders.empty()) {
        StartRoutine(StarDrap());
        ShootStateForRefreshBoardPosition();
        return;
    }
    // The spiders hand over to the board's settling once they have all moved.
    DropList = std::move(others);
    SpiderStarDrop(spiders);
    StartRoutine(StarDrap());
}

platform::Routine GamePlayCtr::StarDrap() {
    // The pops of the shot end first.
    co_await platform::Seconds{PopDelay() && !DropList.empty() ? lastInterval : 0.0};
    lastInterval = 0;
    BubbleList drops;
    for (Bubble* b : DropList) {
        if (IsLive(b)) drops.push_back(b);
    }
    const int count = static_cast<int>(drops.size());
    UpdateTask(TaskKind::Drap, count, -1);
    if (count > 0) AudioManager::Instance().PlaySounds("unhook", false, 0.9f);
    const float interval = GameSetting::Ins().DropIntervals;
    for (size_t i = 0; i < drops.size(); ++i)
        StartRoutine(drops[i]->drop(interval * static_cast<float>(DropSteps(i))), *drops[i]);
    if (count > 0) {
        DotManager::Instance().sendEvent(
            "remove", DottingType::Tga,
            DotManager::EventValues{
                {"remove_type", 2}, {"remove_numb", count}, {"game_level", GlobalData::CurrentLevel}});
        GlobalData::SetScore(Fraction::GetFraction(KillWay::drop, count), false);
    }
    DropList.clear();
    MsgDispatcher::SendMsg(this, MsgName::MSG_UPDATE_REMAINING_BUBBLE_COUNT, {false});
    UpdateWinLose();
}

void GamePlayCtr::SpiderStarDrop(const BubbleList& spiders) {
    AudioManager::Instance().PlaySounds("zhizhutusi");
    BubbleBoard* board = _bubbleBoard.Grid();
    BubbleList order;
    for (Bubble* s : spiders) {
        if (IsLive(s)) order.push_back(s);
    }
    if (order.empty()) {
        ShootStateForRefreshBoardPosition();
        return;
    }
    // The highest spider chooses first, so two spiders never take the same cell.
    std::stable_sort(order.begin(), order.end(),
                     [](const Bubble* a, const Bubble* b) { return a->_positionY > b->_positionY; });
    auto left = std::make_shared<size_t>(order.size());
    const auto moved = ForThisLevel(std::function<void()>([this, left] {
        if (*left > 0 && --*left == 0) ShootStateForRefreshBoardPosition();
    }));
    std::vector<GridCell> claimed;
    for (Bubble* spider : order) {
        GridCell target{-1, 1};
        GridCell handlePoint{-1, 1};
        Bubble* handle = nullptr;
        if (!board || !GetAboveBubble(claimed, *spider, target, handlePoint, handle)) {
            platform::Log::Error("GamePlayCtr: no cell for the spider at (" +
                                 std::to_string(spider->_positionX) + ", " +
                                 std::to_string(spider->_positionY) + "); it stays");
            moved();
            continue;
        }
        spider->SpiderDrop(*board, handle, {static_cast<float>(target.x), static_cast<float>(target.y)},
                           {static_cast<float>(handlePoint.x), static_cast<float>(handlePoint.y)}, moved);
    }
}

bool GamePlayCtr::GetAboveBubble(std::vector<GridCell>& claimed, const Bubble& spider, GridCell& target,
                                 GridCell& handlePoint, Bubble*& handle) {
    const BubbleBoard* board = _bubbleBoard.Grid();
    if (!board) return false;
    const int x = spider._positionX;
    for (int row = spider._positionY + 1; row <= 0; ++row) {
        if (!board->GetBubbleAtGrid(x, row)) {
            if (row < 0) continue;
            // The top row is free above the spider: it hangs from the ceiling there.
            target = {x, 0};
            handlePoint = target;
            claimed.push_back(target);
            return true;
        }
        if (!CheckSpideAboveBubble(x, row, claimed, target, handle)) return false;
        handlePoint = handle ? handle->Cell() : target;
        claimed.push_back(target);
        return true;
    }
    return false;
}

bool GamePlayCtr::CheckSpideAboveBubble(int x, int y, const std::vector<GridCell>& claimed, GridCell& target,
                                        Bubble*& handle) {
    BubbleBoard* board = _bubbleBoard.Grid();
    if (!board) return false;
    bool left = false;
    for (int probe = 0; probe < kMaxSpiderProbes; ++probe) {
        const bool even = GlobalData::CheckLeftDisplacement(y);
        if (!even && x > 9) x = 9;
        handle = board->GetBubbleAtGrid(x, y);
        const int last = even ? 10 : 9;
        BubbleSiteType site = BubbleSiteType::LeftBottom;
        if (x <= 0) {
            site = BubbleSiteType::RightBottom;
        } else if (x < last) {
            site = left ? BubbleSiteType::LeftBottom : BubbleSiteType::RightBottom;
        }
        GridCell p = kNoCell;
        const Bubble* there = board->GetBubbleBySite(x, y, site, p);
        if (p == kNoCell) return false;
        if (!there && std::find(claimed.begin(), claimed.end(), p) == claimed.end()) {
            target = p;
            return true;
        }
        // Zig-zag on down: right-down, then left-down from the cell just probed, then a row lower.
        if (left) {
            y = p.y - 1;
            left = false;
        } else if (x >= last) {
            y = p.y - 1;
            left = true;
        } else {
            y = p.y;
            left = true;
        }
        x = p.x;
    }
    return false;
}

void GamePlayCtr::DealWithMachineList() {
    if (_flyingBubbles.empty()) return;
    IBubbleBoard* board = _bubbleBoard.Get();
    Bubble* machine = board ? board->GetActiveMachineBubble() : nullptr;
    if (!IsLive(machine)) return;
    auto* kind = dynamic_cast<BenificMachineBubble*>(machine->component.get());
    if (!kind) return;
    const platform::Vec3 at = machine->transform().position();
    const float reach = GlobalData::Bubble_Diameter + 6;
    // A copy: the catch takes the bubble off the flying list.
    const BubbleList flying = _flyingBubbles;
    for (Bubble* b : flying) {
        if (!IsLive(b) || b->isSafe || b->ID != kind->captureColorId) continue;
        const platform::Vec3 p = b->transform().position();
        if (std::hypot(p.x - at.x, p.y - at.y) >= reach) continue;
        kind->Absorb(b);
        return;
    }
}

void GamePlayCtr::ShootStateForRefreshBoardPosition() {
    // The daily board does not settle after a shot: it moves down on its own clock.
    if (IsDailyChallenge) {
        ShootEnd();
    } else {
        SetCurrentShootStatus(ShootStatus::RefreshBoardPosition);
    }
}

void GamePlayCtr::ShootInterrupted() {
    ShootStateForRefreshBoardPosition();
    UpdateWinLose();
}

void GamePlayCtr::ShowWarning() {
    if (!isWarnging) MsgDispatcher::SendMsg(this, MsgName::MSG_SHOW_CHALLENGE_WARNING_EFFECT, {true});
    isWarnging = true;
}

void GamePlayCtr::HideWarning() {
    if (isWarnging) MsgDispatcher::SendMsg(this, MsgName::MSG_SHOW_CHALLENGE_WARNING_EFFECT, {false});
    isWarnging = false;
}
