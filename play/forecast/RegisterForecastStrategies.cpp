/*
 * Enters makers under the keys "D" and "E"; each call of a maker builds a new strategy from the
 * context it is handed.
 */
#include "play/forecast/RegisterForecastStrategies.h"

#include "play/StrategyFactory.h"
#include "play/forecast/StrategyD.h"
#include "play/forecast/StrategyE.h"

void RegisterForecastStrategies(StrategyFactory& factory) {
    factory.Register("D",
                     [](const StrategyContext& context) { return std::make_unique<StrategyD>(context); });
    factory.Register("E",
                     [](const StrategyContext& context) { return std::make_unique<StrategyE>(context); });
}
