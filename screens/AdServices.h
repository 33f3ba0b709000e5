#pragma once

#include <functional>
#include <string_view>

// The ad layer's placements and its rewarded-video request, shared by every screen that asks for an
// ad. The names of the values are reported as ad locations, so they are part of the analytics format.
enum class RewardLocation {
    None = 0,
    AddStepLevelFail = 1,
    AddStepRoundShow = 2,
    addstepRV = 3,
    SkinGetCoin = 4,
    SkinGetDiamond = 5,
    CommonChest = 6,
    DailyReward = 7,
    DailyChallenge = 8,
    StartProps = 9,
    gameAddProps = 10,
    rvCoins = 11,
    test = 12,
    dailyBattle = 13,
    passsReward = 14,
    Treasures = 15,
    TaskRefresh = 16,
};

enum class InterLocation {
    None = 0,
    LevelReopen = 1,
    StartLevel = 2,
    MapWait = 3,
    OpenLose = 4,
    OpenWin = 5,
    dailyLose = 6,
    dailyWin = 7,
    ClickHome = 8,
    HomeStay = 9,
    test = 10,
};

enum class MrecLocation { Test = 0, Splash = 1, Exit = 2, Win = 3, Lose = 4 };

enum class OpenLocation { Open = 0, resume = 1 };

std::string_view ToString(RewardLocation location);
std::string_view ToString(InterLocation location);
std::string_view ToString(MrecLocation location);
std::string_view ToString(OpenLocation location);

// A rewarded-video request: made by the screen that asks for the video and handed back to it.
struct Reward {
    RewardLocation Label = RewardLocation::None;
    int Amount = 0;
};

// What the screens, the shell, the home map and the shop ask of the ad layer, which lives above them
// and installs its answers at start-up. An empty member answers as noted after it, which is also how
// the game behaves with ads off. A caller that stores nothing may pass callbacks that capture only
// what outlives them; a view binds its callbacks to itself (the ad may end after the view is gone).
struct AdServices {
    using RewardCallback = std::function<void(const Reward&)>;
    using Continuation = std::function<void()>;

    // A rewarded video; on an earned reward the callback runs and "MSG_REWARD" [reward] is sent.
    // A failed, unfilled or early-closed video grants nothing and may never call back. Nothing.
    std::function<void(const Reward&, RewardCallback)> ShowRv;
    // An interstitial if the gates allow; the callback runs exactly once (true after the ad closed,
    // false when none showed). Empty: calls back false at once.
    std::function<void(InterLocation, std::function<void(bool)>)> ShowInter;
    std::function<void(MrecLocation)> ShowMREC;  // the medium rectangle; nothing
    std::function<void()> CloseMREC;             // nothing
    std::function<bool()> IsMrecReady;           // a medium rectangle has loaded; false
    std::function<void()> ShowBanner;            // nothing
    std::function<void()> HideBanner;            // nothing
    std::function<bool()> IsOpenWinAd;           // the aggressive win page is on; false
    std::function<bool()> IsOpenLoseAd;          // the aggressive lose page is on; false
    // The aggressive exit page: opens the exit question unless open. Nothing.
    Continuation OpenExitUI;
    // The aggressive open-app page; runs the continuation once in every case. Runs it at once.
    std::function<void(Continuation)> OpenAppUI;
    // The offline page before a level, running the action when it closes. Runs it at once.
    std::function<void(int level, Continuation)> DisconnectedCheck;
    // The app-open ad if one is ready, the continuation when it closes. Runs it at once.
    std::function<void(OpenLocation, Continuation)> ShowAppOpenIfReady;
    std::function<bool()> IsAppOpenShowing;  // an app-open ad is on screen; false
    // Clears the app-open ad's showing flag once its own pause has ended. Nothing.
    Continuation ClearAppOpenShowing;
    // The ad layer's first start-up step (every ad type's network back to the default, pre-bidding
    // started); the networks themselves start later. Nothing.
    Continuation InitSdk;
    // Asks the tag service for the aggressive-ad configuration and keeps a non-empty reply. Nothing.
    Continuation GetRadicalAdConfig;

    // Installed by the ad layer at start-up; tests install their own.
    static void Set(AdServices services);
    static const AdServices& Get();
};
