#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Random.h"
#include "platform/json/Json.h"
#include "platform/loop/Engine.h"
#include "platform/scene/Ref.h"
#include "platform/sdk/SdkJournal.h"

namespace platform {

class SceneObject;
class Text;

// The desktop stand-in for the MAX mediation SDK: its start-up and settings, the full-screen units
// (rewarded, interstitial, app-open: load, ready, show, events) and the two views drawn over the game
// (the bottom banner strip and the medium rectangle, centred across the lower screen: create, load, show, hide, destroy, stop
// auto-refresh, background colour). Every call is a line of its journal with "call" and the game time
// "t" (units add "unit" and "format"); the SDK key is never written anywhere. Answers come on the main
// thread after scripted seconds (0: within the next frame), from code or from the --sdk-script file's
// entry "max":
//
//     "max": {"fill": true, "code": 204, "revenue": 0.01 | [low, high], "seed": 1,
//             "creative": "", "loadSeconds": 0.25, "expireSeconds": -1, "displayFails": false,
//             "reward": "before" | "after" | "never", "duplicates": 1, "revenuePaid": true,
//             "clicks": 0, "watchSeconds": 0.5, "closeSeconds": 1, "initSeconds": 0.5,
//             "refreshSeconds": 30, "country": "US", "units": {"<unit id>": {...the same keys...}}}
//
// A revenue range is drawn per load from the seeded random source; an empty creative gives every load a
// fresh one. A shown full-screen ad is a page (network, unit, revenue, a close button) that takes the
// back key and pauses the application until it closes; its reward comes after the watch time. Headless
// it closes itself after closeSeconds. A view loads as it is created and, until its auto-refresh is
// stopped, again refreshSeconds after each load that filled, each reported as loaded; it is drawn while
// shown with an ad loaded, and its revenue is paid once per ad drawn. The device is a tablet when its
// settings say so (the banner is then 90 tall, else 50). Main thread only; callbacks are dropped with the
// engine.
class MaxSdk {
  public:
    static constexpr std::string_view kJournalFile = "max_journal.jsonl";
    static constexpr Stage kStage = Stage::Input;  // after the input is read, before the game reads it
    static constexpr std::string_view kNetworkName = "AppLovin";

    enum class Format { Rewarded, Interstitial, Banner, Mrec, AppOpen };
    // "rewarded", "interstitial", "banner", "mrec", "app_open": the journal's "format".
    static std::string_view KeyOf(Format format);

    // Where a view is created.
    enum class ViewPosition { BottomCenter, Centered };

    enum class RewardTiming { BeforeClose, AfterClose, Never };
    // What one unit's loads and shows meet.
    struct UnitScript {
        bool fill = true;
        int code = 204;  // the load error's code when it does not fill
        double revenueLow = 0.01;
        double revenueHigh = 0.01;
        std::string creative;       // empty: a fresh creative per load
        double loadSeconds = 0.25;  // from the load call to its answer
        double expireSeconds = -1;  // a loaded ad stops being ready this long after it loaded (< 0: never)
        bool displayFails = false;
        RewardTiming reward = RewardTiming::BeforeClose;
        int duplicates = 1;  // how many times each display, hidden and reward event is delivered
        bool revenuePaid = true;
        int clicks = 0;
        std::optional<double> watchSeconds;  // until the reward (default: 0.5 headless, 5 in a window)
    };
    struct Script {
        UnitScript units;                           // every unit without its own entry
        std::map<std::string, UnitScript> perUnit;  // by unit id
        double initSeconds = 0.5;
        std::string country = "US";
        double closeSeconds = 1.0;   // headless: how long a full-screen ad stays up
        double refreshSeconds = 30;  // a view's auto-refresh after each filled load
        // Whole formats switched off by the script's own keys "mrec" ("nofill") and "open" ("none").
        bool mrecFills = true;
        bool appOpenFills = true;
        std::optional<float> bannerHeight;  // the script's "banner": the strip's height on any device
    };

    // What the SDK reports of a loaded or shown ad.
    struct AdInfo {
        std::string adUnitId;
        std::string networkName;
        std::string creativeIdentifier;
        std::string networkPlacement;
        double revenue = 0;
    };
    // The events of one format; an empty member is not delivered. Views deliver loaded, load failed,
    // clicked and revenue paid (expanded and collapsed are the SDK's, which a desktop never raises).
    struct Listener {
        std::function<void(const std::string& unit, const AdInfo&)> loaded;
        std::function<void(const std::string& unit, int code)> loadFailed;
        std::function<void(const std::string& unit, const AdInfo&)> displayed;
        std::function<void(const std::string& unit, int code)> displayFailed;
        std::function<void(const std::string& unit, const AdInfo&)> clicked;
        std::function<void(const std::string& unit, const AdInfo&)> hidden;
        std::function<void(const std::string& unit, const AdInfo&)> receivedReward;
        std::function<void(const std::string& unit, const AdInfo&)> revenuePaid;
        std::function<void(const std::string& unit, const AdInfo&)> expanded;
        std::function<void(const std::string& unit, const AdInfo&)> collapsed;
    };

    static MaxSdk& Current();
    // Takes the current script file's entries (SdkScript) over the defaults.
    explicit MaxSdk(Engine& engine);
    void RunStage();

    Script& script() { return script_; }
    // Applies the script file's "max" entry; a value of the wrong kind is logged and keeps its default.
    void ApplyEntry(const Json& entry);

    // Start-up and settings, each journaled (the key only as whether one was given).
    void SetInvokeEventsOnMainThread(bool onMainThread);
    void SetUserId(std::string_view id);
    void SetVerboseLogging(bool verbose);
    void SetMuted(bool muted);
    void SetSdkKey(std::string_view key);
    void SetDataProcessingOptions(const std::vector<std::string>& options, int country, int state);
    void ShowMediationDebugger();
    // Starts the SDK; `initialized` runs once, initSeconds later. A second call while starting or
    // started answers again the same way.
    void Initialize(std::function<void()> initialized);
    bool IsInitialized() const { return initialized_; }
    // The configuration's country code once started, else "".
    std::string CountryCode() const;

    // Whether the device is a tablet (its settings).
    bool IsTablet() const;

    // Every format's events; a later listener replaces the format's earlier one.
    void SetListener(Format format, Listener listener);
    // A full-screen unit's load, or a view's reload.
    void Load(Format format, std::string_view unit);
    // Full-screen units.
    bool IsReady(Format format, std::string_view unit);
    void Show(Format format, std::string_view unit);
    void SetLocalExtraParameter(Format format, std::string_view unit, std::string_view key,
                                const Json& value);

    // The full-screen page on screen, or null.
    SceneObject* page() const { return page_.Get(); }
    // Closes the page on screen as its close button does. False with none.
    bool ClosePage();

    // Views (Format::Banner, Format::Mrec), one per unit: created hidden, loading at once. A call on a
    // unit with no view is journaled and does nothing; a second create replaces the first view.
    void CreateView(Format format, std::string_view unit, ViewPosition position,
                    std::string_view placement = {}, const std::map<std::string, std::string>& extras = {});
    void SetBackgroundColor(Format format, std::string_view unit, Color color);
    void StopAutoRefresh(Format format, std::string_view unit);
    void ShowView(Format format, std::string_view unit);
    void HideView(Format format, std::string_view unit);
    void DestroyView(Format format, std::string_view unit);
    // The drawn view of `unit` (any unit of the format when empty), or null.
    SceneObject* view(Format format, std::string_view unit = {}) const;
    // The banner strip's height.
    float BannerHeight() const;

    std::vector<Json> Journal() const { return journal_.Read(); }

  private:
    struct Loaded {
        AdInfo info;
        double expiresAt = -1;
    };
    struct View {
        ViewPosition position = ViewPosition::BottomCenter;
        std::string placement;
        Color background{0.15f, 0.15f, 0.18f, 1};
        bool shown = false;
        bool autoRefresh = true;
        std::optional<AdInfo> ad;  // the last filled load
        bool paid = false;         // the ad's revenue went out
        int refreshes = 0;         // arms of the auto-refresh; a timer of an older arm does nothing
        Ref<SceneObject> drawn;
    };
    struct Showing {
        Format format = Format::Rewarded;
        std::string unit;
        AdInfo info;
        bool rewarded = false;  // the reward event went out
        const UnitScript* script = nullptr;
    };

    const UnitScript& ScriptOf(std::string_view unit) const;
    Listener& ListenerOf(Format format) { return listeners_[static_cast<int>(format)]; }
    void Note(std::string_view call, Json extra = Json::object());
    void NoteUnit(Format format, std::string_view call, std::string_view unit, Json extra = Json::object());
    void NotePlacement(Format format, std::string_view call, std::string_view placement,
                       Json extra = Json::object());
    // Runs `action` after `seconds` of game time unless the engine went first.
    void Later(double seconds, std::function<void()> action);
    void Answer(Format format, std::string unit);
    static bool IsView(Format format) { return format == Format::Banner || format == Format::Mrec; }
    View* ViewOf(Format format, std::string_view unit);
    // After a view's filled load: draws it when shown and arms its auto-refresh.
    void AfterViewLoad(Format format, const std::string& unit);
    // Draws or removes the view as it stands, paying a newly drawn ad's revenue.
    void Redraw(Format format, const std::string& unit, View& view);
    void OpenUnitPage(Showing showing);
    void Reward();
    void EndUnitPage();
    // The full-screen page with its close button; `closed` runs once when it goes.
    SceneObject* OpenPage(std::string title, std::function<void()> closed);
    void EndPage();

    Engine& engine_;
    SdkJournal journal_;
    Script script_;
    Random random_;
    int creatives_ = 0;
    bool starting_ = false;
    bool initialized_ = false;
    std::vector<std::function<void()>> initWaiters_;
    Listener listeners_[5];
    std::map<std::pair<int, std::string>, Loaded> loaded_;
    std::optional<Showing> showing_;
    std::map<std::pair<int, std::string>, View> views_;
    Ref<SceneObject> page_;
    Ref<Text> noteText_;
    std::function<void()> pageClosed_;
};

}  // namespace platform
