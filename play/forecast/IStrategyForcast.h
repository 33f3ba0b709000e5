#pragma once

#include "play/forecast/ForecastWeights.h"

struct ForecastSnapshot;

// The weight step of a forecast strategy as an interface of its own. Nothing implements it: the
// forecast strategies take the step from StrategyForcast, whose signature it shares.
class IStrategyForcast {
  public:
    virtual ~IStrategyForcast() = default;
    // Fills the weights of the colour table of one forecast.
    virtual void InitExitColorDic(const ForecastSnapshot& snapshot, ColorTable& exitColorDic) const = 0;
};
