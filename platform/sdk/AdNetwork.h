#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Rect.h"
#include "platform/json/Json.h"
#include "platform/loop/Engine.h"
#include "platform/scene/Ref.h"
#include "platform/sdk/SdkJournal.h"

namespace platform {

class SceneObject;

// The desktop stand-in for the ad network's client: rewarded videos, interstitials, the banner, the
// medium rectangle and the app-open ad. Each request goes to its journal and meets a scripted outcome
// (from code, or from the --sdk-script file's entries "rv", "inter", "banner", "mrec" and "open").
// A shown full-screen ad is a real page over everything, naming its format and placement, with a
// close button; its outcome arrives when it closes. Headless, it closes itself after closeSeconds of
// the virtual clock; in a window the player closes it. An app-open ad pauses the application while it
// shows, as the system does. Main thread only; callbacks run on the main thread and are dropped
// with the engine.
class AdNetwork {
  public:
    static constexpr std::string_view kJournalFile = "ads_journal.jsonl";
    static constexpr Stage kStage = Stage::FrameEnd;
    // A rewarded video in a window counts down this long before it may be closed.
    static constexpr double kRewardedSeconds = 5;

    enum class Format { Rewarded, Interstitial, Banner, Mrec, AppOpen };
    // "rv", "inter", "banner", "mrec", "open": the key of the format's journal lines and script entry.
    static std::string_view KeyOf(Format format);

    enum class RewardedOutcome { Earned, ClosedEarly, NoFill };
    // What the next requests meet. Defaults: rewarded videos earn, interstitials and medium
    // rectangles fill, no app-open ad is ready.
    struct Script {
        RewardedOutcome rewarded = RewardedOutcome::Earned;
        bool interstitialFills = true;
        bool mrecFills = true;
        bool appOpenReady = false;
        float bannerHeight = 50;    // the adaptive banner's height the client reports
        double closeSeconds = 1.0;  // headless: how long a full-screen ad stays up
    };

    static AdNetwork& Current();
    // Takes the current script file's entries (SdkScript) over the defaults.
    explicit AdNetwork(Engine& engine);
    void RunStage() {}

    Script& script() { return script_; }
    // Applies one script file entry of `format` (see SdkScript.h); a value it does not know is logged
    // and leaves the outcome as it was.
    void ApplyEntry(Format format, const Json& entry);

    // A rewarded video. False (no fill) when none could be shown; otherwise `closed` runs once when
    // the page closes, with whether the reward was earned.
    bool ShowRewarded(std::string_view placement, std::function<void(bool earned)> closed);
    // An interstitial. False (no fill) when none could be shown; otherwise `closed` runs once when
    // the page closes.
    bool ShowInterstitial(std::string_view placement, std::function<void()> closed);
    // The app-open ad: ready as scripted once loaded; showing one uses it up.
    bool IsAppOpenReady() const;
    void LoadAppOpen(std::string_view placement);
    bool ShowAppOpen(std::string_view placement, std::function<void()> closed);
    // The full-screen page on screen, or null.
    SceneObject* page() const { return page_.Get(); }
    // Closes the page on screen as its close button does, once the button is up. False with none.
    bool ClosePage();

    // The medium rectangle over `area` (screen points; a default bottom area without one) until
    // hidden. It is drawn only when it loaded (scripted fill); the show is journaled either way.
    void ShowMrec(std::string_view placement, std::optional<Rect> area = std::nullopt);
    void HideMrec();
    bool IsMrecLoaded() const;
    SceneObject* mrec() const { return mrec_.Get(); }

    // The bottom banner strip, bannerHeight tall.
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    float BannerHeight() const { return script_.bannerHeight; }
    SceneObject* banner() const { return banner_.Get(); }

    std::vector<Json> Journal() const { return journal_.Read(); }

  private:
    void Note(Format format, std::string_view call, std::string_view placement, Json extra = Json::object());
    void OpenPage(Format format, std::string_view placement, bool closable, double countdown,
                  std::function<void()> closed);
    void EndPage();

    Engine& engine_;
    SdkJournal journal_;
    Script script_;
    bool appOpenLoaded_ = false;
    bool bannerDestroyed_ = false;
    Ref<SceneObject> page_;
    Ref<SceneObject> pageCloseButton_;
    std::function<void()> pageClosed_;
    Ref<SceneObject> mrec_;
    Ref<SceneObject> banner_;
};

}  // namespace platform
