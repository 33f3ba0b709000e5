#pragma once

#include <string>

#include "ads/MaxAdFormat.h"

// One paid impression in the same shape for every network, as the revenue reports take it.
struct MediumAdInfo {
    std::string AdUnitIdentifier;
    std::string AdUnitName;
    MaxAdFormat AdFormat = MaxAdFormat::INTER;
    std::string NetworkName;
    std::string NetworkPlacement;
    std::string Placement;
    std::string CreativeIdentifier;
    std::string AdPlatform;    // "Max", "AdMob" or "IronSource"
    std::string CurrencyCode;  // reported as "country"
    std::string GroupName;
    std::string PrecisionType;
    double Revenue = 0;  // US dollars
    std::string RevenuePrecision;
    std::string DspName;
};
