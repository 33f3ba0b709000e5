#pragma once

#include <cstdint>
#include <functional>
#include <map>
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

// The desktop stand-in for the AdMob SDK: its start-up, full-screen ads (load, can-show, show and
// their events), banner views and the ad inspector. Every call is a line of its journal with "call"
// and the game time "t" (units add "unit" and "format"). Answers come on the main thread after
// scripted seconds (0: within the next frame), from code or from the --sdk-script file's entry
// "admob":
//
//     "admob": {"fill": true, "code": 3, "source": "AdMob Network", "instance": "AdMob (default)",
//               "group": "", "micros": 10000, "currency": "USD", "precision": "Estimated",
//               "loadSeconds": 0.25, "displayFails": false, "reward": true, "watchSeconds": 0.5,
//               "initSeconds": 0.5, "closeSeconds": 1, "inspectorFails": false,
//               "units": {"<unit id>": {...the unit keys...}}}
//
// A loaded ad answers with response information (a fresh response id, the serving adapter's source
// name and instance, the extras' "mediation_group_name" when a group is scripted). A shown
// full-screen ad is a page naming the network, the format and the unit that pauses the application
// until it closes (the back key or its button; headless after closeSeconds); a rewarded one reports
// its reward after the watch time when scripted to. Main thread only; callbacks die with the engine.
class AdmobSdk {
  public:
    static constexpr std::string_view kJournalFile = "admob_journal.jsonl";
    static constexpr Stage kStage = Stage::Input;  // after the input is read, before the game reads it

    enum class Format { Rewarded, Interstitial, Banner };
    // "rewarded", "interstitial", "banner": the journal's "format".
    static std::string_view KeyOf(Format format);

    // What one unit's loads and shows meet.
    struct UnitScript {
        bool fill = true;
        int code = 3;  // the load error's code when it does not fill (the SDK's "no fill")
        std::string source = "AdMob Network";
        std::string instance = "AdMob (default)";
        std::string group;  // the response's mediation group; empty: the extras hold none
        std::int64_t micros = 10'000;
        std::string currency = "USD";
        std::string precision = "Estimated";
        double loadSeconds = 0.25;
        bool displayFails = false;
        bool reward = true;                  // a rewarded ad reports its reward after the watch time
        std::optional<double> watchSeconds;  // default: 0.5 headless, 5 in a window
    };
    struct Script {
        UnitScript units;                           // every unit without its own entry
        std::map<std::string, UnitScript> perUnit;  // by unit id
        double initSeconds = 0.5;
        double closeSeconds = 1.0;  // headless: how long a full-screen ad stays up
        bool inspectorFails = false;
        float bannerHeight = 50;
    };

    // The request a load carries: the Amazon slot of its mediation extra, empty for none.
    struct AdRequest {
        std::string amazonSlot;
        int amazonWidth = 0;  // banners only
        int amazonHeight = 0;
    };
    // One mediation adapter's state at the end of the start-up.
    struct AdapterStatus {
        std::string name;
        bool ready = true;
    };

    // The events of one format; an empty member is not delivered. Banner views raise loaded,
    // loadFailed, paid, impression, clicked, opened and closed.
    struct Listener {
        std::function<void(const std::string& unit, const AdMobResponseInfo&)> loaded;
        std::function<void(const std::string& unit, int code)> loadFailed;
        std::function<void(const std::string& unit, const AdMobResponseInfo&, const AdMobAdValue&)> paid;
        std::function<void(const std::string& unit)> impression;
        std::function<void(const std::string& unit)> clicked;
        std::function<void(const std::string& unit)> opened;
        std::function<void(const std::string& unit)> closed;
        std::function<void(const std::string& unit, int code)> showFailed;
        std::function<void(const std::string& unit)> earned;
    };

    static AdmobSdk& Current();
    // Takes the current script file's entry (SdkScript) over the defaults.
    explicit AdmobSdk(Engine& engine);
    void RunStage();

    Script& script() { return script_; }
    // Applies the script file's "admob" entry; a value of the wrong kind is logged and keeps its default.
    void ApplyEntry(const Json& entry);

    void SetInvokeEventsOnMainThread(bool onMainThread);
    // The test devices of the request configuration.
    void SetTestDeviceIds(const std::vector<std::string>& ids);
    // Starts the SDK; `initialized` runs once with the adapters' states, initSeconds later.
    void Initialize(std::function<void(const std::vector<AdapterStatus>&)> initialized);
    bool IsInitialized() const { return initialized_; }
    // Opens the ad inspector page; `closed` runs when it goes, with an error code when it failed.
    void OpenAdInspector(std::function<void(std::optional<int> error)> closed);

    // Full-screen ads, one per unit id and format.
    void SetListener(Format format, Listener listener);
    void Load(Format format, std::string_view unit, const AdRequest& request);
    // A loaded ad the SDK can show.
    bool CanShow(Format format, std::string_view unit);
    void Show(Format format, std::string_view unit);
    // Drops the unit's loaded ad.
    void DestroyAd(Format format, std::string_view unit);

    // Banner views at the bottom of the screen, one per unit id: a loaded view is visible until hidden.
    void CreateBanner(std::string_view unit);
    void LoadBanner(std::string_view unit, const AdRequest& request);
    void ShowBanner(std::string_view unit);
    void HideBanner(std::string_view unit);
    void DestroyBanner(std::string_view unit);
    // The unit's drawn banner, or null.
    SceneObject* banner(std::string_view unit) const;

    // The full-screen page on screen (an ad or the inspector), or null.
    SceneObject* page() const { return page_.Get(); }
    // Closes the page on screen as its close button does. False with none.
    bool ClosePage();

    std::vector<Json> Journal() const { return journal_.Read(); }

  private:
    struct Showing {
        Format format = Format::Rewarded;
        std::string unit;
        bool rewarded = false;
    };
    struct BannerView {
        bool loaded = false;
        bool visible = false;
        Ref<SceneObject> drawn;
    };

    const UnitScript& ScriptOf(std::string_view unit) const;
    Listener& ListenerOf(Format format) { return listeners_[static_cast<int>(format)]; }
    void Note(std::string_view call, Json extra = Json::object());
    void NoteUnit(Format format, std::string_view call, std::string_view unit, Json extra = Json::object());
    void Later(double seconds, std::function<void()> action);
    AdMobResponseInfo Response(const UnitScript& script);
    AdMobAdValue Paid(const UnitScript& script) const;
    void Answer(Format format, const std::string& unit);
    void AnswerBanner(const std::string& unit);
    void DrawBanner(const std::string& unit, BannerView& view);
    void OpenAdPage(Showing showing);
    void Reward();
    void EndAdPage();
    SceneObject* OpenPage(const std::string& title, std::function<void()> closed);

    Engine& engine_;
    SdkJournal journal_;
    Script script_;
    int responses_ = 0;
    bool starting_ = false;
    bool initialized_ = false;
    std::vector<std::function<void(const std::vector<AdapterStatus>&)>> initWaiters_;
    Listener listeners_[3];
    std::map<std::pair<int, std::string>, AdMobResponseInfo> loaded_;
    std::map<std::string, BannerView, std::less<>> banners_;
    std::optional<Showing> showing_;
    Ref<SceneObject> page_;
    std::function<void()> pageClosed_;
};

}  // namespace platform
