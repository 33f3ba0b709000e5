#pragma once

#include <string>
#include <string_view>

#include "ads/MaxAdFormat.h"
#include "ads/MediumAdInfo.h"
#include "framework/core/TimeUtils.h"
#include "platform/sdk/AdImpressions.h"

// The revenue reporter every network wrapper calls with each paid impression: it puts the impression
// into one shape and fans its revenue out to the attribution revenue counters, the impression events,
// the per-impression value thresholds and the backend's lifetime-value requests, whose replies name
// further events. Banner impressions are reported in fives: the banner revenue and count of a run
// start at 0 with each run. Main thread only.
class MaxConfig {
  public:
    MaxConfig() = delete;

    static void sendIlrd(const platform::MaxImpression& impression, MaxAdFormat format);
    static void sendIlrd(std::string_view adUnitId, const platform::AdMobResponseInfo& response,
                         const platform::AdMobAdValue& paid, MaxAdFormat format);
    static void sendIlrd(const platform::IronSourceImpression& impression);
    static void sendIlrd(const MediumAdInfo& info);

    // The revenue text of every report (DotValue::DecimalText).
    static std::string FormatDouble(double value);
    // Rounded half up to 5 decimal places.
    static double FormatToDecimal(double value);
    // Whole days from `from` to `to`.
    static int GetLeadTime(LocalDateTime to, LocalDateTime from);
    // A text in exponent form ("E") as its number; any other text 0.
    static double ChangeDataToD(std::string_view text);

    // The "max_ilrd_over" thresholds the impression's eCPM (value x 1000) reached, from 10 on.
    static void sendOver(double value);
    // The two lifetime-value requests and the events their replies name.
    static void sendTaiJi(double value);
};
