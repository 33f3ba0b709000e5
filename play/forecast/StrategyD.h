#pragma once

#include "play/forecast/StrategyForcast.h"

// Forecast strategy "D": colours weighed by what they could pop and make fall next to the landing cells.
class StrategyD : public StrategyForcast {
  public:
    using StrategyForcast::StrategyForcast;

  protected:
    std::vector<WeightBand> WeightBands() const override;
};
