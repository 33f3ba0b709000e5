/*
 * Turns a paid impression from MAX, AdMob or IronSource into one MediumAdInfo and reports its
 * revenue. The three network overloads of sendIlrd fill that record and log it, then hand it to
 * the overload that takes a MediumAdInfo, which does the sending. There banners are first gathered
 * in BannerTally, which all networks share, while other formats go straight on. A single value
 * then feeds the revenue counters, the impression events, sendOver and finally sendTaiJi, whose
 * backend replies come back through callbacks and send further events.
 */
#include "ads/MaxConfig.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

#include "ads/AdManager.h"
#include "ads/AdmobAdMgr.h"
#include "ads/MaxManager.h"
#include "data/analytics/AFManager.h"
#include "data/analytics/DotManager.h"
#include "data/analytics/DotValue.h"
#include "data/analytics/FirebaseUtils.h"
#include "data/backend/CommHttpManager.h"
#include "framework/core/Singleton.h"

namespace {

// Banner revenue since the last banner report, and banner impressions this run.
struct BannerTally : Singleton<BannerTally> {
    // Holds the revenue not yet reported. Taking it for a report sets it back to 0, so no banner
    // is counted in two reports.
    double bannerRevenue = 0;
    // Never set back, so reports fall on the 5th, 10th, 15th banner of the run and so on,
    // whichever networks served them.
    int bannerNum = 0;
};

using Values = DotManager::EventValues;
using Parameters = DotManager::FirebaseParameters;

// Steps of eCPM in US dollars. Each one is tested on its own, so an eCPM of 32 matches 5, 10, 15,
// 20 and 30, not just the highest.
constexpr std::array<int, 12> kThresholds = {5, 10, 15, 20, 30, 40, 50, 60, 80, 100, 120, 150};
constexpr int kBannersPerReport = 5;

// A field the SDK left out becomes an empty text, so the reports keep the same set of keys for
// every impression.
std::string Text(const std::optional<std::string>& text) {
    return text.value_or("");
}

// Reports carry this whole text as the format, not the bare name: a banner gives
// MaxAdFormat{label='BANNER'}.
std::string Label(MaxAdFormat format) {
    return "MaxAdFormat{label='" + std::string(ToString(format)) + "'}";
}

// Runs before the shared overload adjusts anything, so the log shows the revenue as converted from
// the network, even when it is negative, and has a line for every banner, including those held
// back.
void LogInfo(const MediumAdInfo& info, std::string_view step) {
    AdManager::AdLog(info.AdPlatform, std::string(ToString(info.AdFormat)), std::string(step),
                     "revenue " + MaxConfig::FormatDouble(info.Revenue) + " from " + info.NetworkName);
}

// An event whose value is summed by the attribution service: the backend's lifetime-value names.
void SendValueEvent(const std::string& name, double value) {
    // The first list holds the event's values and the second its Firebase parameters, which also
    // carry the event's own name as an entry. The amount goes under both "value" and
    // "_valueToSum".
    DotManager::Instance().sendEvent(
        name, DottingType::None,
        Values{{"value", value}, {"currency", std::string("USD")}, {"_valueToSum", value}},
        Parameters{{name, name}, {"value", value}, {"currency", std::string("USD")}, {"_valueToSum", value}});
}

// Pairs names and values by position and stops at the shorter list: three names with two values
// send two events, and an empty list sends none.
void SendNamedValues(const std::vector<std::string>& names, const std::vector<float>& values) {
    for (std::size_t i = 0; i < names.size() && i < values.size(); ++i) SendValueEvent(names[i], values[i]);
}

}  // namespace

std::string_view ToString(MaxAdFormat format) {
    // Looked up by the enumerator's number, so the order here must follow the order of
    // MaxAdFormat. A new format needs its name added at the matching place, or it is reported as
    // "INTER".
    static constexpr std::array<std::string_view, 5> kNames = {"INTER", "REWARDED", "BANNER", "OPENAPP",
                                                               "MREC"};
    const auto index = static_cast<std::size_t>(format);
    return index < kNames.size() ? kNames[index] : "INTER";
}

// MAX gives the revenue as a plain amount, so it is copied unscaled. The ad unit name, group name
// and precision are not filled on this path.
void MaxConfig::sendIlrd(const platform::MaxImpression& impression, MaxAdFormat format) {
    MediumAdInfo info;
    info.AdUnitIdentifier = Text(impression.AdUnitIdentifier);
    info.AdFormat = format;
    info.NetworkName = Text(impression.NetworkName);
    info.NetworkPlacement = Text(impression.NetworkPlacement);
    info.Placement = Text(impression.Placement);
    info.CreativeIdentifier = Text(impression.CreativeIdentifier);
    info.AdPlatform = "Max";
    info.CurrencyCode = MaxManager::SdkCountryCode();
    info.Revenue = impression.Revenue;
    LogInfo(info, "sendIlrd-Max");
    sendIlrd(info);
}

// Combines two sources: the response tells which network filled the ad, the paid value tells what
// it earned. Without a loaded adapter the network fields stay unset, but the revenue is still
// reported.
void MaxConfig::sendIlrd(std::string_view adUnitId, const platform::AdMobResponseInfo& response,
                         const platform::AdMobAdValue& paid, MaxAdFormat format) {
    MediumAdInfo info;
    info.AdUnitIdentifier = adUnitId;
    info.AdFormat = format;
    info.CreativeIdentifier = response.ResponseId;
    info.AdPlatform = "AdMob";
    info.CurrencyCode = paid.CurrencyCode;
    // The group name is optional in the response extras; find avoids adding or assuming the key.
    if (const auto group = response.ResponseExtras.find("mediation_group_name");
        group != response.ResponseExtras.end())
        info.GroupName = group->second;
    info.PrecisionType = paid.Precision;
    if (const auto& adapter = response.LoadedAdapterResponseInfo) {
        info.AdUnitName = adapter->AdapterClassName;
        info.NetworkName = adapter->AdSourceName;
        info.NetworkPlacement = adapter->AdSourceInstanceId;
        info.Placement = adapter->AdSourceId;
        // The filter gets the unscaled paid value together with the adapter, and its result is
        // used as the revenue as it stands. Dividing before or after this call would scale the
        // amount twice.
        info.Revenue = AdmobAdMgr::FilterFbEcpmRevenue(paid.Value, *adapter);
    } else {
        // AdMob states amounts in millionths of a currency unit: 2500 becomes 0.0025. The cast
        // comes first because an integer division would drop the fraction.
        info.Revenue = static_cast<double>(paid.Value) / 1'000'000;
    }
    LogInfo(info, "sendIlrd-Admob");
    sendIlrd(info);
}

void MaxConfig::sendIlrd(const platform::IronSourceImpression& impression) {
    MediumAdInfo info;
    info.AdUnitIdentifier = Text(impression.AdUnit);
    const std::string unit = Text(impression.AdUnit);
    // IronSource names the ad kind in text. Anything but these two names, a missing one included,
    // counts as an interstitial.
    info.AdFormat = unit == "banner"           ? MaxAdFormat::BANNER
                    : unit == "rewarded_video" ? MaxAdFormat::REWARDED
                                               : MaxAdFormat::INTER;
    info.NetworkName = Text(impression.AdNetwork);
    info.NetworkPlacement = Text(impression.InstanceId);
    info.Placement = Text(impression.Placement);
    info.CreativeIdentifier = Text(impression.AuctionId);
    info.AdPlatform = "IronSource";
    info.CurrencyCode = Text(impression.Country);
    // An impression without revenue is still reported, with 0.
    info.Revenue = impression.Revenue.value_or(0);
    LogInfo(info, "sendIlrd");
    sendIlrd(info);
}

// The common end of every path. For a banner report the value is the sum of five impressions,
// while the unit, network, placement and creative are those of the fifth one alone.
void MaxConfig::sendIlrd(const MediumAdInfo& info) {
    const std::string label = Label(info.AdFormat);
    // A negative or NaN revenue counts as 0. Without this one such banner would lower the running
    // sum, or turn it into NaN for the whole report.
    double value = info.Revenue < 0 || std::isnan(info.Revenue) ? 0 : info.Revenue;
    if (info.AdFormat == MaxAdFormat::BANNER) {
        BannerTally& tally = BannerTally::Instance();
        ++tally.bannerNum;
        tally.bannerRevenue += value;
        // Four banners out of five end here with their revenue kept in the tally. Nothing sends a
        // remainder of one to four banners when the run ends.
        if (tally.bannerNum % kBannersPerReport != 0) return;
        // Takes the sum and empties it in one step. Banners of 0.001, 0.002, 0.001, 0.003 and
        // 0.001 are reported as 0.008, which is an eCPM of 8 in sendOver and so reaches no
        // threshold.
        value = std::exchange(tally.bannerRevenue, 0);
    }

    DotManager& dot = DotManager::Instance();
    // Rewarded and interstitial revenue goes out twice, once under its own counter and once under
    // ad_revenue, which takes every format. Adding the counters together would therefore count it
    // double.
    if (info.AdFormat == MaxAdFormat::REWARDED) dot.sendAfEvent(AfEventType::rv_revenue, value);
    if (info.AdFormat == MaxAdFormat::INTER) dot.sendAfEvent(AfEventType::inter_revenue, value);
    dot.sendAfEvent(AfEventType::ad_revenue, value);

    // This event carries the revenue as text, the same text under two keys; the impression events
    // below pass the number itself.
    const std::string revenue = FormatDouble(value);
    const std::string appsFlyerId = AFManager::GetAppsFlyerId();
    const std::string usd = "USD";
    // Fills the keys for which MediumAdInfo has no source, so that they are still present in the
    // event.
    const std::string none;
    dot.sendEvent("max_ilrd", DottingType::None,
                  Values{{"adunit_id", info.AdUnitIdentifier},
                         {"adunit_name", info.AdUnitName},
                         {"CreativeIdentifier", info.CreativeIdentifier},
                         {"network_name", info.NetworkName},
                         {"network_placement_id", info.NetworkPlacement},
                         {"country", info.CurrencyCode},
                         {"ad_platform", info.AdPlatform},
                         {"ad_placement", info.Placement},
                         {"group_name", info.GroupName},
                         {"PrecisionType", info.PrecisionType},
                         {"publisher_revenue", revenue},
                         {"af_revenue", revenue},
                         {"adunit_format", label},
                         {"appsflyer_id", appsFlyerId},
                         {"ad_Network", none},
                         {"adgroup_id", none},
                         {"encryption_CPM", none},
                         {"ab_tast", none},
                         {"af_currency", usd}},
                  Parameters{{"max_ilrd", std::string("max_ilrd")},
                             {"adunit_id", info.AdUnitIdentifier},
                             {"adunit_name", info.AdUnitName},
                             {"CreativeIdentifier", info.CreativeIdentifier},
                             {"network_name", info.NetworkName},
                             {"network_placement_id", info.NetworkPlacement},
                             {"ad_placement", info.Placement},
                             {"publisher_revenue", revenue},
                             {"af_revenue", revenue},
                             {"country", info.CurrencyCode},
                             {"ad_platform", info.AdPlatform},
                             {"appsflyer_id", appsFlyerId},
                             {"ad_Network", none},
                             {"adgroup_id", none},
                             {"encryption_CPM", none},
                             {"ab_tast", none},
                             {"af_currency", usd},
                             {"adunit_format", label}});

    // This event goes to Firebase directly, so it is left out while there is no Firebase app. The
    // events sent through sendEvent do not depend on this test.
    if (FirebaseUtils::FirebaseApp()) {
        dot.SendFirebase("ad_impression", Parameters{{"ad_impression", std::string("ad_impression")},
                                                     {"ad_source", info.NetworkName},
                                                     {"ad_placement", info.Placement},
                                                     {"ad_unit_name", info.AdUnitIdentifier},
                                                     {"CreativeIdentifier", info.CreativeIdentifier},
                                                     {"value", value},
                                                     {"currency", usd},
                                                     {"ad_format", label},
                                                     {"ad_platform", info.AdPlatform},
                                                     {"appsflyer_id", appsFlyerId}});
    }

    dot.sendEvent("Ad_Impression_Revenue", DottingType::None,
                  Values{{"currency", usd},
                         {"adNetwork", info.NetworkName},
                         {"ad_placement", info.Placement},
                         {"CreativeIdentifier", info.CreativeIdentifier},
                         {"adFormat", label},
                         {"ad_platform", info.AdPlatform},
                         {"appsflyer_id", appsFlyerId}},
                  Parameters{{"Ad_Impression_Revenue", std::string("Ad_Impression_Revenue")},
                             {"adNetwork", info.NetworkName},
                             {"CreativeIdentifier", info.CreativeIdentifier},
                             {"ad_placement", info.Placement},
                             {"value", value},
                             {"currency", usd},
                             {"adFormat", label},
                             {"ad_platform", info.AdPlatform},
                             {"appsflyer_id", appsFlyerId}});

    // Both get the adjusted value, so for banners the thresholds and the backend requests also see
    // the sum of five.
    sendOver(value);
    sendTaiJi(value);
}

void MaxConfig::sendOver(double value) {
    const double ecpm = value * 1000;
    // Tested before the loop, so the threshold of 5 is never sent on its own: an eCPM of 7 sends
    // nothing, while 12 sends 5 and 10.
    if (ecpm < 10) return;
    for (const int threshold : kThresholds) {
        if (ecpm < threshold) continue;
        // The name carries the threshold but the event's value is the eCPM reached: 0.032 sends
        // max_ilrd_over30 with 32.
        const std::string name = "max_ilrd_over" + std::to_string(threshold);
        DotManager::Instance().sendEvent(
            name, DottingType::None, Values{{"value", ecpm}, {"currency", std::string("USD")}},
            Parameters{{name, name}, {"value", ecpm}, {"currency", std::string("USD")}});
    }
}

void MaxConfig::sendTaiJi(double value) {
    const auto revenue = static_cast<float>(value);
    // The reply names one step, counted from 1, and lists the amounts of the steps. A value of 3
    // sends AdLTV_OneDay_Top30Percent with the third amount, threshold_value[2].
    CommHttpManager::AdImpRevenue1(
        revenue, [](bool success, const std::string&, std::optional<AdImpResponse> reply) {
            // A value of 0 means no event. It must also be kept out because index - 1 would wrap
            // around.
            if (!success || !reply || reply->value == 0) return;
            const auto index = static_cast<std::size_t>(reply->value);
            // A negative value turns into a huge index in the cast, so it is refused here before
            // the list is read. A value equal to the list's size is still valid, as steps count
            // from 1.
            if (reply->value < 0 || index > reply->threshold_value.size()) return;
            SendValueEvent("AdLTV_OneDay_Top" + std::to_string(reply->value) + "0Percent",
                           reply->threshold_value[index - 1]);
        });
    // Here the reply brings the event names itself, in two separate pairs of lists, and each pair
    // is sent in full.
    CommHttpManager::AdImpRevenue3(revenue,
                                   [](bool success, const std::string&, std::optional<AdImp3Response> reply) {
                                       if (!success || !reply) return;
                                       SendNamedValues(reply->key, reply->val);
                                       SendNamedValues(reply->V4key, reply->V4val);
                                   });
}

std::string MaxConfig::FormatDouble(double value) {
    return DotValue::DecimalText(value);
}

double MaxConfig::FormatToDecimal(double value) {
    // Shifts five places, adds a half and cuts the rest: 0.123456 becomes 12345.6, then 12346.1,
    // then 12346, which gives 0.12346.
    return std::trunc(value * 100000 + 0.5) / 100000;
}

int MaxConfig::GetLeadTime(LocalDateTime to, LocalDateTime from) {
    // Counts full spans of 24 hours and drops the rest, not calendar dates: 47 hours give 1, and
    // 23 hours across midnight give 0. The result is negative when `to` is the earlier time.
    return static_cast<int>(std::chrono::duration_cast<std::chrono::days>(to - from).count());
}

double MaxConfig::ChangeDataToD(std::string_view text) {
    // Only a capital E counts: "1.5E-05" gives 0.000015, while "0.25" and "1e-5" give 0.
    if (text.find('E') == std::string_view::npos) return 0;
    double value = 0;
    // from_chars ignores the locale and leaves the 0 in place when the text does not start with a
    // number or the number is out of range.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}
