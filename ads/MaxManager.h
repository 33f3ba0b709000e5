#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/json/JsonRecord.h"

// The server's replacement MAX unit ids (tag "GetMaxReplaceAdIds"); an empty list or text keeps the
// built-in ids.
struct MaxIds {
    std::vector<std::string> rewardIds;
    std::vector<std::string> interIds;
    std::string bannerId;
    std::string mrecId;

    PLATFORM_JSON_FIELDS(rewardIds, interIds, bannerId, mrecId)
};

struct MaxIdsRoot {
    std::optional<MaxIds> idList;

    PLATFORM_JSON_FIELDS(idList)
};

// The MAX SDK's start-up: the wrappers start once the SDK is up, the replacement ids have arrived (or
// the start was forced) and the units are wanted. Main thread only.
class MaxManager {
  public:
    MaxManager() = delete;

    static inline bool _isNeedLoad = false;
    static inline bool _isObtainedID = false;
    static inline bool _isLoaded = false;
    static inline bool _isInitComplete = false;
    static inline bool _isSdkInitialized = false;  // the SDK's own answer whether it has started
    static inline std::optional<MaxIds> MaxNetIds;

    // (Re)starts the SDK; the units load later only when `isNeedLoad`. `isForce` stands in for the
    // replacement-id reply, which then is not waited for.
    static void Init(bool isNeedLoad, bool isForce);
    // Asks the tag service for the replacement ids; the reply, whatever it holds, may start the units.
    static void GetReplaceID();
    static bool IsObtainedID() { return _isObtainedID; }
    static bool IsInitComplete() { return _isInitComplete && _isObtainedID; }
    // The preference "IsShowMaxDebug": open the mediation debugger once the SDK is up.
    static bool IsShowMaxDebug();
    static void SetIsShowMaxDebug(bool show);
    // The SDK configuration's country code once it started, else "".
    static std::string SdkCountryCode();

    static void OnSdkInitializedEvent();
    // Meta Audience Network's data-processing option ("LDU", country 0, state 0).
    static void IphoneSet();
    static void LoadAds();
    static void InitCompleteLoadAd();

    // Tests: the state of a fresh run.
    static void Reset();
};
