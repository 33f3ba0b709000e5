/*
 * Starts the attribution service and handles what it reports back. Successful conversion data is
 * parsed, saved as the channel properties, sent to analytics and then passed to the receiver. The
 * channel properties live both in memory and in the profile, and the setter writes both.
 */
#include "data/analytics/AFManager.h"

#include <utility>

#include "data/analytics/DotManager.h"
#include "data/backend/Config.h"
#include "framework/core/DebugUtils.h"
#include "framework/core/ProfileMgr.h"
#include "platform/core/Log.h"
#include "platform/json/Json.h"
#include "platform/sdk/AttributionService.h"

void AFManager::Init(const std::string& distinctId) {
    platform::AttributionService& client = platform::AttributionService::Current();
    client.SetIsDebug(DebugUtils::isOpenLog());
    devKey = Config::Current().afDevKey;
    appID = Config::Current().packageName;
    UWPAppID = appID;
    getConversionData = true;
    platform::AttributionService::Listener listener;
    if (getConversionData) {
        // The handlers hold a plain pointer to this manager, so it must outlive the service's use
        // of them.
        listener = {[this](const std::string& text) { onConversionDataSuccess(text); },
                    [this](const std::string& text) { onConversionDataFail(text); },
                    [this](const std::string& text) { onAppOpenAttribution(text); },
                    [this](const std::string& text) { onAppOpenAttributionFailure(text); }};
    }
    // Android is identified by the package name, other platforms by the separate app id.
    client.InitSDK(devKey, client.IsAndroid() ? appID : macOSAppID, *this, std::move(listener));
    client.SetCustomerUserId(distinctId);
    client.StartSDK();
    client.WaitForCustomerUserId(true);
    client.SetOutOfStore(Config::Current().channel);
    // These device identifiers are requested on Android only.
    if (client.IsAndroid()) {
        client.SetCollectIMEI(true);
        client.SetCollectAndroidID(true);
        client.SetCollectOaid(true);
    }
}

const std::string& AFManager::Channel_properties() {
    std::string& cached = Instance().channel_properties;
    // Empty text means not loaded yet, so the profile is read on first use, with the default when
    // nothing is saved. The returned reference is to the cache itself, so a later set changes what
    // the caller sees.
    if (cached.empty()) cached = ProfileMgr::GetString(kChannelPropertiesKey, kDefaultChannelProperties);
    return cached;
}

void AFManager::SetChannel_properties(const std::string& text) {
    Instance().channel_properties = text;
    ProfileMgr::SaveString(kChannelPropertiesKey, text);
}

std::string AFManager::GetAppsFlyerId() {
    return platform::AttributionService::Current().GetAppsFlyerId();
}

void AFManager::onConversionDataSuccess(const std::string& text) {
    platform::AttributionService::Current().AFLog("AFManager didReceiveConversionData", text);
    const std::optional<AFModel> model = AFModel::Parse(text);
    if (!model) {
        // Unreadable data leaves the saved properties as they were, and neither analytics nor the
        // receiver hears of it.
        platform::Log::Error("attribution conversion data is not a JSON object; ignored");
        return;
    }
    // A missing field becomes an empty text, so the same nine keys are present each time; only the
    // media source has a placeholder of its own.
    const auto value = [](const std::optional<std::string>& field) { return field.value_or(""); };
    const DotManager::EventValues properties = {
        {"af_status", value(model->af_status)}, {"MediaSource", model->media_source.value_or("未知")},
        {"Campaign", value(model->campaign)},   {"CampaignId", value(model->campaign_id)},
        {"AfAdset", value(model->af_adset)},    {"AfAdsetId", value(model->af_adset_id)},
        {"AfAd", value(model->af_ad)},          {"AdId", value(model->ad_id)},
        {"AfSiteid", value(model->af_siteid)},
    };
    platform::Json stored = platform::Json::object();
    // The cast throws unless the value is exactly a std::string, so a new entry above must not be
    // a bare literal or a number.
    for (const auto& [key, field] : properties) stored[key] = std::any_cast<std::string>(field);
    SetChannel_properties(platform::DumpJson(stored));
    DebugUtils::Log("AFManager didReceiveConversionData  Channel_properties  ", Channel_properties(), "cyan");
    DotManager::Instance().UserSetOnce(properties);
    // Called last, so a receiver that reads the channel properties already finds the new ones.
    if (conversionReceiver) conversionReceiver(*model);
}

// A failure is only logged; the properties saved earlier stay in force.
void AFManager::onConversionDataFail(const std::string& text) {
    platform::AttributionService::Current().AFLog("didReceiveConversionDataWithError", text);
}

void AFManager::onAppOpenAttribution(const std::string& text) {
    platform::AttributionService::Current().AFLog("onAppOpenAttribution", text);
}

void AFManager::onAppOpenAttributionFailure(const std::string& text) {
    platform::AttributionService::Current().AFLog("onAppOpenAttributionFailure", text);
}
