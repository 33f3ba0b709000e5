#pragma once

#include <array>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "board/BubbleSiteType.h"
#include "board/GridCell.h"

class Bubble;

// One board bubble as the colour forecast sees it: its fields and the answers of its kind's rules,
// copied on the main thread, so the forecast never touches a live bubble.
struct ForecastBubble {
    int ID = -1;
    int special = 0;  // first cover code; 11 is ice
    GridCell cell{-1, -1};
    int killNum = 0;  // cover layers left; 0 pops with its group
    std::array<int, 6> colors{-1, -1, -1, -1, -1, -1};
    int containColor = -1;  // the kind's first ordinary colour, -1 when it holds none
    int destroyColor = -1;  // the colour the bubble counts as
    bool keepSpreading = true;
    bool propRemovable = true;
    bool fishGivesWay = true;
    // The linked bubbles standing on the board (list positions), in link order; a link to a bubble
    // that has left the board has no position and is left out.
    std::vector<int> links;
    // The cells of every linked bubble, in link order: the drop count links its copy by cell.
    std::vector<GridCell> linkCells;

    bool HasColor() const { return containColor != -1; }
    // Joins a flood whose root has this id: the id is a colour 1-6 of the kind's set.
    bool Accepts(int rootId) const;
};

// The board's bubble list for one forecast, in list order, with an index of its cells. Positions in
// `bubbles` are the bubbles' identities for the whole forecast.
class ForecastBoard {
  public:
    static constexpr int kNone = -1;

    ForecastBoard() = default;
    explicit ForecastBoard(std::vector<ForecastBubble> bubbles);
    // The copy of a live list, main thread; empty entries are skipped.
    static ForecastBoard Take(const std::vector<Bubble*>& list);

    const std::vector<ForecastBubble>& bubbles() const { return bubbles_; }
    const ForecastBubble& operator[](int i) const { return bubbles_[static_cast<std::size_t>(i)]; }
    int size() const { return static_cast<int>(bubbles_.size()); }

    // The first bubble of the list in the cell, kNone when it is empty.
    int At(GridCell cell) const;
    // The next bubble of the list in the same cell as bubble i, kNone after the last.
    int NextInCell(int i) const { return nextInCell_[static_cast<std::size_t>(i)]; }
    // The neighbour of `cell` in `site` as the board's site look-up answers: kNone when the cell lies
    // outside its row, is empty or holds a prop.
    int BySite(GridCell cell, BubbleSiteType site) const;

    // The links of the drop count's copy, flat: bubble i's are copyLinks()[copyOffsets()[i] ..
    // copyOffsets()[i + 1]), every bubble standing in the cell of one of its links, in link order.
    const std::vector<int>& copyOffsets() const { return copyOffsets_; }
    const std::vector<int>& copyLinks() const { return copyLinks_; }

  private:
    std::vector<ForecastBubble> bubbles_;
    std::unordered_map<long long, int> first_;  // cell -> first bubble there
    std::vector<int> nextInCell_;
    std::vector<int> copyOffsets_;
    std::vector<int> copyLinks_;
};
