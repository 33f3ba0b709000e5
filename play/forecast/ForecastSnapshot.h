#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "board/GridCell.h"
#include "play/forecast/ForecastBoard.h"
#include "play/forecast/ForecastWeights.h"

// Everything one colour forecast reads, copied on the main thread when the forecast is asked for;
// the worker owns its copy and reads no live game state.
struct ForecastSnapshot {
    ForecastBoard board;
    std::size_t reachableCount = 0;            // bubbles the reachability scan last found
    std::vector<GridCell> landingCells;        // the scan's landing cells, in scan order
    int levelProbability = 0;                  // the level's difficulty weight
    int invalidShot = 0;                       // consecutive shots that removed nothing
    int lowestRow = 0;                         // row of the lowest occupied row, never above 0
    std::vector<std::pair<int, int>> basePro;  // colour id -> base weight
    std::vector<WeightBand> bands;             // the strategy's weight table, in table order
    uint64_t seed = 1;                         // of the weighted draw
};
