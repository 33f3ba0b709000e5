/*
 * Holds the defaults for strategies that do not override these calls. Both callback requests
 * answer -1 before they return, so a caller is not left waiting.
 */
#include "play/IStrategy.h"

#include <algorithm>

#include "data/tables/IncreaseProbabilityConfig.h"
#include "platform/core/Log.h"

void IStrategy::AsyncGetRandomID(bool /*isForce*/, ColorCallback cb) {
    platform::Log::Error("IStrategy: this strategy has no asynchronous colour request");
    if (cb) cb(-1);
}

void IStrategy::GetAirDumFishDirection(Bubble* /*target*/, DirectionCallback cb) {
    platform::Log::Error("IStrategy: this strategy gives no puffer-fish direction");
    if (cb) cb(-1);
}

int IStrategy::GetProbability(int pro) {
    // Starting from 1 keeps the upper bound usable when the table is empty.
    int greatest = 1;
    for (const IncreaseProbabilityConfig& row : IncreaseProbabilityConfig::Datas())
        greatest = std::max(greatest, row.Difficult);
    return pro < 1 ? 1 : std::min(pro, greatest);
}
