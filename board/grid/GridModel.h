#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

#include "board/BubbleId.h"
#include "board/BubbleSiteType.h"
#include "board/GridCell.h"
#include "platform/core/Vec.h"

// The grid's rules apart from the scene: lookups, links, area queries and the landing cell of a shot.
// The board is a plain list of bubbles, each carrying its cell; CellIndex answers look-ups on it
// by cell. The templates work on any bubble type with the fields of Bubble that they
// read (ID, _positionX, _positionY, linkedBubbles, killLinkedBubbles), so they are tested and
// benchmarked without an engine.

// The board's link-list directions, clockwise from the upper left.
enum class BubbleAround {
    Center = 0,
    LeftTop = 1,
    RightTop = 2,
    Right = 3,
    RightBottom = 4,
    LeftBottom = 5,
    Left = 6
};

// The neighbour cell in `around`, clamped into the grid (row at most 0, column into that row); an
// `around` outside 0-6 gives {0, 0}.
GridCell GetBubbleLinks(int x, int y, BubbleAround around);
// The six neighbours, clamped, in the order Left, LeftTop, RightTop, Right, RightBottom, LeftBottom.
std::array<GridCell, 6> GetBubbleLinks(int x, int y);

// The first bubble of `list` carrying `cell`, skipping empty entries; null when there is none.
template <class B>
B* GetBubbleAtGrid(const std::vector<B*>& list, GridCell cell) {
    for (B* b : list) {
        if (b && b->_positionX == cell.x && b->_positionY == cell.y) return b;
    }
    return nullptr;
}

// The board list's bubbles by cell: one slot per cell of the grid holding the list position of the
// first bubble there, so a look-up costs the same on any board. The slots are kept between look-ups
// and rebuilt from the list when it changed size, when a slot no longer points at a bubble of its cell
// (a bubble that moved), or after Invalidate (a change that keeps the size, such as a removal and an
// addition). The board gives a bubble a new cell only while it is off the list, so its moves are size
// changes too. Only list positions are kept, so a stale slot is never followed to a bubble that left
// the list. Bubbles in cells off the grid (unplaced ones among them) are kept apart by list position.
template <class B>
class CellIndex {
  public:
    static constexpr int kColumns = 11;

    void Invalidate() { valid_ = false; }

    // The list's last bubble was just appended: indexed without a rebuild.
    void Appended(const std::vector<B*>& list) {
        if (!valid_ || list.size() != size_ + 1) {
            valid_ = false;
            return;
        }
        size_ = list.size();
        Place(list, list.size() - 1);
    }

    B* Find(const std::vector<B*>& list, GridCell cell) {
        if (!valid_ || list.size() != size_) Rebuild(list);
        if (!OnGrid(cell)) return Outside(list, cell);
        if (B* b = Slot(list, cell); b || !stale_) return b;
        Rebuild(list);
        return Slot(list, cell);
    }

    void Rebuild(const std::vector<B*>& list) {
        std::fill(slots_.begin(), slots_.end(), kEmpty);
        outside_.clear();
        for (std::size_t i = 0; i < list.size(); ++i) Place(list, i);
        size_ = list.size();
        valid_ = true;
    }

  private:
    static constexpr std::size_t kEmpty = static_cast<std::size_t>(-1);
    static std::size_t SlotOf(GridCell cell) {
        return static_cast<std::size_t>(-cell.y) * kColumns + static_cast<std::size_t>(cell.x);
    }
    static bool OnGrid(GridCell cell) { return cell.y <= 0 && cell.x >= 0 && cell.x < kColumns; }
    void Place(const std::vector<B*>& list, std::size_t i) {
        const B* b = list[i];
        if (!b) return;
        if (!OnGrid({b->_positionX, b->_positionY})) {
            outside_.push_back(i);
            return;
        }
        const std::size_t at = SlotOf({b->_positionX, b->_positionY});
        if (at >= slots_.size()) slots_.resize((at / kColumns + 1) * kColumns, kEmpty);
        if (slots_[at] == kEmpty) slots_[at] = i;
    }
    // The bubble of the slot when it still stands in that cell; stale_ tells a moved one from a gap.
    B* Slot(const std::vector<B*>& list, GridCell cell) {
        stale_ = false;
        const std::size_t at = SlotOf(cell);
        if (at >= slots_.size() || slots_[at] == kEmpty) return nullptr;
        B* b = list[slots_[at]];
        if (b && b->_positionX == cell.x && b->_positionY == cell.y) return b;
        stale_ = true;
        return nullptr;
    }

    // The first bubble in a cell off the grid, from the list positions of those placed there; one that
    // has left them (a move) rebuilds, as a stale slot does.
    B* Outside(const std::vector<B*>& list, GridCell cell) {
        for (int pass = 0; pass < 2; ++pass) {
            bool moved = false;
            for (const std::size_t at : outside_) {
                B* b = list[at];
                if (!b || OnGrid({b->_positionX, b->_positionY})) {
                    moved = true;
                    break;
                }
                if (b->_positionX == cell.x && b->_positionY == cell.y) return b;
            }
            if (!moved) return nullptr;
            Rebuild(list);
        }
        return GetBubbleAtGrid(list, cell);
    }

    std::vector<std::size_t> slots_;
    std::vector<std::size_t> outside_;  // list positions of the bubbles placed off the grid
    std::size_t size_ = 0;
    bool valid_ = false;
    bool stale_ = false;
};

namespace grid_detail {
void LogBadSite();
template <class B>
void AddOnce(std::vector<B*>& list, B* b) {
    if (std::find(list.begin(), list.end(), b) == list.end()) list.push_back(b);
}
}  // namespace grid_detail

// The linking of SetBubbleLinks with the cell look-up given: `at(cell)` must answer as GetBubbleAtGrid
// over the list would (its first bubble in that cell), so a build can link through an index.
template <class B, class At>
void LinkNeighbours(B& bubble, bool isArrow, bool isKill, At at) {
    constexpr std::array<BubbleSiteType, 6> order = {
        BubbleSiteType::Left,  BubbleSiteType::LeftUp,     BubbleSiteType::RightUp,
        BubbleSiteType::Right, BubbleSiteType::LeftBottom, BubbleSiteType::RightBottom,
    };
    for (BubbleSiteType direction : order) {
        B* other = at(NeighbourCell(bubble.Cell(), direction));
        if (!other || other == &bubble || other->ID >= BubbleId::FirstProp) continue;
        if (isKill) {
            grid_detail::AddOnce(bubble.killLinkedBubbles, other);
            grid_detail::AddOnce(other->killLinkedBubbles, &bubble);
        } else {
            grid_detail::AddOnce(bubble.linkedBubbles, other);
            if (!isArrow) grid_detail::AddOnce(other->linkedBubbles, &bubble);
        }
    }
}

// Links `bubble` with its occupied neighbour cells (props skipped) in the order left, upper left,
// upper right, right, lower left, lower right. Normal mode: the neighbours join its linkedBubbles
// and, unless isArrow (the aiming ghost, linked one way), it joins theirs. Kill mode: both ways
// through killLinkedBubbles, looking the neighbours up in `killList`. An unplaced bubble (-1, -1)
// is left alone; nobody is added twice to a list.
template <class B>
void SetBubbleLinks(const std::vector<B*>& board, B& bubble, bool isArrow, bool isKill,
                    std::type_identity_t<const std::vector<B*>*> killList) {
    if (bubble._positionX == -1 && bubble._positionY == -1) return;
    if (isKill && !killList) return;
    const std::vector<B*>& source = isKill ? *killList : board;
    LinkNeighbours(bubble, isArrow, isKill,
                   [&source](GridCell cell) { return GetBubbleAtGrid(source, cell); });
}

// The neighbour of (x, y) in `site` as a site look-up sees it: `pos` is that cell, or (-1, -1) when
// its column lies outside its row (the row is not tested); the bubble there when its id is below
// 1000, else null. A site outside 0-5 logs "GetBubbleBySite is error!" and gives null, pos (-1, -1).
// `at(cell)` answers as GetBubbleAtGrid over the board would.
template <class At>
auto GetBubbleBySite(At at, int x, int y, BubbleSiteType site, GridCell& pos) -> decltype(at(pos)) {
    const int value = static_cast<int>(site);
    if (value < 0 || value > 5) {
        grid_detail::LogBadSite();
        pos = kNoCell;
        return nullptr;
    }
    pos = SiteCell({x, y}, site);
    if (pos == kNoCell) return nullptr;
    auto* b = at(pos);
    return b && b->ID < BubbleId::FirstProp ? b : nullptr;
}
template <class B>
B* GetBubbleBySite(const std::vector<B*>& list, int x, int y, BubbleSiteType site, GridCell& pos) {
    return GetBubbleBySite([&list](GridCell cell) { return GetBubbleAtGrid(list, cell); }, x, y, site, pos);
}

// The bubbles of the lowest `low` rows, counted from the lowest bubble, top rows first (a stable
// sort of the board by row); ids above 6 left out with isOnlyOrdinary. `sorted` and `out` are the
// caller's reused lists; `out` is returned. None on an empty board.
template <class B>
std::vector<B*>* GetViewableAreaBubbles(const std::vector<B*>& list, int low, bool isOnlyOrdinary,
                                        std::vector<B*>& sorted, std::vector<B*>& out) {
    sorted.clear();
    for (B* b : list) {
        if (b) sorted.push_back(b);
    }
    if (sorted.empty()) return nullptr;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const B* a, const B* b) { return a->_positionY > b->_positionY; });
    const int ylow = sorted.back()->_positionY;
    out.clear();
    for (B* b : sorted) {
        if (b->_positionY > 0 || b->_positionY >= ylow + low) continue;
        if (isOnlyOrdinary && b->ID > 6) continue;
        out.push_back(b);
    }
    return &out;
}

// The upper bound of the lowest `rows` rows above the lowest row `lowestY`: rows below it count;
// with fewer rows than that, every row (bound 1).
constexpr int LowestRowsBound(int lowestY, int rows) {
    const int a = std::min(0, lowestY);
    return a < -rows ? a + rows : 1;
}

// A new list of the bubbles of the lowest `rows` rows, in list order.
template <class B>
std::vector<B*> GetAllScreenBubbles(const std::vector<B*>& list, int rows, int lowestY) {
    const int bound = LowestRowsBound(lowestY, rows);
    std::vector<B*> out;
    for (B* b : list) {
        if (b && b->_positionY < bound) out.push_back(b);
    }
    return out;
}

// The machine bubbles of the lowest 9 rows, lowest row first (stable).
template <class B>
std::vector<B*> GetAllMachineBubble(const std::vector<B*>& list, int lowestY) {
    const int bound = LowestRowsBound(lowestY, 9);
    std::vector<B*> out;
    for (B* b : list) {
        if (b && b->isMachineBubble() && b->_positionY < bound) out.push_back(b);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const B* a, const B* b) { return a->_positionY < b->_positionY; });
    return out;
}

// What the landing rule needs to know of the board.
struct LandingBoard {
    float boardX = 0;  // world x of the board (its origin is cell (0, 0))
    float boardY = 0;
    std::function<bool(GridCell)> occupied;
};

// The touched bubble of a landing: its cell and its world position.
struct LandingHit {
    GridCell cell;
    platform::Vec2 position;
};

// The landing cell of a shot meeting `hit` (none: the ceiling) at `contact`. The side and height of
// the contact choose a neighbour and its partner direction; the first free one is taken. Two bubbles
// never share a cell: when both are taken (or the contact lies exactly on the centre's x), the free
// neighbour nearest the contact is taken; at the ceiling the nearest free cell of row 0. kNoCell when
// there is no free cell at all.
GridCell CheckPos(platform::Vec2 contact, const std::optional<LandingHit>& hit, const LandingBoard& board);

// x rounded to the nearest integer, halves to the even one.
int RoundHalfEven(float x);
