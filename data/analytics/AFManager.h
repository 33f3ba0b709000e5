#pragma once

#include <functional>
#include <string>

#include "data/analytics/AFModel.h"
#include "framework/core/SingletonGetMono.h"

// Starts the attribution service and turns its conversion data into the player's channel properties
// (sent with the login), the attribution user properties and the ad layer's set-up. The service's
// callbacks arrive on the main thread and reach this component only while it lives.
class AFManager : public SingletonGetMono<AFManager> {
  public:
    // The eight-key text the channel properties read as before any conversion data.
    static constexpr const char* kDefaultChannelProperties =
        R"({"MediaSource": "","Campaign": "","CampaignId": "","AfAdset": "","AfAdsetId": "","AfAd": "","AdId":"","AfSiteid":""})";
    static constexpr const char* kChannelPropertiesKey = "channel_properties";

    // Where the conversion record goes on: the ad layer installs its entry at start-up.
    static inline std::function<void(const AFModel&)> conversionReceiver;

    // Starts the service with the channel's developer key and the package name; `distinctId` (the
    // analytics distinct id) becomes the customer user id.
    void Init(const std::string& distinctId);

    // The cache, else the stored text, else the eight-key default (then cached, not stored).
    static const std::string& Channel_properties();
    // Caches and stores.
    static void SetChannel_properties(const std::string& text);
    // The attribution service's install id.
    static std::string GetAppsFlyerId();

    // The attribution service's callbacks.
    virtual void onConversionDataSuccess(const std::string& text);
    virtual void onConversionDataFail(const std::string& text);
    virtual void onAppOpenAttribution(const std::string& text);
    virtual void onAppOpenAttributionFailure(const std::string& text);

    // Set by Init: the channel's developer key and the package name (the app id on Android).
    std::string devKey;
    std::string appID;
    std::string UWPAppID;
    // The store's numeric app id, used instead of `appID` off Android; no store lists this build yet.
    std::string macOSAppID;
    // The conversion-data listener is registered only while this is set (Init sets it).
    bool getConversionData = false;

  private:
    std::string channel_properties;
};
