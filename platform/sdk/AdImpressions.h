#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace platform {

// What each ad network's client reports with a paid impression, as its callbacks hand it over. Texts
// a network leaves out are absent.

// The MAX client's ad information.
struct MaxImpression {
    std::optional<std::string> AdUnitIdentifier;
    std::optional<std::string> NetworkName;
    std::optional<std::string> NetworkPlacement;
    std::optional<std::string> Placement;
    std::optional<std::string> CreativeIdentifier;
    double Revenue = 0;  // US dollars
};

// The AdMob client's response information: the adapter that served, and the response's extras.
struct AdMobAdapterResponse {
    std::string AdapterClassName;
    std::string AdSourceName;
    std::string AdSourceId;
    std::string AdSourceInstanceId;
    std::string AdSourceInstanceName;
    std::map<std::string, std::string> AdUnitMapping;  // the adapter's own keys ("placement_id", ...)
};

struct AdMobResponseInfo {
    std::string ResponseId;
    std::optional<AdMobAdapterResponse> LoadedAdapterResponseInfo;
    std::map<std::string, std::string> ResponseExtras;
};

// The AdMob client's paid value: micro-units of its currency.
struct AdMobAdValue {
    std::int64_t Value = 0;
    std::string CurrencyCode;
    std::string Precision;  // the name of the precision type ("Estimated", "PublisherProvided", ...)
};

// The IronSource client's impression data.
struct IronSourceImpression {
    std::optional<std::string> AdUnit;
    std::optional<std::string> AdNetwork;
    std::optional<std::string> InstanceId;
    std::optional<std::string> Placement;
    std::optional<std::string> AuctionId;
    std::optional<std::string> Country;
    std::optional<double> Revenue;
};

}  // namespace platform
