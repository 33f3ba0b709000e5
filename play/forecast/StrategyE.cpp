/*
 * Supplies the weight table and the safe-colour step that the shared forecast runs between its
 * site pass and its weighing. WeightBands is read into the snapshot beforehand; InitSafeColorList
 * works from that snapshot and uses the groups of the site pass to tell which bubbles are left
 * over. Colours it adds to the table are weighed afterwards like the rest.
 */
#include "play/forecast/StrategyE.h"

#include <algorithm>

#include "board/grid/GridModel.h"
#include "data/tables/DifficultLevelConfig_E.h"
#include "data/tables/IncreaseProbabilityAdvanceConfig.h"
#include "play/DynamicDifficultyManager.h"

int StrategyE::GetProbability(int pro) {
    return DynamicDifficultyManager::Instance().GetProbability(pro);
}

int StrategyE::GetPreDifficultID(int level) {
    return DifficultLevelConfig_E::DesignedDifficulty(level);
}

std::vector<WeightBand> StrategyE::WeightBands() const {
    std::vector<WeightBand> bands;
    for (const IncreaseProbabilityAdvanceConfig& r : IncreaseProbabilityAdvanceConfig::Datas()) {
        bands.push_back({r.Id, r.QuantityWeight, r.DropWeight, r.SafeWeight, r.Min, r.Max, r.Difficult});
    }
    return bands;
}

void StrategyE::InitSafeColorList(const ForecastSnapshot& snapshot, ForecastTables& tables) const {
    const ForecastBoard& board = snapshot.board;
    // One flag per bubble, by its index on the board, so that the test below needs no search
    // through the groups.
    std::vector<char> grouped(static_cast<size_t>(board.size()), 0);
    for (const auto& [cell, groups] : tables.siteDic) {
        for (const SameArea& group : groups) {
            for (const int m : group.SameColorList) grouped[static_cast<size_t>(m)] = 1;
        }
    }
    const int rowBound = LowestRowsBound(snapshot.lowestRow, 9);
    tables.safeLst.clear();
    ColorTable counts;  // colour -> safe bubbles (in SafeNum), in order of first appearance
    for (int i = 0; i < board.size(); ++i) {
        const ForecastBubble& b = board[i];
        if (grouped[static_cast<size_t>(i)] || b.cell.y >= rowBound || !b.HasColor()) continue;
        tables.safeLst.push_back(i);
        const int color = b.colors[0];
        // Bubbles of other colours stay in safeLst but are not counted.
        if (color < 1 || color > 6) continue;
        Probability* counted = FindColor(counts, color);
        if (!counted) counted = &counts.emplace_back(color, Probability{}).second;
        ++counted->SafeNum;
    }
    const std::vector<WeightBand> rows =
        GetCurrentIncreaseProbablityList(snapshot.bands, snapshot.levelProbability);
    for (const auto& [color, counted] : counts) {
        // A colour that has a group keeps its entry: with 3 grouped and 4 safe bubbles, Count
        // stays 3 and SafeNum becomes 4.
        Probability* entry = FindColor(tables.exitColorDic, color);
        if (!entry) entry = &tables.exitColorDic.emplace_back(color, Probability{}).second;
        entry->SafeNum = counted.SafeNum;
        entry->SafePro = GetSafeWeitghtByNum(counted.SafeNum, rows);
    }
}
