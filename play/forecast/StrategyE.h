#pragma once

#include "play/forecast/StrategyForcast.h"

// Forecast strategy "E": as "D", with its own weight table, and it also weighs the safe colours:
// colours of bubbles on the lower board that belong to no group next to a landing cell. Its
// difficulty weight follows the player's results (DynamicDifficultyManager).
class StrategyE : public StrategyForcast {
  public:
    using StrategyForcast::StrategyForcast;
    ~StrategyE() override { WaitForForecasts(); }

    // The level's difficulty weight as the colour difficulty adjusts it.
    int GetProbability(int pro) override;
    // The safe bubbles of the lower board and their colours' weights enter the colour table.
    void InitSafeColorList(const ForecastSnapshot& snapshot, ForecastTables& tables) const override;
    // The weights from IncreaseProbabilityAdvanceConfig.
    void InitExitColorDic(const ForecastSnapshot& snapshot, ColorTable& exitColorDic) const override {
        WeighColorTable(snapshot, exitColorDic);
    }
    // The level's designed difficulty in DifficultLevelConfig_E; -1 when it has none.
    static int GetPreDifficultID(int level);

  protected:
    std::vector<WeightBand> WeightBands() const override;
};
