/*
 * Simulates the IronSource ad client: loads, shows and closes follow a script read at
 * construction, and each call is written to a journal. A load ends on a timer and stores an ad, or
 * reports that there is none. Show uses up the stored ad, pauses the game, puts a page over it and
 * sends its events by timer. EndPage removes the page, resumes the game and reports the close.
 * Rewards come before or after the close, or not at all, as scripted. Banners go their own way:
 * DrawBanner brings the strip in line with the loaded ad and the wanted visibility.
 */
#include "platform/sdk/IronSourceSdk.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/loop/EngineService.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneObject.h"
#include "platform/sdk/SdkPlayer.h"
#include "platform/sdk/SdkScript.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"

namespace platform {
namespace {

constexpr std::string_view kNetworkName = "ironSource";
constexpr int kBannerOrder = 11;  // beside MAX's banner, under any full-screen page
constexpr int kPageOrder = 101;
constexpr float kBannerHeight = 50;
// The two watch times are used when the script sets none; the short one keeps runs without a
// window quick.
constexpr double kHeadlessWatchSeconds = 0.5;
constexpr double kWindowWatchSeconds = 5;

constexpr Color kPageColor{0.06f, 0.08f, 0.12f, 1};
constexpr Color kInk{0.95f, 0.95f, 0.95f, 1};

// A key that is absent must count as taken in SdkScript::Take, since callers do not check for it
// first and the error below prints the entry's value.
template <class T>
void Take(const Json& entry, std::string_view key, T& into) {
    if (SdkScript::Take(entry, key, into)) return;
    Log::Error("Ads: the script's \"ironsource\" key \"" + std::string(key) + "\" cannot take " +
               DumpJson(entry[key]) + "; it keeps its value");
}

Json RevenueJson(const std::optional<double>& revenue) {
    return revenue ? Json(*revenue) : Json(nullptr);
}

}  // namespace

// The word used for the format in journal entries. Impression has its own names for the ad unit.
std::string_view IronSourceSdk::KeyOf(Format format) {
    switch (format) {
        case Format::Interstitial:
            return "interstitial";
        case Format::Rewarded:
            return "rewarded";
        case Format::Banner:
            return "banner";
    }
    return "";
}

IronSourceSdk& IronSourceSdk::Current() {
    return ServiceOf<IronSourceSdk>(Engine::Current());
}

IronSourceSdk::IronSourceSdk(Engine& engine) : engine_(engine), journal_(engine.dataDir() / kJournalFile) {
    if (const Json* entry = SdkScript::Entry("ironsource")) ApplyEntry(*entry);
}

// Overrides the default script key by key; a key that is not there leaves its field alone. One bad
// key is logged and the rest are still read.
void IronSourceSdk::ApplyEntry(const Json& entry) {
    if (!entry.is_object()) {
        Log::Error("Ads: the script's \"ironsource\" entry is not an object; the defaults stay");
        return;
    }
    Take(entry, "fill", script_.fill);
    Take(entry, "code", script_.code);
    if (entry.contains("revenue")) {
        // An explicit null means ads without revenue, which differs from a missing key: that one
        // keeps the default.
        if (entry["revenue"].is_null()) {
            script_.revenue.reset();
        } else {
            double revenue = script_.revenue.value_or(0);
            Take(entry, "revenue", revenue);
            script_.revenue = revenue;
        }
    }
    Take(entry, "loadSeconds", script_.loadSeconds);
    Take(entry, "displayFails", script_.displayFails);
    if (entry.contains("reward")) {
        const std::string text = entry["reward"].is_string() ? entry["reward"].get<std::string>() : "";
        if (text == "before") {
            script_.reward = RewardTiming::BeforeClose;
        } else if (text == "after") {
            script_.reward = RewardTiming::AfterClose;
        } else if (text == "never") {
            script_.reward = RewardTiming::Never;
        } else {
            Log::Error("Ads: the script's \"ironsource\" key \"reward\" takes before, after or never");
        }
    }
    Take(entry, "duplicates", script_.duplicates);
    Take(entry, "clicks", script_.clicks);
    // Starts at -1 to tell "not given" from 0. A missing or negative value leaves watchSeconds as
    // it was, so Show can choose by mode.
    double watch = -1;
    Take(entry, "watchSeconds", watch);
    if (watch >= 0) script_.watchSeconds = watch;
    Take(entry, "closeSeconds", script_.closeSeconds);
    Take(entry, "initSeconds", script_.initSeconds);
    Take(entry, "country", script_.country);
    Take(entry, "bannerFill", script_.bannerFill);
    // Negative times become 0. At least one reward event is sent when a reward is due, so
    // "duplicates" of 0 counts as 1; a negative click count means no clicks.
    script_.loadSeconds = std::max(0.0, script_.loadSeconds);
    script_.closeSeconds = std::max(0.0, script_.closeSeconds);
    script_.initSeconds = std::max(0.0, script_.initSeconds);
    script_.duplicates = std::max(1, script_.duplicates);
    script_.clicks = std::max(0, script_.clicks);
}

void IronSourceSdk::RunStage() {
    // The back key is asked for only while a page is open; otherwise it is left to the game.
    if (page_ && TakeBackKey()) ClosePage();
}

void IronSourceSdk::Note(std::string_view call, Json extra) {
    journal_.WriteCall(call, engine_.time().unscaledTime(), extra);
}

void IronSourceSdk::NoteAd(Format format, std::string_view call, Json extra) {
    // The format goes in first and the call's own fields are merged into it, so each ad entry in
    // the journal can be told apart by format.
    Json entry{{"format", KeyOf(format)}};
    entry.update(extra);
    Note(call, std::move(entry));
}

void IronSourceSdk::Later(double seconds, std::function<void()> action) {
    // The SDK lives as long as its engine, whose timers go with it.
    engine_.timers().After(seconds, kUnbound, std::move(action), true);
}

void IronSourceSdk::SetMetaData(std::string_view key, std::string_view value) {
    Note("set_metadata", {{"key", key}, {"value", value}});
}

void IronSourceSdk::ValidateIntegration() {
    Note("validate_integration");
}

void IronSourceSdk::Init(std::string_view appKey, const std::vector<std::string>& adUnits) {
    Note("init", {{"app_key_given", !appKey.empty()}, {"ad_units", adUnits}});
    // A repeated Init is journalled but starts nothing, even while the first is still waiting, so
    // onInitComplete is called once at most.
    if (starting_) return;
    starting_ = true;
    Later(script_.initSeconds, [this] {
        initialized_ = true;
        Note("init_complete", {{"country", script_.country}});
        if (onInitComplete) onInitComplete();
    });
}

void IronSourceSdk::LaunchTestSuite() {
    Note("launch_test_suite");
}

void IronSourceSdk::OnApplicationPause(bool paused) {
    Note("on_application_pause", {{"paused", paused}});
}

IronSourceSdk::AdInfo IronSourceSdk::NextAd() {
    AdInfo info;
    // One counter serves all formats, so the ids run auction-1, auction-2 and so on in the order
    // the ads load, and none comes up twice in a run.
    info.auctionId = "auction-" + std::to_string(++auctions_);
    info.adNetwork = std::string(kNetworkName);
    info.instanceId = "0";
    info.revenue = script_.revenue;
    return info;
}

void IronSourceSdk::Impression(Format format, const AdInfo& info) {
    IronSourceImpression impression;
    // The names here are those of the impression data: a rewarded ad is "rewarded_video", while
    // the journal's format says "rewarded".
    impression.AdUnit = format == Format::Interstitial ? "interstitial"
                        : format == Format::Rewarded   ? "rewarded_video"
                                                       : "banner";
    impression.AdNetwork = info.adNetwork;
    impression.InstanceId = info.instanceId;
    impression.Placement = "DefaultPlacement";
    impression.AuctionId = info.auctionId;
    impression.Country = script_.country;
    impression.Revenue = info.revenue;
    NoteAd(format, "impression", {{"auction_id", info.auctionId}, {"revenue", RevenueJson(info.revenue)}});
    if (onImpressionData) onImpressionData(impression);
}

bool IronSourceSdk::IsInterstitialReady() {
    const bool ready = interstitial_.has_value();
    NoteAd(Format::Interstitial, "is_ready", {{"ready", ready}});
    return ready;
}

void IronSourceSdk::LoadInterstitial() {
    LoadFullScreen(Format::Interstitial);
}

void IronSourceSdk::ShowInterstitial() {
    Show(Format::Interstitial);
}

bool IronSourceSdk::IsRewardedVideoAvailable() {
    const bool available = rewarded_.has_value();
    NoteAd(Format::Rewarded, "is_available", {{"available", available}});
    return available;
}

void IronSourceSdk::LoadRewardedVideo() {
    LoadFullScreen(Format::Rewarded);
}

void IronSourceSdk::ShowRewardedVideo() {
    Show(Format::Rewarded);
}

// Both full-screen formats share this path. The script is read when the timer ends, not when the
// load is asked for.
void IronSourceSdk::LoadFullScreen(Format format) {
    NoteAd(format, "load");
    Later(script_.loadSeconds, [this, format] {
        // The SDK tells of a rewarded video by its availability, of an interstitial by its load.
        const bool rewarded = format == Format::Rewarded;
        std::optional<AdInfo>& held = rewarded ? rewarded_ : interstitial_;
        // Replaces whatever was stored: a second load gives a new auction, and one without fill
        // also drops an ad that was ready before.
        held = script_.fill ? std::optional<AdInfo>(NextAd()) : std::nullopt;
        if (held) {
            NoteAd(format, rewarded ? "available" : "ready", {{"auction_id", held->auctionId}});
            const InfoEvent& loaded = rewarded ? rewardedEvents.available : interstitialEvents.ready;
            if (loaded) loaded(*held);
        } else if (rewarded) {
            NoteAd(format, "unavailable");
            if (rewardedEvents.unavailable) rewardedEvents.unavailable();
        } else {
            NoteAd(format, "load_failed", {{"code", script_.code}});
            if (interstitialEvents.loadFailed) interstitialEvents.loadFailed(script_.code);
        }
    });
}

// Either refuses, with an event by timer, or opens the page and sets up the timers that drive the
// rest of the ad's life.
void IronSourceSdk::Show(Format format) {
    const bool rewarded = format == Format::Rewarded;
    std::optional<AdInfo>& held = rewarded ? rewarded_ : interstitial_;
    // An open page or a missing ad comes before a scripted failure; 0 means the show goes ahead.
    const int refusal = page_ || !held ? kCodeNoAdsToShow : script_.displayFails ? kCodeShowFailed : 0;
    NoteAd(format, "show", {{"code", refusal}});
    // Copied before the stored ad is dropped, since the delayed events still need it. With no ad
    // they get an empty AdInfo.
    const AdInfo info = held.value_or(AdInfo{});
    if (refusal != 0) {
        // A scripted failure uses up the ad, so the game has to load again. A refusal because of
        // an open page leaves the stored ad for later.
        if (!page_) held.reset();
        Later(0, [this, rewarded, refusal, info] {
            const auto& failed = rewarded ? rewardedEvents.showFailed : interstitialEvents.showFailed;
            if (failed) failed(refusal, info);
        });
        return;
    }
    // An ad is good for one show. From here on showing_ holds it, until EndPage takes it out.
    held.reset();
    showing_ = Showing{format, info, false};
    // The ad's own screen covers the game, which the system pauses until it returns.
    engine_.SetApplicationPause(true);
    char revenue[32] = "no revenue";
    if (info.revenue) std::snprintf(revenue, sizeof revenue, "$%.4f", *info.revenue);
    SceneObject* root = UiBuild::CreateOverlayCanvas("IronSourcePage", kPageOrder, true);
    UiBuild::CreateRect("Bg", *root, {0, 0}, {1, 1})->AddComponent<Image>()->SetColor(kPageColor);
    SceneObject* title = UiBuild::CreateRect("Title", *root, {0, 0.5f}, {1, 0.5f}, {0, 300}, {0, 100});
    UiBuild::AddLabel(*title,
                      std::string("IronSource · ") + (rewarded ? "Rewarded video" : "Interstitial") + "\n" +
                          info.auctionId + "\n" + revenue,
                      44, kInk);
    SceneObject* close = UiBuild::CreateRect("Btn_Close", *root, {1, 1}, {1, 1}, {160, 90}, {-110, -80});
    close->AddComponent<Image>()->SetColor({0.3f, 0.3f, 0.34f, 1});
    close->AddComponent<Button>()->onClick.AddListener(*root, [this] { ClosePage(); });
    UiBuild::AddLabel(*close, "Close", 32, kInk);
    page_ = root;

    // Sent by timer, so the game's handlers do not run inside its own call to Show. The order is
    // opened, show succeeded (interstitials only), impression, then the scripted clicks.
    Later(0, [this, format, info] {
        const InfoEvent& opened =
            format == Format::Rewarded ? rewardedEvents.opened : interstitialEvents.opened;
        if (opened) opened(info);
        if (format == Format::Interstitial && interstitialEvents.showSucceeded)
            interstitialEvents.showSucceeded(info);
        Impression(format, info);
        const InfoEvent& clicked =
            format == Format::Rewarded ? rewardedEvents.clicked : interstitialEvents.clicked;
        for (int i = 0; i < script_.clicks; ++i) {
            if (clicked) clicked(info);
        }
    });
    const double watch = script_.watchSeconds.value_or(engine_.options().headless ? kHeadlessWatchSeconds
                                                                                  : kWindowWatchSeconds);
    // The timer is given the page's root as its owner. If the page is closed before the watch time
    // is over, showing_ is empty and Reward has nothing to give.
    if (rewarded && script_.reward == RewardTiming::BeforeClose) {
        engine_.timers().After(
            watch, *root, [this] { Reward(); }, true);
    }
    // Nobody can press Close without a window, so the page ends by itself. The extra 0.25 puts
    // that after the reward: a watch of 0.5 closes at 0.75, or later if closeSeconds is longer.
    if (engine_.options().headless) {
        engine_.timers().After(
            std::max(watch + 0.25, script_.closeSeconds), *root, [this] { EndPage(); }, true);
    }
}

void IronSourceSdk::Reward() {
    // One reward for each show. The flag is set before the handlers run, so a call from inside one
    // of them gives nothing more.
    if (!showing_ || showing_->rewarded) return;
    showing_->rewarded = true;
    NoteAd(Format::Rewarded, "rewarded", {{"auction_id", showing_->info.auctionId}});
    // A copy, because a handler may close the page, which empties showing_ in the middle of the
    // loop.
    const AdInfo info = showing_->info;
    for (int i = 0; i < script_.duplicates; ++i) {
        if (rewardedEvents.rewarded) rewardedEvents.rewarded(info);
    }
}

// Tells the caller whether there was a page to close, and ends it the same way as the headless
// timer does.
bool IronSourceSdk::ClosePage() {
    if (!page_) return false;
    EndPage();
    return true;
}

void IronSourceSdk::EndPage() {
    if (!page_) return;
    Destroy(page_.Get());
    page_.Reset();
    if (!showing_) return;
    // Emptied before any event goes out, so the closed handler can show the next ad without this
    // call wiping its state. The local copy serves the events below.
    const Showing showing = *std::exchange(showing_, std::nullopt);
    NoteAd(showing.format, "closed", {{"auction_id", showing.info.auctionId}});
    // The game is resumed before it hears of the close, so its handler does not run in a paused
    // application.
    engine_.SetApplicationPause(false);
    const bool rewarded = showing.format == Format::Rewarded;
    const InfoEvent& closed = rewarded ? rewardedEvents.closed : interstitialEvents.closed;
    if (closed) closed(showing.info);
    // The late reward follows the closed event, so the game must not settle the outcome on the
    // close alone. With BeforeClose the timer in Show has dealt with it, and with Never neither
    // place gives one.
    if (rewarded && script_.reward == RewardTiming::AfterClose) {
        NoteAd(Format::Rewarded, "rewarded", {{"auction_id", showing.info.auctionId}});
        for (int i = 0; i < script_.duplicates; ++i) {
            if (rewardedEvents.rewarded) rewardedEvents.rewarded(showing.info);
        }
    }
}

void IronSourceSdk::LoadBanner() {
    NoteAd(Format::Banner, "load");
    // The SDK displays a banner as it loads, unless told to hide it.
    bannerVisible_ = true;
    Later(script_.loadSeconds, [this] {
        // A failed load leaves an earlier banner as it is, on the screen or hidden.
        if (!script_.bannerFill) {
            NoteAd(Format::Banner, "load_failed", {{"code", script_.code}});
            if (bannerEvents.loadFailed) bannerEvents.loadFailed(script_.code);
            return;
        }
        bannerAd_ = NextAd();
        NoteAd(Format::Banner, "loaded", {{"auction_id", bannerAd_->auctionId}});
        if (bannerEvents.loaded) bannerEvents.loaded(*bannerAd_);
        // With a strip already on the screen this changes nothing, so a reload while shown brings
        // no second impression.
        DrawBanner();
    });
}

void IronSourceSdk::DisplayBanner() {
    NoteAd(Format::Banner, "display", {{"loaded", bannerAd_.has_value()}});
    bannerVisible_ = true;
    DrawBanner();
}

void IronSourceSdk::HideBanner() {
    NoteAd(Format::Banner, "hide");
    bannerVisible_ = false;
    DrawBanner();
}

// Compares what should be on the screen with what is, and creates or destroys the strip only when
// they differ. Calling it again without a change does nothing.
void IronSourceSdk::DrawBanner() {
    const bool shown = bannerAd_ && bannerVisible_;
    if (shown == static_cast<bool>(banner_)) return;
    if (!shown) {
        Destroy(banner_.Get());
        banner_.Reset();
        return;
    }
    SceneObject* root = UiBuild::CreateOverlayCanvas("IronSourceBanner", kBannerOrder, true);
    SceneObject* strip =
        UiBuild::CreateRect("Ad", *root, {0, 0}, {0, 0}, {Screen::size().x, kBannerHeight}, {0, 0});
    // The pivot in the bottom left corner makes the strip start at the screen's corner and run its
    // full width, 50 high.
    strip->GetComponent<RectTransform>()->SetPivot({0, 0});
    strip->AddComponent<Image>()->SetColor(Color::Black());
    UiBuild::AddLabel(*strip, "IronSource banner", 32, kInk);
    banner_ = root;
    // Counted for each time the strip is created: hiding and displaying again reports a second
    // impression with the same auction id.
    Impression(Format::Banner, *bannerAd_);
}

}  // namespace platform
