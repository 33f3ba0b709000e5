/*
 * Copies each row of IncreaseProbabilityConfig, in table order, into a weight band whose safe
 * weight is always 0.
 */
#include "play/forecast/StrategyD.h"

#include "data/tables/IncreaseProbabilityConfig.h"

std::vector<WeightBand> StrategyD::WeightBands() const {
    std::vector<WeightBand> bands;
    for (const IncreaseProbabilityConfig& r : IncreaseProbabilityConfig::Datas()) {
        bands.push_back({r.Id, r.QuantityWeight, r.DropWeight, 0, r.Min, r.Max, r.Difficult});
    }
    return bands;
}
