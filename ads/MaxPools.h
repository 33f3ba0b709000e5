#pragma once

#include <string>

#include "ads/AdManager.h"
#include "ads/UnitPool.h"
#include "platform/sdk/MaxSdk.h"

// How MAX's full-screen pools meet the MAX SDK: the pool's calls, its rules and the SDK's events.
namespace MaxPools {

// The pool's SDK calls for one format; first loads go through the pre-bid of `preBidSlot`.
UnitPoolNetwork Network(platform::MaxSdk::Format format, std::string preBidSlot);
// MAX's rules for "rv" or "inter".
UnitPoolRules Rules(const std::string& adType);
// Hands the SDK's events of `format` to `pool`; paid impressions go to the revenue report as `paid`.
void Listen(platform::MaxSdk::Format format, UnitPool& pool, MaxAdFormat paid);

}  // namespace MaxPools
