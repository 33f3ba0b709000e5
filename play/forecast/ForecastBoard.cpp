/*
 * Copies the live bubble list into plain values numbered by list position and indexes them by
 * cell. Take turns bubble pointers into positions and reads the answers of each kind's rules; the
 * constructor then chains bubbles that share a cell and flattens the links for the drop count.
 */
#include "play/forecast/ForecastBoard.h"

#include <algorithm>

#include "board/BubbleId.h"
#include "board/bubble/Bubble.h"
#include "board/grid/GridModel.h"

bool ForecastBubble::Accepts(int rootId) const {
    // The range check matters because unused slots of colors hold -1, which a root with id -1
    // would otherwise match.
    return rootId >= 1 && rootId <= 6 && std::ranges::find(colors, rootId) != colors.end();
}

ForecastBoard::ForecastBoard(std::vector<ForecastBubble> bubbles)
    : bubbles_(std::move(bubbles)), nextInCell_(bubbles_.size(), kNone) {
    std::unordered_map<long long, int> last;
    first_.reserve(bubbles_.size());
    last.reserve(bubbles_.size());
    for (int i = 0; i < size(); ++i) {
        const long long key = CellKey(bubbles_[static_cast<size_t>(i)].cell);
        const auto [it, inserted] = last.try_emplace(key, i);
        if (inserted) {
            first_.emplace(key, i);
        } else {
            // Bubbles sharing a cell form a chain in list order: with positions 3 and 7 in one
            // cell, first_ keeps 3 and nextInCell_[3] becomes 7.
            nextInCell_[static_cast<size_t>(it->second)] = i;
            it->second = i;
        }
    }
    // Linked once per board, so that each drop count only copies these lists.
    copyOffsets_.reserve(bubbles_.size() + 1);
    // The leading 0 gives one offset more than there are bubbles, so a range ends where the next
    // begins: link counts 2, 0, 3 give 0, 2, 2, 5.
    copyOffsets_.push_back(0);
    for (const ForecastBubble& b : bubbles_) {
        for (const GridCell linked : b.linkCells) {
            for (int j = At(linked); j != kNone; j = NextInCell(j)) copyLinks_.push_back(j);
        }
        copyOffsets_.push_back(static_cast<int>(copyLinks_.size()));
    }
}

ForecastBoard ForecastBoard::Take(const std::vector<Bubble*>& list) {
    std::unordered_map<const Bubble*, int> position;
    position.reserve(list.size());
    for (const Bubble* b : list) {
        if (b) position.try_emplace(b, static_cast<int>(position.size()));
    }
    std::vector<ForecastBubble> bubbles;
    bubbles.reserve(position.size());
    for (const Bubble* b : list) {
        // For the list A, B, A the second A has position 0 while two bubbles are already copied,
        // so it is skipped and positions stay equal to indexes in bubbles.
        if (!b || position.at(b) != static_cast<int>(bubbles.size())) continue;  // a repeated entry
        ForecastBubble& f = bubbles.emplace_back();
        f.ID = b->ID;
        f.special = b->special;
        f.cell = b->Cell();
        f.killNum = b->killNum;
        if (BubbleComponent* kind = b->component.get()) {
            f.colors = kind->colors;
            kind->IsContainColor(f.containColor);
            f.destroyColor = kind->GetDestroyColor();
            f.keepSpreading = kind->IsKeepSpreading();
            f.propRemovable = kind->CheckCanEliminatedProp();
            f.fishGivesWay = kind->IsAirDrumFishDestroyed();
        }
        for (const Bubble* linked : b->linkedBubbles) {
            if (!linked) continue;
            f.linkCells.push_back(linked->Cell());
            if (const auto it = position.find(linked); it != position.end()) f.links.push_back(it->second);
        }
    }
    return ForecastBoard(std::move(bubbles));
}

int ForecastBoard::At(GridCell cell) const {
    const auto it = first_.find(CellKey(cell));
    return it == first_.end() ? kNone : it->second;
}

int ForecastBoard::BySite(GridCell cell, BubbleSiteType site) const {
    const GridCell next = SiteCell(cell, site);
    if (next == kNoCell) return kNone;
    const int i = At(next);
    return i != kNone && (*this)[i].ID < BubbleId::FirstProp ? i : kNone;
}
