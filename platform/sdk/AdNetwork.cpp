/*
 * Answers ad requests from a script and draws the accepted ones as overlay objects, journaling the
 * shows and their outcomes. Full-screen formats share one slot: a show method settles the outcome,
 * journals it and hands OpenPage a callback, and EndPage later clears the slot and runs that
 * callback. A page ends through its close button or, headless, through a timer. While page_ is
 * set, further full-screen requests are refused. The banner and the medium rectangle live outside
 * that slot, each in its own Ref and without a callback.
 */
#include "platform/sdk/AdNetwork.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/loop/EngineService.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/scene/SceneObject.h"
#include "platform/sdk/SdkScript.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"

namespace platform {
namespace {

// Sorting orders on the overlay layer: the banner and the rectangle under a full-screen page.
constexpr int kBannerOrder = 10;
constexpr int kMrecOrder = 20;
constexpr int kPageOrder = 100;
constexpr Vec2 kMrecSize{600, 500};
constexpr float kMrecBottom = 60;

constexpr Color kPageColor{0.07f, 0.07f, 0.09f, 1};
constexpr Color kInk{0.95f, 0.95f, 0.95f, 1};
constexpr Color kFaint{0.7f, 0.7f, 0.75f, 1};

std::string_view FormatTitle(AdNetwork::Format format) {
    switch (format) {
        case AdNetwork::Format::Rewarded:
            return "Rewarded video";
        case AdNetwork::Format::Interstitial:
            return "Interstitial";
        case AdNetwork::Format::AppOpen:
            return "App-open ad";
        case AdNetwork::Format::Mrec:
            return "Medium rectangle";
        case AdNetwork::Format::Banner:
            return "Banner";
    }
    return "";
}

// Uses the same words ApplyEntry accepts for rewarded videos, so the journal and the script file
// read alike.
std::string_view OutcomeName(AdNetwork::RewardedOutcome outcome) {
    switch (outcome) {
        case AdNetwork::RewardedOutcome::Earned:
            return "earned";
        case AdNetwork::RewardedOutcome::ClosedEarly:
            return "closed";
        case AdNetwork::RewardedOutcome::NoFill:
            return "nofill";
    }
    return "";
}

SpritePtr RoundedBox(Color fill) {
    SpriteDescription box;
    box.shape = SpriteShape::RoundedRect;
    box.fill = fill;
    box.cornerRadius = 16;
    return MakeSprite("sdk_box", box);
}

// A box on the overlay named by its format and placement, drawn over `area` of the screen.
SceneObject* AdBox(std::string name, int order, Rect area, Color fill, const std::string& label) {
    SceneObject* root = UiBuild::CreateOverlayCanvas(std::move(name), order, true);
    SceneObject* box = UiBuild::CreateRect("Ad", *root, {0, 0}, {0, 0}, area.size(), {area.x, area.y});
    // With anchors and pivot both at (0, 0), area.x and area.y place the box's corner rather than
    // its middle.
    box->GetComponent<RectTransform>()->SetPivot({0, 0});
    box->AddComponent<Image>()->SetColor(fill);
    UiBuild::AddLabel(*box, label, 32, kInk);
    return root;
}

}  // namespace

std::string_view AdNetwork::KeyOf(Format format) {
    switch (format) {
        case Format::Rewarded:
            return "rv";
        case Format::Interstitial:
            return "inter";
        case Format::Banner:
            return "banner";
        case Format::Mrec:
            return "mrec";
        case Format::AppOpen:
            return "open";
    }
    return "";
}

AdNetwork& AdNetwork::Current() {
    return ServiceOf<AdNetwork>(Engine::Current());
}

AdNetwork::AdNetwork(Engine& engine) : engine_(engine), journal_(engine.dataDir() / kJournalFile) {
    // script_ already holds its defaults here, and a format without an entry keeps them.
    for (Format format :
         {Format::Rewarded, Format::Interstitial, Format::Banner, Format::Mrec, Format::AppOpen}) {
        if (const Json* entry = SdkScript::Entry(KeyOf(format))) ApplyEntry(format, *entry);
    }
}

void AdNetwork::ApplyEntry(Format format, const Json& entry) {
    // An entry that is not a string matches none of the words below, so for the four worded
    // formats it ends in the log and leaves script_ alone.
    const std::string text = entry.is_string() ? entry.get<std::string>() : std::string();
    bool known = true;
    switch (format) {
        case Format::Rewarded:
            if (text == "earned")
                script_.rewarded = RewardedOutcome::Earned;
            else if (text == "closed")
                script_.rewarded = RewardedOutcome::ClosedEarly;
            else if (text == "nofill")
                script_.rewarded = RewardedOutcome::NoFill;
            else
                known = false;
            break;
        case Format::Interstitial:
            known = text == "shown" || text == "nofill";
            if (known) script_.interstitialFills = text == "shown";
            break;
        case Format::Mrec:
            known = text == "loaded" || text == "nofill";
            if (known) script_.mrecFills = text == "loaded";
            break;
        case Format::AppOpen:
            known = text == "ready" || text == "none";
            if (known) script_.appOpenReady = text == "ready";
            break;
        case Format::Banner:
            // Zero is allowed but a negative height is not: 90 replaces the default 50, while -1
            // is logged and leaves 50. The type test comes first because get<double>() would fail
            // on text.
            known = entry.is_number() && entry.get<double>() >= 0;
            if (known) script_.bannerHeight = entry.get<float>();
            break;
    }
    if (!known) {
        Log::Error("Ads: the script's \"" + std::string(KeyOf(format)) + "\" value " + DumpJson(entry) +
                   " is not one it knows; the outcome stays as it was");
    }
}

void AdNetwork::Note(Format format, std::string_view call, std::string_view placement, Json extra) {
    Json entry{{"format", KeyOf(format)}, {"call", call}, {"placement", placement}};
    // Merges the caller's keys into the three common ones; a key of the same name would replace
    // the common value.
    entry.update(extra);
    journal_.Write(entry);
}

bool AdNetwork::ShowRewarded(std::string_view placement, std::function<void(bool)> closed) {
    // Only one full-screen page can be up, so a request made during another ad is journaled and
    // answered as no fill, whatever the script says.
    const RewardedOutcome outcome = page_ ? RewardedOutcome::NoFill : script_.rewarded;
    Note(Format::Rewarded, "show", placement, {{"outcome", OutcomeName(outcome)}});
    // On this path closed is dropped without being run, so the caller must act on the false
    // result.
    if (outcome == RewardedOutcome::NoFill) return false;
    const bool earned = outcome == RewardedOutcome::Earned;
    // Only an earned reward uses this wait. Its close button stays hidden until the countdown
    // ends, while a video scripted as closed early gets its button at once and no countdown.
    const double countdown = engine_.options().headless ? script_.closeSeconds : kRewardedSeconds;
    OpenPage(Format::Rewarded, placement, !earned, earned ? countdown : 0,
             [this, placement = std::string(placement), earned, closed = std::move(closed)] {
                 // Journaled before closed runs, so if the callback asks for another ad, its lines
                 // follow this one.
                 Note(Format::Rewarded, "close", placement, {{"earned", earned}});
                 if (closed) closed(earned);
             });
    return true;
}

bool AdNetwork::ShowInterstitial(std::string_view placement, std::function<void()> closed) {
    const bool fills = script_.interstitialFills && !page_;
    Note(Format::Interstitial, "show", placement, {{"outcome", fills ? "shown" : "nofill"}});
    if (!fills) return false;
    OpenPage(Format::Interstitial, placement, true, 0,
             [this, placement = std::string(placement), closed = std::move(closed)] {
                 Note(Format::Interstitial, "close", placement);
                 if (closed) closed();
             });
    return true;
}

bool AdNetwork::IsAppOpenReady() const {
    return appOpenLoaded_ || script_.appOpenReady;
}

void AdNetwork::LoadAppOpen(std::string_view placement) {
    Note(Format::AppOpen, "load", placement, {{"outcome", script_.appOpenReady ? "loaded" : "nofill"}});
    // A load scripted as no fill also clears an ad loaded earlier.
    appOpenLoaded_ = script_.appOpenReady;
}

bool AdNetwork::ShowAppOpen(std::string_view placement, std::function<void()> closed) {
    const bool ready = IsAppOpenReady() && !page_;
    Note(Format::AppOpen, "show", placement, {{"outcome", ready ? "shown" : "none"}});
    if (!ready) return false;
    appOpenLoaded_ = false;
    // The ad's own screen covers the game, which the system pauses until it returns.
    engine_.SetApplicationPause(true);
    OpenPage(Format::AppOpen, placement, true, 0,
             [this, placement = std::string(placement), closed = std::move(closed)] {
                 Note(Format::AppOpen, "close", placement);
                 // Resumes before the callback, so closed runs in an application that is no longer
                 // paused by this ad.
                 engine_.SetApplicationPause(false);
                 if (closed) closed();
             });
    return true;
}

void AdNetwork::OpenPage(Format format, std::string_view placement, bool closable, double countdown,
                         std::function<void()> closed) {
    SceneObject* root = UiBuild::CreateOverlayCanvas("AdPage", kPageOrder, true);
    SceneObject* bg = UiBuild::CreateRect("Bg", *root, {0, 0}, {1, 1});
    bg->AddComponent<Image>()->SetColor(kPageColor);  // takes every touch meant for the game
    SceneObject* title = UiBuild::CreateRect("Title", *root, {0, 0.5f}, {1, 0.5f}, {0, 200}, {0, 120});
    UiBuild::AddLabel(*title, std::string(FormatTitle(format)) + "\n" + std::string(placement), 48, kInk);
    SceneObject* note = UiBuild::CreateRect("Note", *root, {0, 0.5f}, {1, 0.5f}, {0, 80}, {0, -60});
    Text* noteText = UiBuild::AddLabel(*note, "Test ad", 32, kFaint);

    SceneObject* close = UiBuild::CreateRect("Btn_Close", *root, {1, 1}, {1, 1}, {160, 90}, {-110, -80});
    close->AddComponent<Image>()->SetSprite(RoundedBox({0.3f, 0.3f, 0.34f, 1}));
    close->AddComponent<Button>()->onClick.AddListener(*root, [this] { ClosePage(); });
    UiBuild::AddLabel(*close, "Close", 32, kInk);
    // The button's active state doubles as the permission to close: ClosePage refuses while it is
    // off.
    close->SetActive(closable);

    page_ = root;
    pageCloseButton_ = close;
    pageClosed_ = std::move(closed);
    Timers& timers = engine_.timers();
    if (countdown > 0) {
        const double endsAt = engine_.time().unscaledTime() + countdown;
        // The label and button are held as Refs, so a tick checks that they still live before
        // touching them.
        const auto tick = [this, noteText = Ref<Text>(noteText), close = Ref<SceneObject>(close), endsAt] {
            const double left = endsAt - engine_.time().unscaledTime();
            // Rounding up shows 4.2 seconds left as "5 s". The small tolerance keeps a
            // floating-point remainder at the end from counting as one more second.
            if (left > 1e-6) {
                if (noteText)
                    noteText->SetText("Reward in " + std::to_string(static_cast<int>(std::ceil(left))) +
                                      " s");
                return;
            }
            if (noteText) noteText->SetText("Reward earned");
            if (close) close->SetActive(true);
        };
        // Runs once by hand so the label shows the countdown from the start instead of "Test ad"
        // until the first timer tick.
        tick();
        timers.Every(0.25, *root, tick, true);
    }
    if (engine_.options().headless) {
        // With the default closeSeconds of 1.0, an interstitial (countdown 0) closes after 1
        // second. The larger value wins, so a page cannot close before its countdown is over.
        const double closesAt = std::max(countdown, script_.closeSeconds);
        // Calls EndPage rather than ClosePage, so closing does not depend on whether the last
        // countdown tick has already shown the button.
        timers.After(
            closesAt, *root, [this] { EndPage(); }, true);
    }
}

bool AdNetwork::ClosePage() {
    const SceneObject* close = pageCloseButton_.Get();
    if (!page_ || !close || !close->activeSelf()) return false;
    EndPage();
    return true;
}

void AdNetwork::EndPage() {
    if (!page_) return;
    // Destroy only queues the tree until frame end, so a button whose click led here is not freed
    // while its listener is still running.
    Destroy(page_.Get());
    page_.Reset();
    pageCloseButton_.Reset();
    // The slot is emptied before the callback runs, so closed may open the next page straight
    // away. The exchange also leaves pageClosed_ empty, so the same callback cannot run twice.
    if (std::function<void()> closed = std::exchange(pageClosed_, nullptr)) closed();
}

void AdNetwork::ShowMrec(std::string_view placement, std::optional<Rect> area) {
    Note(Format::Mrec, "show", placement, {{"loaded", script_.mrecFills}});
    // The old rectangle goes even when the new one does not fill. Replacing one therefore journals
    // "show" first and "hide" after it.
    HideMrec();
    if (!script_.mrecFills) return;
    // Without an area the box is centred near the bottom: on a screen 1080 wide, x is (1080 - 600)
    // / 2 = 240 and y is 60.
    const Rect place =
        area.value_or(Rect{(Screen::size().x - kMrecSize.x) / 2, kMrecBottom, kMrecSize.x, kMrecSize.y});
    mrec_ = AdBox("AdMrec", kMrecOrder, place, {0.82f, 0.84f, 0.88f, 1},
                  std::string(FormatTitle(Format::Mrec)) + "\n" + std::string(placement));
    // AdBox writes its label in near-white ink, which would hardly show on this pale fill.
    if (Text* label = mrec_->GetComponentInChildren<Text>()) label->SetColor({0.2f, 0.2f, 0.25f, 1});
}

void AdNetwork::HideMrec() {
    // Hiding when nothing is up leaves no journal line, unlike HideBanner, which journals each
    // call.
    if (!mrec_) return;
    Destroy(mrec_.Get());
    mrec_.Reset();
    Note(Format::Mrec, "hide", "");
}

bool AdNetwork::IsMrecLoaded() const {
    // Reports the scripted fill, whether or not a rectangle is on screen.
    return script_.mrecFills;
}

void AdNetwork::ShowBanner() {
    Note(Format::Banner, "show", "", {{"destroyed", bannerDestroyed_}});
    // A second show keeps the strip already up, and after DestroyBanner no show brings one back;
    // both calls are still journaled.
    if (banner_ || bannerDestroyed_) return;
    // The height is read once here, so a later change to script_.bannerHeight alters
    // BannerHeight() but not a strip already drawn.
    banner_ = AdBox("AdBanner", kBannerOrder, {0, 0, Screen::size().x, script_.bannerHeight}, Color::Black(),
                    std::string(FormatTitle(Format::Banner)));
}

void AdNetwork::HideBanner() {
    Note(Format::Banner, "hide", "");
    if (banner_) Destroy(banner_.Get());
    banner_.Reset();
}

void AdNetwork::DestroyBanner() {
    Note(Format::Banner, "destroy", "");
    if (banner_) Destroy(banner_.Get());
    banner_.Reset();
    // Nothing resets this flag, so it holds for the rest of this object's life, even if no banner
    // was up.
    bannerDestroyed_ = true;
}

}  // namespace platform
