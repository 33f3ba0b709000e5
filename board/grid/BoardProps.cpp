// Props on the board: the previews while aiming, the target set at release and the prop's landing.
#include "board/grid/BubbleBoard.h"

#include <algorithm>
#include <cmath>

#include "board/BoardSource.h"
#include "board/GlobalData.h"
#include "board/bubble/Bubble.h"
#include "platform/scene/Transform.h"

namespace {

constexpr int kRainbowGuideType = 1;

// A null pointer or a bubble without a kind answers false, so callers can pass the result of a
// grid lookup straight in.
bool PropMayRemove(const Bubble* b) {
    return b && b->component && b->component->CheckCanEliminatedProp();
}

}  // namespace

// Refreshes the preview for the cell the ghost now stands in. The links are rebuilt before the
// switch because GetRainbowList judges candidates by them; stale links would light the neighbours
// of an earlier cell.
void BubbleBoard::GetArrowHigh(Bubble* ghost) {
    if (!ghost) return;
    ghost->linkedBubbles.clear();
    SetBubbleLinks(*ghost, true, false, nullptr);
    switch (ghost->ID) {
        case GlobalData::PropBomb:
            SetHighFalse();
            propHighList.clear();
            GetBoomHigh(ghost, {ghost->Cell()}, 2, 0, true, &propHighList);
            return;
        case GlobalData::PropLight:
            SetHighFalse();
            propHighList = GetRowBubbleList(*ghost, true);
            return;
        case GlobalData::PropRainbow:
            SetHighFalse();
            propHighList = GetRainbowList(*ghost);
            for (Bubble* b : propHighList) b->SetHightLightActive(true);
            return;
        case GlobalData::PropFire:
            return;  // previewed along the aimed line by GetFireList
        case GlobalData::PropFrozen:
        case GlobalData::PropClock:
            propHighList.clear();  // they choose their targets when they act
            return;
        default:
            break;
    }
    // The rainbow tutorial shows what an ordinary shot will match.
    const BoardSource& source = BoardSource::Current();
    if (source.CurrentGuideType() != kRainbowGuideType || source.IsGuideDialogShow()) return;
    propHighList = GetRainbowList(*ghost);
    for (Bubble* b : propHighList) {
        if (b->ID == ghost->ID) b->SetHightLightActive(true);
    }
}

void BubbleBoard::GetBoomHigh(Bubble* /*bubble*/, const std::vector<GridCell>& cells, int times,
                              int /*tempid*/, bool isShowHigh, BubbleList* bubbles) {
    for (GridCell cell : RingCells(cells, times)) {
        Bubble* b = GetBubbleAtGrid(cell.x, cell.y);
        if (!PropMayRemove(b)) continue;
        if (bubbles) bubbles->push_back(b);
        if (isShowHigh) b->SetHightLightActive(true);
    }
}

IBubbleBoard::BubbleList BubbleBoard::GetRowBubbleList(const Bubble& bubble, bool isArrow) {
    // Rows count down from 0 at the top, so this is the row above the bubble, capped at the top:
    // row -3 gives -2, and row 0 gives min(1, 0) = 0.
    const int y = std::min(bubble._positionY + 1, 0);
    BubbleList row;
    for (int x = 0; x < RowWidth(y); ++x) {
        Bubble* b = GetBubbleAtGrid(x, y);
        if (!PropMayRemove(b)) continue;
        row.push_back(b);
        if (isArrow) b->SetHightLightActive(true);
    }
    return row;
}

IBubbleBoard::BubbleList BubbleBoard::GetRainbowList(const Bubble& bubble) {
    BubbleList matched;
    // Without an area there is no match. Each kind decides from the links of the passed bubble, so
    // these must be current.
    const BubbleList* area = GetViewableAreaBubbles(11, false);
    if (!area) return matched;
    for (Bubble* b : *area) {
        if (b->component && b->component->CheckCanEliminatedRainbow(bubble.linkedBubbles))
            matched.push_back(b);
    }
    return matched;
}

std::optional<IBubbleBoard::BubbleList> BubbleBoard::GetFireList(platform::Vec3 start, platform::Vec3 end) {
    const float reach = GlobalData::BUBBLE_FIRE_RADIUS();
    const platform::Vec2 line{end.x - start.x, end.y - start.y};
    const float lineLength = line.Length();
    BubbleList burnt;
    for (Bubble* b : *getBubbleList()) {
        if (!b) continue;
        const platform::Vec3 p = b->transform().position();
        // Example: for a line from (0, 0) to (0, 10) and a bubble at (0.5, 4), toEnd is (-0.5, 6),
        // the cross product is 5, and 5 / 10 puts the bubble 0.5 from the line.
        const platform::Vec2 toEnd{end.x - p.x, end.y - p.y};
        // |end - p| sin(angle) is the distance to the line; undefined, so off the line, at the end
        // point itself or for a line of no length.
        const bool onLine = lineLength > 0 && toEnd.Length() > 0 &&
                            std::fabs(line.x * toEnd.y - line.y * toEnd.x) / lineLength <= reach;
        // Set both ways, so a bubble the aim has left goes dark again. A bubble on the line lights
        // up even if the prop may not remove it.
        b->SetHightLightActive(onLine);
        if (onLine && PropMayRemove(b)) burnt.push_back(b);
    }
    // Lowest rows come first, as y grows upwards, and the index becomes the delay: rows -5, -3, -3
    // burn with delays 0, 1 and 2.
    std::ranges::stable_sort(burnt, {}, &Bubble::_positionY);
    for (std::size_t i = 0; i < burnt.size(); ++i) {
        burnt[i]->dieDelayCount = static_cast<int>(i);
        burnt[i]->isFireDestroy = true;
    }
    propHighList = burnt;
    return burnt;
}

void BubbleBoard::UpdatePropsBubble(int id) {
    Bubble* shot = _lastFlyingBubble.Get();
    if (!shot) return;
    const bool fire = id == GlobalData::PropFire;
    shot->rootDelay = shot;
    // Counted before the shot is appended: with four bubbles waiting in _connectedList, the fire
    // gets a delay of 4.
    shot->dieDelayCount = fire ? static_cast<int>(_connectedList.size()) : 0;
    // The fire at its touch burns its line and flies on; it goes itself when it leaves the field.
    if (!fire || needFireDestroy) _connectedList.push_back(shot);
    if (id == GlobalData::PropFrozen && shot->component) shot->component->param = IsIceSkillTime;
    _nextProcessList.insert(_nextProcessList.end(), _connectedList.begin(), _connectedList.end());
    _connectedList.clear();
}

// Walks outwards in rounds, each from the cells the last one found. The result is a shared member
// that the next call overwrites, so finish reading it before calling again. Zero times gives an
// empty list.
const std::vector<GridCell>& BubbleBoard::RingCells(const std::vector<GridCell>& cells, int times) {
    ring_ = cells;
    ringCells_.clear();
    for (; times > 0; --times) {
        nextRing_.clear();
        // Repeats are barred within one round, not between rounds: a cell reached in rounds one
        // and two is listed twice, which is why callers needing each bubble once use Distinct.
        ringKeys_.clear();
        for (GridCell cell : ring_) {
            for (GridCell n : LinkCells(cell)) {
                if (ringKeys_.insert(CellKey(n)).second) nextRing_.push_back(n);
            }
        }
        ringCells_.insert(ringCells_.end(), nextRing_.begin(), nextRing_.end());
        ring_.swap(nextRing_);
    }
    return ringCells_;
}
