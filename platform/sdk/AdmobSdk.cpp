/*
 * Simulates ad loading and showing from a script: calls are journaled, engine timers deliver the
 * scripted answers, and each format's listener hears the events. A full-screen ad goes from Load
 * through Answer into loaded_; Show then spends that entry and opens a page, and ClosePage ends it
 * by running the callback stored with the page. The ad inspector shares the single page slot, so
 * an ad and the inspector cannot be up together. Banners have their own views, which DrawBanner
 * rebuilds from their loaded and visible flags.
 */
#include "platform/sdk/AdmobSdk.h"

#include <algorithm>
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

constexpr int kBannerOrder = 11;  // beside the other network's banner, under full-screen pages
constexpr int kPageOrder = 100;

// The SDK's own codes of a show it cannot make.
constexpr int kCodeNotReady = 1;
constexpr int kCodeDisplayFailed = 3;
constexpr int kCodeInspectorFailed = 2;

// Watch times for a unit whose script gives no watchSeconds; OpenAdPage picks one by whether the
// engine runs headless.
constexpr double kHeadlessWatchSeconds = 0.5;
constexpr double kWindowWatchSeconds = 5;
constexpr const char* kGroupExtra = "mediation_group_name";

constexpr Color kPageColor{0.05f, 0.09f, 0.12f, 1};
constexpr Color kBannerColor{0.1f, 0.22f, 0.3f, 1};
constexpr Color kInk{0.95f, 0.95f, 0.95f, 1};

// Reads "admob" keys of the script; a key of the wrong kind is logged and left as it was.
class EntryReader {
  public:
    explicit EntryReader(const Json& entry) : entry_(entry) {}

    // A missing key is passed over silently; only a present one of the wrong kind is logged. The
    // fits test runs before the conversion, so get is called only on a kind the caller accepts.
    template <class T, class Fits>
    void Read(std::string_view key, T& into, Fits fits) const {
        if (!entry_.contains(key)) return;
        const Json& value = entry_[key];
        if (fits(value)) {
            into = value.get<T>();
        } else {
            Log::Error("Ads: the script's \"admob\" key \"" + std::string(key) + "\" cannot take " +
                       DumpJson(value) + "; it keeps its value");
        }
    }
    void Flag(std::string_view key, bool& into) const {
        Read(key, into, [](const Json& v) { return v.is_boolean(); });
    }
    void Text(std::string_view key, std::string& into) const {
        Read(key, into, [](const Json& v) { return v.is_string(); });
    }
    // Takes integers and fractions alike, unlike Whole, which refuses 2.5 and leaves the old
    // value.
    template <class T>
    void Number(std::string_view key, T& into) const {
        Read(key, into, [](const Json& v) { return v.is_number(); });
    }
    void Whole(std::string_view key, int& into) const {
        Read(key, into, [](const Json& v) { return v.is_number_integer(); });
    }

  private:
    // Held by reference: the entry must outlive the reader, which is why readers are short-lived
    // locals.
    const Json& entry_;
};

// Reads over whatever the unit already holds, so an absent key keeps the caller's value.
// ApplyEntry relies on this to let single units inherit from the shared ones.
void ReadUnit(const Json& entry, AdmobSdk::UnitScript& unit) {
    const EntryReader read(entry);
    read.Flag("fill", unit.fill);
    read.Whole("code", unit.code);
    read.Text("source", unit.source);
    read.Text("instance", unit.instance);
    read.Text("group", unit.group);
    read.Read("micros", unit.micros, [](const Json& v) { return v.is_number_integer(); });
    read.Text("currency", unit.currency);
    read.Text("precision", unit.precision);
    read.Number("loadSeconds", unit.loadSeconds);
    read.Flag("displayFails", unit.displayFails);
    read.Flag("reward", unit.reward);
    // -1 stands for "not given": a missing, mistyped or negative watchSeconds leaves the optional
    // as it was, while 0 is a real value.
    double watch = -1;
    read.Number("watchSeconds", watch);
    if (watch >= 0) unit.watchSeconds = watch;
    unit.loadSeconds = std::max(0.0, unit.loadSeconds);
}

}  // namespace

std::string_view AdmobSdk::KeyOf(Format format) {
    switch (format) {
        case Format::Rewarded:
            return "rewarded";
        case Format::Interstitial:
            return "interstitial";
        case Format::Banner:
            return "banner";
    }
    // Reached only by a value outside the three enumerators.
    return "";
}

AdmobSdk& AdmobSdk::Current() {
    return ServiceOf<AdmobSdk>(Engine::Current());
}

AdmobSdk::AdmobSdk(Engine& engine) : engine_(engine), journal_(engine.dataDir() / kJournalFile) {
    if (const Json* entry = SdkScript::Entry("admob")) ApplyEntry(*entry);
}

void AdmobSdk::ApplyEntry(const Json& entry) {
    if (!entry.is_object()) {
        Log::Error("Ads: the script's \"admob\" entry is not an object: " + DumpJson(entry));
        return;
    }
    // The shared unit keys sit at the top level of the entry and must be read before the "units"
    // loop, which copies them.
    ReadUnit(entry, script_.units);
    const EntryReader read(entry);
    read.Number("initSeconds", script_.initSeconds);
    read.Number("closeSeconds", script_.closeSeconds);
    read.Flag("inspectorFails", script_.inspectorFails);
    script_.initSeconds = std::max(0.0, script_.initSeconds);
    script_.closeSeconds = std::max(0.0, script_.closeSeconds);
    if (!entry.contains("units")) return;
    if (!entry["units"].is_object()) {
        Log::Error("Ads: the script's \"admob\" units are not an object");
        return;
    }
    for (const auto& [unit, unitEntry] : entry["units"].items()) {
        // Each unit starts as a copy of the shared script. With "fill": false at the top and
        // {"code": 2} for a unit, that unit gets fill false and code 2. A later change to
        // script_.units does not reach the copy.
        UnitScript script = script_.units;
        if (unitEntry.is_object()) ReadUnit(unitEntry, script);
        script_.perUnit[unit] = script;
    }
}

void AdmobSdk::RunStage() {
    // The page is tested first, so the back key is taken only while a page is up and otherwise
    // stays for the game.
    if (page_ && TakeBackKey()) ClosePage();
}

// Falls back to the shared script for a unit without its own entry. The reference points into
// script_, so a change made there is seen by the next lookup.
const AdmobSdk::UnitScript& AdmobSdk::ScriptOf(std::string_view unit) const {
    const auto it = script_.perUnit.find(std::string(unit));
    return it == script_.perUnit.end() ? script_.units : it->second;
}

void AdmobSdk::Note(std::string_view call, Json extra) {
    journal_.WriteCall(call, engine_.time().unscaledTime(), extra);
}

void AdmobSdk::NoteUnit(Format format, std::string_view call, std::string_view unit, Json extra) {
    Json entry{{"unit", unit}, {"format", KeyOf(format)}};
    // Keys in extra win over "unit" and "format" if they share a name.
    entry.update(extra);
    Note(call, std::move(entry));
}

void AdmobSdk::Later(double seconds, std::function<void()> action) {
    // The SDK lives as long as its engine, whose timers go with it.
    engine_.timers().After(seconds, kUnbound, std::move(action), true);
}

void AdmobSdk::SetInvokeEventsOnMainThread(bool onMainThread) {
    Note("set_invoke_events_on_main_thread", {{"main_thread", onMainThread}});
}

void AdmobSdk::SetTestDeviceIds(const std::vector<std::string>& ids) {
    Note("set_test_device_ids", {{"ids", ids}});
}

// Calls made during the start-up join the waiters of the timer already running. A call after it
// has finished goes through the same path with no delay, so its callback also comes from a timer.
void AdmobSdk::Initialize(std::function<void(const std::vector<AdapterStatus>&)> initialized) {
    Note("initialize");
    initWaiters_.push_back(std::move(initialized));
    if (starting_) return;
    starting_ = true;
    Later(initialized_ ? 0 : script_.initSeconds, [this] {
        initialized_ = true;
        starting_ = false;
        Note("initialized");
        const std::vector<AdapterStatus> adapters = {{"com.google.android.gms.ads.MobileAds", true}};
        // The list is emptied before the callbacks run, so one that calls Initialize again joins a
        // new list and does not disturb this loop. starting_ is already false by then, which lets
        // that call set its own timer.
        for (auto& waiter : std::exchange(initWaiters_, {})) {
            if (waiter) waiter(adapters);
        }
    });
}

void AdmobSdk::OpenAdInspector(std::function<void(std::optional<int> error)> closed) {
    // An open page refuses the inspector, since OpenPage would overwrite page_ and the callback
    // waiting on it.
    const bool fails = !initialized_ || script_.inspectorFails || page_;
    Note("open_ad_inspector", {{"outcome", fails ? "error" : "shown"}});
    if (fails) {
        Later(0, [closed = std::move(closed)] {
            if (closed) closed(kCodeInspectorFailed);
        });
        return;
    }
    OpenPage("AdMob · Ad inspector", [closed = std::move(closed)] {
        if (closed) closed(std::nullopt);
    });
}

void AdmobSdk::SetListener(Format format, Listener listener) {
    ListenerOf(format) = std::move(listener);
}

void AdmobSdk::Load(Format format, std::string_view unit, const AdRequest& request) {
    NoteUnit(format, "load", unit, {{"amazon_slot", request.amazonSlot}});
    // The unit is copied into a string because the caller's view may be gone when the timer fires.
    Later(ScriptOf(unit).loadSeconds, [this, format, unit = std::string(unit)] { Answer(format, unit); });
}

AdMobResponseInfo AdmobSdk::Response(const UnitScript& script) {
    AdMobResponseInfo response;
    // The counter makes each id differ within one engine's life: "admob-response-1", then
    // "admob-response-2".
    response.ResponseId = "admob-response-" + std::to_string(++responses_);
    AdMobAdapterResponse adapter;
    adapter.AdSourceName = script.source;
    adapter.AdSourceInstanceId = script.instance;
    adapter.AdapterClassName = "com.google.ads.mediation.admob.AdMobAdapter";
    response.LoadedAdapterResponseInfo = adapter;
    if (!script.group.empty()) response.ResponseExtras[kGroupExtra] = script.group;
    return response;
}

AdMobAdValue AdmobSdk::Paid(const UnitScript& script) const {
    return {script.micros, script.currency, script.precision};
}

// The script is looked up here, not in Load, so a change made while the load is pending decides
// the answer. Without a fill, an ad loaded earlier for the same format and unit is dropped too.
void AdmobSdk::Answer(Format format, const std::string& unit) {
    const UnitScript& script = ScriptOf(unit);
    const Listener& listener = ListenerOf(format);
    const auto key = std::make_pair(static_cast<int>(format), unit);
    if (!script.fill) {
        loaded_.erase(key);
        NoteUnit(format, "load_failed", unit, {{"code", script.code}});
        if (listener.loadFailed) listener.loadFailed(unit, script.code);
        return;
    }
    const AdMobResponseInfo response = Response(script);
    // Stored before the listener runs, so CanShow is already true inside the loaded callback. The
    // listener gets the local copy, which stays valid even if it shows or destroys the ad.
    loaded_[key] = response;
    NoteUnit(format, "loaded", unit,
             {{"response_id", response.ResponseId}, {"source", script.source}, {"group", script.group}});
    if (listener.loaded) listener.loaded(unit, response);
}

// Tells only whether an ad is loaded. Show can still refuse it, because of a page on screen or a
// scripted display failure.
bool AdmobSdk::CanShow(Format format, std::string_view unit) {
    return loaded_.count({static_cast<int>(format), std::string(unit)}) > 0;
}

void AdmobSdk::DestroyAd(Format format, std::string_view unit) {
    if (loaded_.erase({static_cast<int>(format), std::string(unit)}) > 0) NoteUnit(format, "destroy", unit);
}

void AdmobSdk::Show(Format format, std::string_view unit) {
    const UnitScript& script = ScriptOf(unit);
    // Not ready is decided first, so displayFails matters only for a loaded ad with no page in the
    // way. The journal gets 0 when the ad will open. A refused show leaves a loaded ad in loaded_.
    const int refusal = page_ || !CanShow(format, unit) ? kCodeNotReady
                        : script.displayFails           ? kCodeDisplayFailed
                                                        : 0;
    NoteUnit(format, "show", unit, {{"code", refusal}});
    if (refusal != 0) {
        Later(0, [this, format, unit = std::string(unit), refusal] {
            if (const auto& failed = ListenerOf(format).showFailed) failed(unit, refusal);
        });
        return;
    }
    OpenAdPage({format, std::string(unit), false});
}

// Show must have found the ad loaded: the lookup by key would otherwise insert an empty response.
// The response is copied out before the erase because the paid event still needs it.
void AdmobSdk::OpenAdPage(Showing showing) {
    const UnitScript& script = ScriptOf(showing.unit);
    const bool rewarded = showing.format == Format::Rewarded;
    const auto key = std::make_pair(static_cast<int>(showing.format), showing.unit);
    const AdMobResponseInfo response = loaded_[key];
    // A shown ad object is spent; the game loads a new one.
    loaded_.erase(key);
    const std::string title = std::string("AdMob · ") + (rewarded ? "Rewarded video" : "Interstitial") +
                              "\n" + showing.unit + "\n" + script.source;
    // The parameter is moved from here on, so the title is built above and the lines below read
    // showing_.
    showing_ = std::move(showing);
    // Paired with the resume in EndAdPage, which the page's close callback runs.
    engine_.SetApplicationPause(true);
    SceneObject* root = OpenPage(title, [this] { EndAdPage(); });
    // Delivers opened, impression and paid in that order. Everything is captured by value, because
    // the page may close and empty showing_ before this timer fires.
    Later(0, [this, format = showing_->format, unit = showing_->unit, response, paid = Paid(script)] {
        const Listener& listener = ListenerOf(format);
        if (listener.opened) listener.opened(unit);
        if (listener.impression) listener.impression(unit);
        if (listener.paid) listener.paid(unit, response, paid);
    });
    const double watch = script.watchSeconds.value_or(engine_.options().headless ? kHeadlessWatchSeconds
                                                                                 : kWindowWatchSeconds);
    if (rewarded && script.reward)
        engine_.timers().After(
            watch, *root, [this] { Reward(); }, true);
    if (engine_.options().headless) {
        // The close waits at least 0.25 s past the watch time so that the reward comes first. With
        // the defaults it is max(0.5 + 0.25, 1) = 1 s; with watchSeconds 2 it is 2.25 s.
        engine_.timers().After(
            std::max(watch + 0.25, script_.closeSeconds), *root, [this] { ClosePage(); }, true);
    }
}

// Pays at most once per showing: the flag is set before the listener runs, and nothing happens
// once the ad has ended.
void AdmobSdk::Reward() {
    if (!showing_ || showing_->rewarded) return;
    showing_->rewarded = true;
    NoteUnit(showing_->format, "reward", showing_->unit);
    if (const auto& earned = ListenerOf(showing_->format).earned) earned(showing_->unit);
}

void AdmobSdk::EndAdPage() {
    if (!showing_) return;
    // The showing is taken out first, so the unit's name outlives the reset and the closed
    // listener may show another ad at once. The application is resumed before that listener runs,
    // so a pause set by a new ad is not undone here.
    const Showing showing = *std::exchange(showing_, std::nullopt);
    NoteUnit(showing.format, "closed", showing.unit);
    engine_.SetApplicationPause(false);
    if (const auto& closed = ListenerOf(showing.format).closed) closed(showing.unit);
}

// Builds the page shared by ads and the inspector and makes it the current one. Callers must have
// checked that no page is open, as page_ and pageClosed_ hold just one.
SceneObject* AdmobSdk::OpenPage(const std::string& title, std::function<void()> closed) {
    SceneObject* root = UiBuild::CreateOverlayCanvas("AdmobPage", kPageOrder, true);
    UiBuild::CreateRect("Bg", *root, {0, 0}, {1, 1})->AddComponent<Image>()->SetColor(kPageColor);
    SceneObject* heading = UiBuild::CreateRect("Title", *root, {0, 0.5f}, {1, 0.5f}, {0, 300}, {0, 100});
    UiBuild::AddLabel(*heading, title, 44, kInk);
    SceneObject* close = UiBuild::CreateRect("Btn_Close", *root, {1, 1}, {1, 1}, {160, 90}, {-110, -80});
    close->AddComponent<Image>()->SetColor({0.25f, 0.32f, 0.38f, 1});
    close->AddComponent<Button>()->onClick.AddListener(*root, [this] { ClosePage(); });
    UiBuild::AddLabel(*close, "Close", 32, kInk);
    page_ = root;
    pageClosed_ = std::move(closed);
    return root;
}

// The back key, the button and the headless timer all end here. The page and its callback are
// cleared before the callback runs, so a page opened from inside it is kept.
bool AdmobSdk::ClosePage() {
    if (!page_) return false;
    Destroy(page_.Get());
    page_.Reset();
    if (std::function<void()> closed = std::exchange(pageClosed_, nullptr)) closed();
    return true;
}

void AdmobSdk::CreateBanner(std::string_view unit) {
    Note("create_banner", {{"unit", unit}, {"format", "banner"}});
    // An older view of the same unit goes first, with its drawing and loaded response; the new one
    // starts neither loaded nor visible.
    DestroyBanner(unit);
    banners_[std::string(unit)] = {};
}

void AdmobSdk::LoadBanner(std::string_view unit, const AdRequest& request) {
    NoteUnit(
        Format::Banner, "load", unit,
        {{"amazon_slot", request.amazonSlot}, {"amazon_size", {request.amazonWidth, request.amazonHeight}}});
    // A load for a unit without a view is journaled but gets no answer, not even a failure.
    if (!banners_.count(unit)) return;
    Later(ScriptOf(unit).loadSeconds, [this, unit = std::string(unit)] { AnswerBanner(unit); });
}

// The view is looked up again because it may have been destroyed while the load was pending; then
// no event is sent. A failed reload leaves the banner drawn earlier in place.
void AdmobSdk::AnswerBanner(const std::string& unit) {
    const auto view = banners_.find(unit);
    if (view == banners_.end()) return;
    const UnitScript& script = ScriptOf(unit);
    const Listener& listener = ListenerOf(Format::Banner);
    if (!script.fill) {
        NoteUnit(Format::Banner, "load_failed", unit, {{"code", script.code}});
        if (listener.loadFailed) listener.loadFailed(unit, script.code);
        return;
    }
    const AdMobResponseInfo response = Response(script);
    loaded_[{static_cast<int>(Format::Banner), unit}] = response;
    // A loaded view shows its banner at once, as the SDK's views do.
    view->second.loaded = true;
    // This also brings back a banner that was hidden before the answer came.
    view->second.visible = true;
    DrawBanner(unit, view->second);
    NoteUnit(Format::Banner, "loaded", unit,
             {{"response_id", response.ResponseId}, {"source", script.source}});
    if (listener.loaded) listener.loaded(unit, response);
    // The loaded listener may have hidden or destroyed the view, so it is looked up afresh instead
    // of through the iterator; only a banner still visible is paid.
    if (banners_.count(unit) && banners_[unit].visible && listener.paid)
        listener.paid(unit, response, Paid(script));
}

// Drops the old drawing and builds a new one only when the view is both loaded and visible.
// Callers change the flags first and then call this, for hiding as well as showing.
void AdmobSdk::DrawBanner(const std::string& unit, BannerView& view) {
    if (view.drawn) Destroy(view.drawn.Get());
    view.drawn.Reset();
    if (!view.loaded || !view.visible) return;
    SceneObject* root = UiBuild::CreateOverlayCanvas("AdmobBanner", kBannerOrder, true);
    SceneObject* box =
        UiBuild::CreateRect("Ad", *root, {0, 0}, {0, 0}, {Screen::size().x, script_.bannerHeight}, {0, 0});
    // The pivot matches the bottom-left anchor, so the box extends right and up from the screen's
    // corner.
    box->GetComponent<RectTransform>()->SetPivot({0, 0});
    box->AddComponent<Image>()->SetColor(kBannerColor);
    UiBuild::AddLabel(*box, "AdMob banner · " + unit, 28, kInk);
    view.drawn = root;
}

void AdmobSdk::ShowBanner(std::string_view unit) {
    NoteUnit(Format::Banner, "show", unit);
    const auto view = banners_.find(unit);
    if (view == banners_.end()) return;
    // Before a load has filled, this only records the wish; DrawBanner draws nothing yet.
    view->second.visible = true;
    DrawBanner(view->first, view->second);
}

void AdmobSdk::HideBanner(std::string_view unit) {
    NoteUnit(Format::Banner, "hide", unit);
    const auto view = banners_.find(unit);
    if (view == banners_.end()) return;
    // The view stays loaded, so ShowBanner can draw it again without another load.
    view->second.visible = false;
    DrawBanner(view->first, view->second);
}

void AdmobSdk::DestroyBanner(std::string_view unit) {
    const auto view = banners_.find(unit);
    if (view == banners_.end()) return;
    NoteUnit(Format::Banner, "destroy", unit);
    if (view->second.drawn) Destroy(view->second.drawn.Get());
    banners_.erase(view);
    loaded_.erase({static_cast<int>(Format::Banner), std::string(unit)});
}

// Null also for a view that exists but is hidden or not yet loaded.
SceneObject* AdmobSdk::banner(std::string_view unit) const {
    const auto view = banners_.find(unit);
    return view == banners_.end() ? nullptr : view->second.drawn.Get();
}

}  // namespace platform
