#pragma once

#include <string>
#include <vector>

#include "ads/AdmobAdMgr.h"
#include "ads/MaxAdFormat.h"
#include "ads/UnitPool.h"
#include "platform/sdk/AdmobSdk.h"

// How AdMob's full-screen pools meet the AdMob SDK: the pool's calls, its rules and the SDK's events.
namespace AdmobPools {

// The pool's SDK calls for one format; each request carries the Amazon slot as a mediation extra.
UnitPoolNetwork Network(platform::AdmobSdk::Format format, std::string amazonSlot);
// AdMob's rules for "rv" or "inter".
UnitPoolRules Rules(const std::string& adType);
// Hands the SDK's events of `format` to `pool`; loaded ads are estimated and paid ones reported as `paid`.
void RegisterEventHandlers(platform::AdmobSdk::Format format, UnitPool& pool, MaxAdFormat paid);
// The request of a load: an empty one, with the Amazon slot (banners: and its size) as a mediation
// extra when the channel names a slot.
platform::AdmobSdk::AdRequest GetAdRequest(const std::string& amazonSlot, int width = 0, int height = 0);
// A load's answer to `pool`: the loaded ad's response, or none and the failure's code.
void OnAdLoad(UnitPool& pool, const std::string& unitId, const platform::AdMobResponseInfo* response,
              int code, MaxAdFormat format);
// The revenue estimate of a loaded ad of `unitId` from what its response names, into `info`.
void SetRevenue(AdUnitInfo& info, const std::string& unitId, MaxAdFormat format);
// The unit ids of a server list, each logged; none for an absent list.
std::vector<std::string> ServerIds(const std::string& adType, const std::vector<IdItem>* items);
// What the revenue estimate reads of a load's response: source, instance and group names.
AdUnitInfo Describe(const platform::AdMobResponseInfo& response);

}  // namespace AdmobPools
