#pragma once

#include "play/forecast/StrategyForcast.h"

// Forecast strategy "D": colours weighed by what they could pop and make fall next to the landing cells.
class StrategyD : public StrategyForcast {
  public:
    using StrategyForcast::StrategyForcast;
    ~StrategyD() override { WaitForForecasts(); }

    // The weights from IncreaseProbabilityConfig.
    void InitExitColorDic(const ForecastSnapshot& snapshot, ColorTable& exitColorDic) const override {
        WeighColorTable(snapshot, exitColorDic);
    }

  protected:
    std::vector<WeightBand> WeightBands() const override;
};
