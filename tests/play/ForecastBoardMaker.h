#pragma once

#include <array>
#include <vector>

#include "board/GridCell.h"
#include "play/forecast/ForecastBoard.h"

// Forecast boards built in tests: bubbles appended in order and linked with their occupied
// neighbours both ways, in the board's link order, as a level build links them.
struct ForecastBoardMaker {
    std::vector<ForecastBubble> bubbles;

    // A plain bubble of colour c (1-6) in the cell; other kinds adjust the returned entry.
    ForecastBubble& Add(int x, int y, int c) {
        ForecastBubble& b = bubbles.emplace_back();
        b.ID = c;
        b.special = 0;
        b.cell = {x, y};
        b.colors[0] = c;
        b.containColor = c >= 1 && c <= 6 ? c : -1;
        b.destroyColor = c;
        const int self = static_cast<int>(bubbles.size()) - 1;
        constexpr std::array<BubbleSiteType, 6> order = {
            BubbleSiteType::Left,  BubbleSiteType::LeftUp,     BubbleSiteType::RightUp,
            BubbleSiteType::Right, BubbleSiteType::LeftBottom, BubbleSiteType::RightBottom,
        };
        for (const BubbleSiteType side : order) {
            const GridCell n = NeighbourCell({x, y}, side);
            for (int i = 0; i < self; ++i) {
                ForecastBubble& other = bubbles[static_cast<size_t>(i)];
                if (other.cell != n) continue;
                bubbles[static_cast<size_t>(self)].links.push_back(i);
                bubbles[static_cast<size_t>(self)].linkCells.push_back(n);
                other.links.push_back(self);
                other.linkCells.push_back({x, y});
                break;
            }
        }
        return bubbles.back();
    }
    ForecastBoard Build() const { return ForecastBoard(bubbles); }
};
