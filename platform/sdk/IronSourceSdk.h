#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/Json.h"
#include "platform/loop/Engine.h"
#include "platform/scene/Ref.h"
#include "platform/sdk/AdImpressions.h"
#include "platform/sdk/SdkJournal.h"

namespace platform {

class SceneObject;

// The desktop stand-in for the IronSource LevelPlay SDK: its start-up and settings, one interstitial,
// one rewarded video and one bottom banner (the SDK keeps one ad per type, so there are no unit ids),
// and impression data. Every call and event is a line of its journal with "call" and the game time
// "t" ("format" for the ad calls); the app key is never written anywhere. Answers come on the main
// thread after scripted seconds, from code or from the --sdk-script file's entry "ironsource":
//
//     "ironsource": {"fill": true, "code": 509, "revenue": 0.01 | null, "loadSeconds": 0.25,
//                    "displayFails": false, "reward": "before" | "after" | "never",
//                    "duplicates": 1, "clicks": 0, "watchSeconds": 0.5, "closeSeconds": 1,
//                    "initSeconds": 0.5, "country": "US", "bannerFill": true}
//
// A null revenue gives impressions without one. A shown ad is a full-screen page with a close button
// that takes the back key and pauses the application until it closes; headless it closes itself after
// closeSeconds. Main thread only; callbacks are dropped with the engine.
class IronSourceSdk {
  public:
    static constexpr std::string_view kJournalFile = "ironsource_journal.jsonl";
    static constexpr Stage kStage = Stage::Input;  // after the input is read, before the game reads it
    // The SDK's codes: no ad to show, and a show that failed.
    static constexpr int kCodeNoAdsToShow = 509;
    static constexpr int kCodeShowFailed = 520;

    enum class Format { Interstitial, Rewarded, Banner };
    // "interstitial", "rewarded", "banner": the journal's "format".
    static std::string_view KeyOf(Format format);

    enum class RewardTiming { BeforeClose, AfterClose, Never };
    struct Script {
        bool fill = true;
        int code = kCodeNoAdsToShow;  // the load error's code when it does not fill
        std::optional<double> revenue = 0.01;
        double loadSeconds = 0.25;
        bool displayFails = false;
        RewardTiming reward = RewardTiming::BeforeClose;
        int duplicates = 1;  // how many times each reward event is delivered
        int clicks = 0;
        std::optional<double> watchSeconds;  // until the reward (default: 0.5 headless, 5 in a window)
        double closeSeconds = 1.0;           // headless: how long a full-screen ad stays up
        double initSeconds = 0.5;
        std::string country = "US";
        bool bannerFill = true;
    };

    // What the SDK reports of a loaded or shown ad.
    struct AdInfo {
        std::string auctionId;
        std::string adNetwork;
        std::string instanceId;
        std::optional<double> revenue;
    };

    using InfoEvent = std::function<void(const AdInfo&)>;
    using CodeEvent = std::function<void(int code)>;
    struct InterstitialEvents {
        InfoEvent ready;
        CodeEvent loadFailed;
        InfoEvent opened;
        InfoEvent clicked;
        InfoEvent showSucceeded;
        std::function<void(int code, const AdInfo&)> showFailed;
        InfoEvent closed;
    };
    struct RewardedEvents {
        InfoEvent opened;
        InfoEvent closed;
        InfoEvent available;
        std::function<void()> unavailable;
        std::function<void(int code, const AdInfo&)> showFailed;
        InfoEvent rewarded;
        InfoEvent clicked;
    };
    struct BannerEvents {
        InfoEvent loaded;
        CodeEvent loadFailed;
        InfoEvent clicked;
        InfoEvent screenPresented;
        InfoEvent screenDismissed;
        InfoEvent leftApplication;
    };

    static IronSourceSdk& Current();
    // Takes the current script file's entry (SdkScript) over the defaults.
    explicit IronSourceSdk(Engine& engine);
    void RunStage();

    Script& script() { return script_; }
    // Applies the script file's "ironsource" entry; a value of the wrong kind is logged and keeps its
    // default.
    void ApplyEntry(const Json& entry);

    // Start-up and settings, each journaled (the key only as whether one was given).
    void SetMetaData(std::string_view key, std::string_view value);
    void ValidateIntegration();
    // Starts the SDK with the ad units named ("REWARDED_VIDEO", "INTERSTITIAL", "BANNER"); the
    // start-up complete event comes initSeconds later, once.
    void Init(std::string_view appKey, const std::vector<std::string>& adUnits);
    void LaunchTestSuite();
    void OnApplicationPause(bool paused);
    bool IsInitialized() const { return initialized_; }

    std::function<void()> onInitComplete;
    // Every impression, as the SDK reports its data.
    std::function<void(const IronSourceImpression&)> onImpressionData;

    InterstitialEvents interstitialEvents;
    bool IsInterstitialReady();
    void LoadInterstitial();
    void ShowInterstitial();

    RewardedEvents rewardedEvents;
    bool IsRewardedVideoAvailable();
    void LoadRewardedVideo();
    void ShowRewardedVideo();

    BannerEvents bannerEvents;
    // Loads a standard banner at the bottom; it is displayed when it loads unless hidden.
    void LoadBanner();
    void DisplayBanner();
    void HideBanner();
    // The banner strip on screen, or null.
    SceneObject* banner() const { return banner_.Get(); }

    // The full-screen page on screen, or null; closing it as its close button does (false with none).
    SceneObject* page() const { return page_.Get(); }
    bool ClosePage();

    std::vector<Json> Journal() const { return journal_.Read(); }

  private:
    struct Showing {
        Format format = Format::Interstitial;
        AdInfo info;
        bool rewarded = false;
    };

    void Note(std::string_view call, Json extra = Json::object());
    void NoteAd(Format format, std::string_view call, Json extra = Json::object());
    void Later(double seconds, std::function<void()> action);
    AdInfo NextAd();
    void LoadFullScreen(Format format);
    void Impression(Format format, const AdInfo& info);
    void Show(Format format);
    void Reward();
    void EndPage();
    void DrawBanner();

    Engine& engine_;
    SdkJournal journal_;
    Script script_;
    bool starting_ = false;
    bool initialized_ = false;
    int auctions_ = 0;
    std::optional<AdInfo> interstitial_;
    std::optional<AdInfo> rewarded_;
    std::optional<AdInfo> bannerAd_;
    bool bannerVisible_ = false;
    std::optional<Showing> showing_;
    Ref<SceneObject> page_;
    Ref<SceneObject> banner_;
};

}  // namespace platform
