#pragma once

#include <string>

// The MAX network's start-up. Until the MAX wrappers land, the ad network stand-in of the platform
// serves MAX's ads whatever this start-up says: these flags only follow the calls the strategy makes.
class MaxManager {
  public:
    MaxManager() = delete;

    // The start-up flags, process-wide as the SDK is (tests set them to a network's states).
    static inline bool _isNeedLoad = false;        // load the units once the SDK is up
    static inline bool _isObtainedID = false;      // the replacement-id reply came, or Init was forced
    static inline bool _isLoaded = false;          // the units were asked to load since the last Init
    static inline bool _isInitComplete = false;    // the SDK's start-up came since the last Init
    static inline bool _isSdkInitialized = false;  // the SDK's own answer whether it has started

    // (Re)starts the SDK; its units load once both the SDK and the replacement ids are there, and only
    // with `isNeedLoad`. `isForce` counts the replacement ids as obtained.
    static void Init(bool isNeedLoad, bool isForce);
    // Asks for the server's replacement unit ids (none are served here: they count as obtained).
    static void GetReplaceID();
    static bool IsObtainedID();
    // The SDK's start-up has arrived since the last Init, and the replacement ids are there.
    static bool IsInitComplete();
    // The country code of the SDK's configuration (empty before it has one).
    static std::string SdkCountryCode();

    // The preference "IsShowMaxDebug": open the mediation debugger once the SDK has started.
    static bool IsShowMaxDebug();
    static void SetIsShowMaxDebug(bool show);
};
