#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/TimeUtils.h"
#include "screens/AdServices.h"

// What the debug options ask of the home map and its meta features, which live above the shell and
// install their answers at start-up (tests install their own). An empty member does nothing, or
// answers as noted after it.
struct DebugHomeServices {
    // Shows or hides the home's test panel, when the home exists.
    std::function<void(bool shown)> ShowMapGm;

    // The daily challenge: its current stage (empty: 1); draws the reward of the stage cleared last;
    // opens the reward just drawn; starts the day again at stage 1.
    std::function<int()> ChallengeStage;
    std::function<void()> DrawChallengeReward;
    std::function<void()> ShowChallengeReward;
    std::function<void()> ResetChallenge;

    // The daily tasks: the current task's progress to its target; the wave done with its chest
    // waiting; the whole day done.
    std::function<void()> CompleteTask;
    std::function<void()> CompleteRoundTask;
    std::function<void()> CompleteAllTodayTask;

    // The race: the goal in levels (empty: 0); its minute countdown with no text to fill; the window's
    // start and end (reading stores them while absent; empty: the epoch); the start to now and the
    // stored start deleted; rival names drawn; a new race with the progress clock reset to now.
    std::function<int()> RacePassLevel;
    std::function<void()> StartRaceCountdown;
    std::function<LocalDateTime()> RaceUnlockTime;
    std::function<LocalDateTime()> ActiveOverTime;
    std::function<void()> InitRaceTime;
    std::function<void()> DeleteRaceTime;
    std::function<void()> RaceNames;
    std::function<void()> ResetRace;

    static void Set(DebugHomeServices services);
    static const DebugHomeServices& Get();
};

// What the debug options ask of the ad layer, which installs its answers at start-up.
struct DebugAdServices {
    // The ad layer's switches: every gated ad on (empty: on), and the PubMatic test flag (empty: off).
    std::function<bool()> IsShowAd;
    std::function<void(bool on)> SetIsShowAd;
    std::function<bool()> IsPubMaticTestMode;
    std::function<void(bool on)> SetIsPubMaticTestMode;
    // The stored switch that opens the MAX mediation debugger once the SDK is up (empty: off).
    std::function<bool()> IsShowMaxDebug;
    std::function<void(bool on)> SetIsShowMaxDebug;
    // The stored network override of an ad type ("inter", "rv", "banner", "mrec"; 0: the server's
    // choice), and the networks' names by value (empty: none).
    std::function<int(std::string_view adType)> TestPlatform;
    std::function<void(std::string_view adType, int platform)> SetTestPlatform;
    std::function<std::vector<std::string>()> PlatformNames;
    // A rewarded video and an interstitial through the routing alone, past the pacing and the switch.
    std::function<void(const Reward&, AdServices::RewardCallback)> ShowRvDirect;
    std::function<void(InterLocation, std::function<void(bool)>)> ShowInterDirect;
    std::function<void()> DestroyBanner;
    // The AdMob ad inspector, once AdMob has started.
    std::function<void()> OpenAdInspector;
    // A revenue rounded to five places, as the revenue reports round it (empty: unchanged).
    std::function<double(double)> FormatToDecimal;

    static void Set(DebugAdServices services);
    static const DebugAdServices& Get();
};
