/*
 * Plays scripted ads in place of a real network: loads are answered after scripted delays,
 * full-screen ads become an overlay page, and banners and rectangles become boxes drawn over the
 * game. A full-screen ad goes from Load through Answer into loaded_, and Show takes it out again
 * and opens the page, whose closing ends in EndUnitPage. A banner or rectangle instead lives in
 * views_ from CreateView to DestroyView, with Redraw matching its box to its state. Listeners may
 * call back into the class, so state is settled before they are called or looked up again
 * afterwards. Calls and their outcomes are journaled along the way.
 */
#include "platform/sdk/MaxSdk.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/android/AndroidDevice.h"
#include "platform/core/Log.h"
#include "platform/core/Rect.h"
#include "platform/loop/EngineService.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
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

// Sorting orders on the overlay layer: the banner and the rectangle under a full-screen page.
constexpr int kBannerOrder = 10;
constexpr int kMrecOrder = 20;
constexpr int kPageOrder = 100;
// Width and height of the rectangle's box, in the same units as Screen::size(), from which Redraw
// computes its corner.
constexpr Vec2 kMrecSize{600, 500};
// A centred rectangle sits a little below the screen's centre, at the centre of the win and lose
// dialogs' frames, over the ad area those dialogs and the exit dialog keep there between their titles
// and their buttons. Measured from the centre, as the dialogs are placed, it stays there on any screen
// height.
constexpr float kMrecBelowCentre = 50;
// Banner heights used when the script gives none; BannerHeight picks between them by the device's
// tablet setting.
constexpr float kPhoneBannerHeight = 50;
constexpr float kTabletBannerHeight = 90;

// The SDK's own error codes of a show it cannot make.
constexpr int kCodeAlreadyShowing = -23;
// Show tests for these in order: a page already up, then no ready ad, then a scripted failure. The
// first that applies is the one reported.
constexpr int kCodeNotReady = -24;
constexpr int kCodeDisplayFailed = -4205;

// How long a rewarded ad runs before its reward when the script has no watchSeconds: short for
// headless runs, longer when somebody is looking at the window.
constexpr double kHeadlessWatchSeconds = 0.5;
constexpr double kWindowWatchSeconds = 5;

constexpr Color kPageColor{0.07f, 0.07f, 0.09f, 1};
constexpr Color kInk{0.95f, 0.95f, 0.95f, 1};
constexpr Color kFaint{0.7f, 0.7f, 0.75f, 1};

SpritePtr RoundedBox(Color fill) {
    SpriteDescription box;
    box.shape = SpriteShape::RoundedRect;
    box.fill = fill;
    box.cornerRadius = 16;
    return MakeSprite("sdk_box", box);
}

// A box on the overlay named by its format and placement, drawn over `area` of the screen.
SceneObject* AdBox(std::string name, int order, Rect area, Color fill, const std::string& label) {
    // Anchors and pivot are all at (0, 0), so area.x and area.y give the box's lower left corner.
    // The returned root is the whole canvas, and destroying it is how callers remove the ad.
    SceneObject* root = UiBuild::CreateOverlayCanvas(std::move(name), order, true);
    SceneObject* box = UiBuild::CreateRect("Ad", *root, {0, 0}, {0, 0}, area.size(), {area.x, area.y});
    box->GetComponent<RectTransform>()->SetPivot({0, 0});
    box->AddComponent<Image>()->SetColor(fill);
    UiBuild::AddLabel(*box, label, 32, kInk);
    return root;
}

// Four decimals keep small per-impression amounts visible: 0.01 becomes "$0.0100". snprintf cuts
// off anything that would not fit in the buffer and still ends the text.
std::string Dollars(double revenue) {
    char text[32];
    std::snprintf(text, sizeof text, "$%.4f", revenue);
    return text;
}

void Misread(std::string_view key, const Json& value) {
    Log::Error("Ads: the script's \"max\" key \"" + std::string(key) + "\" cannot take " + DumpJson(value) +
               "; it keeps its value");
}

// Takes `key` of `entry` into `into` when it holds a value of `into`'s kind; another kind is logged.
template <class T>
void Take(const Json& entry, std::string_view key, T& into) {
    if (!SdkScript::Take(entry, key, into)) Misread(key, entry[key]);
}

// Reads one unit's keys of the script over `script`.
void ReadUnitScript(const Json& entry, MaxSdk::UnitScript& script) {
    Take(entry, "fill", script.fill);
    Take(entry, "code", script.code);
    // A single number sets both ends of the range, so 0.02 pays exactly 0.02 on each load. A pair
    // such as [0.01, 0.05] makes Answer draw a value between them for each ad. Other shapes are
    // logged and leave the range as it was.
    if (entry.contains("revenue")) {
        const Json& revenue = entry["revenue"];
        if (revenue.is_number()) {
            script.revenueLow = script.revenueHigh = revenue.get<double>();
        } else if (revenue.is_array() && revenue.size() == 2 && revenue[0].is_number() &&
                   revenue[1].is_number()) {
            script.revenueLow = revenue[0].get<double>();
            script.revenueHigh = revenue[1].get<double>();
        } else {
            Misread("revenue", revenue);
        }
    }
    Take(entry, "creative", script.creative);
    Take(entry, "loadSeconds", script.loadSeconds);
    Take(entry, "expireSeconds", script.expireSeconds);
    Take(entry, "displayFails", script.displayFails);
    if (entry.contains("reward")) {
        const Json& reward = entry["reward"];
        // A value that is not a string becomes empty text, which matches none of the names and so
        // ends in the same log line as an unknown word.
        const std::string text = reward.is_string() ? reward.get<std::string>() : std::string();
        if (text == "before") {
            script.reward = MaxSdk::RewardTiming::BeforeClose;
        } else if (text == "after") {
            script.reward = MaxSdk::RewardTiming::AfterClose;
        } else if (text == "never") {
            script.reward = MaxSdk::RewardTiming::Never;
        } else {
            Misread("reward", reward);
        }
    }
    Take(entry, "duplicates", script.duplicates);
    Take(entry, "revenuePaid", script.revenuePaid);
    Take(entry, "clicks", script.clicks);
    // The -1 stands for "not given". A missing, unreadable or negative value leaves
    // script.watchSeconds alone, so it may stay unset and OpenUnitPage then chooses its own
    // default.
    double watch = -1;
    Take(entry, "watchSeconds", watch);
    if (watch >= 0) script.watchSeconds = watch;
    // Limits are applied after reading, whatever the source of the values. With duplicates at
    // least 1, each event loop runs at least once, so a scripted 0 still delivers the event.
    script.loadSeconds = std::max(0.0, script.loadSeconds);
    script.duplicates = std::max(1, script.duplicates);
    script.clicks = std::max(0, script.clicks);
}

}  // namespace

std::string_view MaxSdk::KeyOf(Format format) {
    switch (format) {
        case Format::Rewarded:
            return "rewarded";
        case Format::Interstitial:
            return "interstitial";
        case Format::Banner:
            return "banner";
        case Format::Mrec:
            return "mrec";
        case Format::AppOpen:
            return "app_open";
    }
    // Reached only by a value outside the enumeration; the switch has no default, so a compiler
    // can warn when a new format lacks a key.
    return "";
}

// The instance belongs to the current engine, so a different engine has its own loaded ads, views
// and journal.
MaxSdk& MaxSdk::Current() {
    return ServiceOf<MaxSdk>(Engine::Current());
}

// Applies the "max" entry first, then the separate "mrec", "open" and "banner" entries. Those two
// words are the only strings that turn filling off: "mrec" set to "nofill" and "open" set to
// "none". Any other string turns it on, and an entry of another kind is ignored without a log
// line.
MaxSdk::MaxSdk(Engine& engine) : engine_(engine), journal_(engine.dataDir() / kJournalFile) {
    if (const Json* entry = SdkScript::Entry("max")) ApplyEntry(*entry);
    if (const Json* entry = SdkScript::Entry("mrec"); entry && entry->is_string()) {
        script_.mrecFills = *entry != "nofill";
    }
    if (const Json* entry = SdkScript::Entry("open"); entry && entry->is_string()) {
        script_.appOpenFills = *entry != "none";
    }
    if (const Json* entry = SdkScript::Entry("banner"); entry && entry->is_number()) {
        // Setting the height at all overrides the device's default, even when it is 0, because
        // BannerHeight tests whether a value is present and not whether it is positive.
        script_.bannerHeight = std::max(0.0f, entry->get<float>());
    }
}

void MaxSdk::ApplyEntry(const Json& entry) {
    if (!entry.is_object()) {
        Misread("max", entry);
        return;
    }
    // The top-level keys must be read before "units", because each unit starts as a copy of them.
    // With "fill" false at the top and true under unit "a", "a" fills and units without an entry
    // do not.
    ReadUnitScript(entry, script_.units);
    uint64_t seed = 0;
    Take(entry, "seed", seed);
    // Reseeds only when a seed is given. The generator is used just for revenue ranges, so a fixed
    // seed makes the sequence of drawn revenues repeatable.
    if (entry.contains("seed")) random_.Seed(seed);
    Take(entry, "initSeconds", script_.initSeconds);
    Take(entry, "closeSeconds", script_.closeSeconds);
    Take(entry, "refreshSeconds", script_.refreshSeconds);
    // At least one second between refreshes, so a scripted 0 cannot make a view reload over and
    // over without a pause.
    script_.refreshSeconds = std::max(1.0, script_.refreshSeconds);
    script_.initSeconds = std::max(0.0, script_.initSeconds);
    script_.closeSeconds = std::max(0.0, script_.closeSeconds);
    Take(entry, "country", script_.country);
    if (entry.contains("units")) {
        if (!entry["units"].is_object()) {
            Misread("units", entry["units"]);
            return;
        }
        for (const auto& [unit, unitEntry] : entry["units"].items()) {
            // Copied from the shared script and not from the unit's earlier one, so applying a
            // second entry for the same unit replaces its settings whole. A unit whose entry is
            // not an object is logged and stored with the shared values.
            UnitScript script = script_.units;
            if (unitEntry.is_object()) {
                ReadUnitScript(unitEntry, script);
            } else {
                Misread("units", unitEntry);
            }
            script_.perUnit[unit] = script;
        }
    }
}

void MaxSdk::RunStage() {
    // The page is tested first so that the back key is left for the game when no ad covers it.
    if (page_ && TakeBackKey()) ClosePage();
}

// Units without an entry of their own share script_.units. The result refers into script_ and is
// not a copy; a Showing keeps its address for as long as the ad is up.
const MaxSdk::UnitScript& MaxSdk::ScriptOf(std::string_view unit) const {
    const auto it = script_.perUnit.find(std::string(unit));
    return it == script_.perUnit.end() ? script_.units : it->second;
}

void MaxSdk::Note(std::string_view call, Json extra) {
    journal_.WriteCall(call, engine_.time().unscaledTime(), extra);
}

void MaxSdk::NoteUnit(Format format, std::string_view call, std::string_view unit, Json extra) {
    Json entry{{"unit", unit}, {"format", KeyOf(format)}};
    // Keys in extra are merged last, so one called "unit" or "format" would replace the value set
    // here.
    entry.update(extra);
    Note(call, std::move(entry));
}

void MaxSdk::NotePlacement(Format format, std::string_view call, std::string_view placement, Json extra) {
    Json entry{{"format", KeyOf(format)}, {"placement", placement}};
    entry.update(extra);
    Note(call, std::move(entry));
}

void MaxSdk::Later(double seconds, std::function<void()> action) {
    // The SDK lives as long as its engine, whose timers go with it.
    engine_.timers().After(seconds, kUnbound, std::move(action), true);
}

void MaxSdk::SetInvokeEventsOnMainThread(bool onMainThread) {
    Note("set_invoke_events_on_main_thread", {{"main_thread", onMainThread}});
}

void MaxSdk::SetUserId(std::string_view id) {
    Note("set_user_id", {{"user_id", id}});
}

void MaxSdk::SetVerboseLogging(bool verbose) {
    Note("set_verbose_logging", {{"verbose", verbose}});
}

void MaxSdk::SetMuted(bool muted) {
    Note("set_muted", {{"muted", muted}});
}

void MaxSdk::SetSdkKey(std::string_view key) {
    // Records whether a key was given, not the key itself, which keeps it out of the journal file.
    Note("set_sdk_key", {{"given", !key.empty()}});
}

void MaxSdk::SetDataProcessingOptions(const std::vector<std::string>& options, int country, int state) {
    Note("set_data_processing_options", {{"options", options}, {"country", country}, {"state", state}});
}

void MaxSdk::ShowMediationDebugger() {
    Note("show_mediation_debugger");
}

// May be called repeatedly. Calls made during start-up join one waiting list and share a single
// start, while calls made after it are answered through a zero-second timer, not from inside this
// call.
void MaxSdk::Initialize(std::function<void()> initialized) {
    Note("initialize");
    if (initialized_) {
        Later(0, std::move(initialized));
        return;
    }
    initWaiters_.push_back(std::move(initialized));
    // starting_ stays set once start-up has begun, so a second call cannot schedule another
    // completion and journal "initialized" twice.
    if (starting_) return;
    starting_ = true;
    Later(script_.initSeconds, [this] {
        initialized_ = true;
        Note("initialized", {{"country", script_.country}});
        // The list is emptied before the waiters run, so none is called twice. initialized_ is
        // already true by then, so a waiter that calls Initialize again gets its own timer and
        // does not change the list being walked.
        for (std::function<void()>& waiter : std::exchange(initWaiters_, {})) {
            if (waiter) waiter();
        }
    });
}

std::string MaxSdk::CountryCode() const {
    // Empty until start-up has completed, even though the scripted country is known from the
    // beginning.
    return initialized_ ? script_.country : std::string();
}

bool MaxSdk::IsTablet() const {
    return AndroidDevice::Current().settings().tablet;
}

void MaxSdk::SetListener(Format format, Listener listener) {
    ListenerOf(format) = std::move(listener);
}

void MaxSdk::SetLocalExtraParameter(Format format, std::string_view unit, std::string_view key,
                                    const Json& value) {
    NoteUnit(format, "set_local_extra_parameter", unit, {{"key", key}, {"value", value}});
}

void MaxSdk::Load(Format format, std::string_view unit) {
    NoteUnit(format, "load", unit);
    // The script is looked up here for the delay and again in Answer for the outcome, so a change
    // made while the ad loads still affects the result. The unit is copied because the caller's
    // view of it may be gone by then.
    Later(ScriptOf(unit).loadSeconds, [this, format, unit = std::string(unit)] { Answer(format, unit); });
}

void MaxSdk::Answer(Format format, std::string unit) {
    const UnitScript& script = ScriptOf(unit);
    const Listener& listener = ListenerOf(format);
    const bool formatFills = format == Format::Mrec      ? script_.mrecFills
                             : format == Format::AppOpen ? script_.appOpenFills
                                                         : true;
    if (IsView(format) && !ViewOf(format, unit)) return;  // destroyed while it loaded
    if (!script.fill || !formatFills) {
        // A failed load also drops a full-screen ad that was still waiting from an earlier load. A
        // view keeps the ad it has, but returning here skips AfterViewLoad, so no further refresh
        // is armed until another load succeeds.
        loaded_.erase({static_cast<int>(format), unit});
        NoteUnit(format, "load_failed", unit, {{"code", script.code}});
        if (listener.loadFailed) listener.loadFailed(unit, script.code);
        return;
    }
    AdInfo info;
    info.adUnitId = unit;
    info.networkName = std::string(kNetworkName);
    info.revenue =
        script.revenueLow == script.revenueHigh
            ? script.revenueLow
            : random_.Range(static_cast<float>(script.revenueLow), static_cast<float>(script.revenueHigh));
    info.creativeIdentifier =
        script.creative.empty() ? "creative-" + std::to_string(++creatives_) : script.creative;
    NoteUnit(format, "loaded", unit, {{"revenue", info.revenue}, {"creative", info.creativeIdentifier}});
    if (IsView(format)) {
        View& view = *ViewOf(format, unit);
        view.ad = info;
        // A new ad counts as a new impression, so its revenue may be reported once more. The old
        // box is removed because Redraw leaves an existing box alone and would go on showing the
        // previous ad's.
        view.paid = false;
        if (view.drawn) Destroy(view.drawn.Get());
        view.drawn.Reset();
        if (listener.loaded) listener.loaded(unit, info);
        AfterViewLoad(format, unit);
        return;
    }
    const double now = engine_.time().unscaledTime();
    // Replaces any earlier ad of the same format and unit. A negative expireSeconds is stored as
    // -1, meaning no expiry; otherwise an ad loaded at 10 s with 5 s to live expires at 15 s.
    loaded_[{static_cast<int>(format), unit}] = {info,
                                                 script.expireSeconds < 0 ? -1 : now + script.expireSeconds};
    if (listener.loaded) listener.loaded(unit, info);
}

bool MaxSdk::IsReady(Format format, std::string_view unit) {
    const auto it = loaded_.find({static_cast<int>(format), std::string(unit)});
    // The comparison is strict: an ad that expires at 15 s is ready at 14.9 s and not at 15 s. An
    // expired ad stays in loaded_ until a load or a show replaces or removes it.
    const bool ready = it != loaded_.end() &&
                       (it->second.expiresAt < 0 || engine_.time().unscaledTime() < it->second.expiresAt);
    NoteUnit(format, "is_ready", unit, {{"ready", ready}});
    return ready;
}

void MaxSdk::Show(Format format, std::string_view unit) {
    // Goes through IsReady, so each show writes an "is_ready" line just before its "show" line.
    const bool ready = IsReady(format, unit);
    const UnitScript& script = ScriptOf(unit);
    const int refusal = page_                 ? kCodeAlreadyShowing
                        : !ready              ? kCodeNotReady
                        : script.displayFails ? kCodeDisplayFailed
                                              : 0;
    NoteUnit(format, "show", unit, {{"code", refusal}});
    const auto key = std::make_pair(static_cast<int>(format), std::string(unit));
    if (refusal != 0) {
        // A show refused because another page is up keeps the ad, so it can be shown later. One
        // refused for the other two reasons loses it and needs a new load.
        if (refusal != kCodeAlreadyShowing) loaded_.erase(key);
        // The failure is delivered from a timer, so the listener is not entered while the caller
        // is still inside Show. The scripted number of repeats is copied now and applies to
        // failures as well.
        Later(0, [this, format, unit = std::string(unit), refusal, times = script.duplicates] {
            for (int i = 0; i < times; ++i) {
                if (const auto& failed = ListenerOf(format).displayFailed) failed(unit, refusal);
            }
        });
        return;
    }
    // A refusal of 0 means IsReady found the entry, so the lookup does not create an empty one.
    // Erasing it next makes each loaded ad good for one show.
    Showing showing{format, std::string(unit), loaded_[key].info, false, &script};
    loaded_.erase(key);
    OpenUnitPage(std::move(showing));
}

void MaxSdk::OpenUnitPage(Showing showing) {
    // Points at the script outside showing, so it stays usable after showing is moved into
    // showing_ below.
    const UnitScript& script = *showing.script;
    const bool rewarded = showing.format == Format::Rewarded;
    const double watch = script.watchSeconds.value_or(engine_.options().headless ? kHeadlessWatchSeconds
                                                                                 : kWindowWatchSeconds);
    const char* kind = rewarded                                 ? "Rewarded video"
                       : showing.format == Format::Interstitial ? "Interstitial"
                                                                : "App-open ad";
    const std::string title =
        std::string("MAX · ") + kind + "\n" + showing.unit + "\n" + Dollars(showing.info.revenue);
    showing_ = std::move(showing);
    // The ad's own screen covers the game, which the system pauses until it returns.
    engine_.SetApplicationPause(true);
    SceneObject* root = OpenPage(title, [this] { EndUnitPage(); });
    // Copies for the timer below: the page may be closed before it fires, and showing_ is empty
    // from then on.
    const std::string unit = showing_->unit;
    const AdInfo info = showing_->info;
    const Format format = showing_->format;
    Later(0, [this, format, unit, info, times = script.duplicates, paid = script.revenuePaid,
              clicks = script.clicks] {
        const Listener& listener = ListenerOf(format);
        // The scripted duplicates repeat only the displayed event here. Revenue is reported at
        // most once, and clicks have their own count, so duplicates 2 and clicks 3 give two
        // displayed, one revenue and three clicked events.
        for (int i = 0; i < times; ++i) {
            if (listener.displayed) listener.displayed(unit, info);
        }
        if (paid && listener.revenuePaid) listener.revenuePaid(unit, info);
        for (int i = 0; i < clicks; ++i) {
            if (listener.clicked) listener.clicked(unit, info);
        }
    });
    Timers& timers = engine_.timers();
    // Only this timing needs the countdown. Closing the page before it ends clears showing_, so
    // the viewer gets no reward.
    if (rewarded && script.reward == RewardTiming::BeforeClose) {
        const double endsAt = engine_.time().unscaledTime() + watch;
        const auto tick = [this, note = noteText_, endsAt] {
            const double left = endsAt - engine_.time().unscaledTime();
            // The small tolerance absorbs rounding in the clock. Without it 4.0000001 s left would
            // be rounded up to "5 s", and a tiny remainder at the end would put the reward off by
            // another tick.
            if (left > 1e-6) {
                if (note)
                    note->SetText("Reward in " + std::to_string(static_cast<int>(std::ceil(left - 1e-6))) +
                                  " s");
                return;
            }
            if (note) note->SetText("Reward earned");
            Reward();
        };
        // Called once by hand so the note shows the countdown at once instead of a quarter second
        // later. The timer keeps ticking after the reward, which Reward's own check makes
        // harmless.
        tick();
        timers.Every(0.25, *root, tick, true);
    }
    if (engine_.options().headless) {
        timers.After(
            std::max(watch + 0.25, script_.closeSeconds), *root, [this] { EndPage(); }, true);
    }
}

void MaxSdk::Reward() {
    // The flag makes repeated ticks pay once. It is set before the listener runs, and the journal
    // gets one "reward" line however many duplicates are delivered.
    if (!showing_ || showing_->rewarded) return;
    showing_->rewarded = true;
    NoteUnit(showing_->format, "reward", showing_->unit);
    const Listener& listener = ListenerOf(showing_->format);
    for (int i = 0; i < showing_->script->duplicates; ++i) {
        if (listener.receivedReward) listener.receivedReward(showing_->unit, showing_->info);
    }
}

void MaxSdk::EndUnitPage() {
    if (!showing_) return;
    // Taken out before any listener runs, so a hidden listener can show the next ad without its
    // Showing being cleared here. The rest of the method works on this copy.
    const Showing showing = *std::exchange(showing_, std::nullopt);
    NoteUnit(showing.format, "hidden", showing.unit);
    // Resumes before the listeners are told. If one of them opens another ad, that ad's pause then
    // comes last and holds.
    engine_.SetApplicationPause(false);
    const Listener& listener = ListenerOf(showing.format);
    for (int i = 0; i < showing.script->duplicates; ++i) {
        if (listener.hidden) listener.hidden(showing.unit, showing.info);
    }
    // The late reward follows all the hidden events and does not depend on how long the ad was
    // watched.
    if (showing.format == Format::Rewarded && showing.script->reward == RewardTiming::AfterClose) {
        NoteUnit(showing.format, "reward", showing.unit);
        for (int i = 0; i < showing.script->duplicates; ++i) {
            if (listener.receivedReward) listener.receivedReward(showing.unit, showing.info);
        }
    }
}

SceneObject* MaxSdk::OpenPage(std::string title, std::function<void()> closed) {
    SceneObject* root = UiBuild::CreateOverlayCanvas("AdPage", kPageOrder, true);
    SceneObject* bg = UiBuild::CreateRect("Bg", *root, {0, 0}, {1, 1});
    bg->AddComponent<Image>()->SetColor(kPageColor);  // takes every touch meant for the game
    SceneObject* heading = UiBuild::CreateRect("Title", *root, {0, 0.5f}, {1, 0.5f}, {0, 300}, {0, 140});
    UiBuild::AddLabel(*heading, std::move(title), 44, kInk);
    SceneObject* note = UiBuild::CreateRect("Note", *root, {0, 0.5f}, {1, 0.5f}, {0, 80}, {0, -100});
    noteText_ = UiBuild::AddLabel(*note, "Test ad", 32, kFaint);

    SceneObject* close = UiBuild::CreateRect("Btn_Close", *root, {1, 1}, {1, 1}, {160, 90}, {-110, -80});
    close->AddComponent<Image>()->SetSprite(RoundedBox({0.3f, 0.3f, 0.34f, 1}));
    close->AddComponent<Button>()->onClick.AddListener(*root, [this] { ClosePage(); });
    UiBuild::AddLabel(*close, "Close", 32, kInk);

    // Overwrites the previous page and its handler without closing them, so callers must make sure
    // none is up; Show does this by refusing while page_ is set.
    page_ = root;
    pageClosed_ = std::move(closed);
    return root;
}

bool MaxSdk::ClosePage() {
    if (!page_) return false;
    EndPage();
    return true;
}

void MaxSdk::EndPage() {
    if (!page_) return;
    Destroy(page_.Get());
    // Everything about the page is cleared before the handler runs, and the handler itself is
    // moved out first. It can therefore open a new page at once, and that page's handler is not
    // lost.
    page_.Reset();
    noteText_.Reset();
    if (std::function<void()> closed = std::exchange(pageClosed_, nullptr)) closed();
}

MaxSdk::View* MaxSdk::ViewOf(Format format, std::string_view unit) {
    const auto it = views_.find({static_cast<int>(format), std::string(unit)});
    return it == views_.end() ? nullptr : &it->second;
}

void MaxSdk::CreateView(Format format, std::string_view unit, ViewPosition position,
                        std::string_view placement, const std::map<std::string, std::string>& extras) {
    NoteUnit(format, "create", unit,
             {{"placement", placement},
              {"position", position == ViewPosition::Centered ? "centered" : "bottom_center"},
              {"extras", extras}});
    // Full-screen formats are journaled but get no view.
    if (!IsView(format)) return;
    // A view that already exists for this unit is removed with its ad and box, so the new one
    // starts from fresh state.
    DestroyView(format, unit);
    View& view = views_[{static_cast<int>(format), std::string(unit)}];
    view.position = position;
    view.placement = std::string(placement);
    // The SDK loads a view as soon as it exists.
    Load(format, unit);
}

void MaxSdk::SetBackgroundColor(Format format, std::string_view unit, Color color) {
    NoteUnit(format, "set_background_color", unit, {{"rgba", {color.r, color.g, color.b, color.a}}});
    View* view = ViewOf(format, unit);
    if (!view) return;
    view->background = color;
    // Redraw does not recolour an existing box, so it is removed to be built again. The impression
    // is already marked as paid, so this reports no second revenue. Only banners use this colour;
    // the rectangle has a fixed one.
    if (view->drawn) {
        Destroy(view->drawn.Get());
        view->drawn.Reset();
    }
    Redraw(format, std::string(unit), *view);
}

void MaxSdk::StopAutoRefresh(Format format, std::string_view unit) {
    NoteUnit(format, "stop_auto_refresh", unit);
    if (View* view = ViewOf(format, unit)) {
        view->autoRefresh = false;
        // Outdates a refresh already waiting: if its timer was armed with 3, the count becomes 4
        // and the timer does nothing. Clearing autoRefresh alone would stop later ones but not
        // that one.
        ++view->refreshes;
    }
}

void MaxSdk::ShowView(Format format, std::string_view unit) {
    View* view = ViewOf(format, unit);
    NoteUnit(format, "show", unit, {{"created", view != nullptr}});
    if (!view) return;
    view->shown = true;
    Redraw(format, std::string(unit), *view);
}

void MaxSdk::HideView(Format format, std::string_view unit) {
    View* view = ViewOf(format, unit);
    NoteUnit(format, "hide", unit, {{"created", view != nullptr}});
    if (!view) return;
    // Only the box goes; the ad stays with the view, so showing it again needs no load and reports
    // no second revenue.
    view->shown = false;
    Redraw(format, std::string(unit), *view);
}

void MaxSdk::DestroyView(Format format, std::string_view unit) {
    const auto it = views_.find({static_cast<int>(format), std::string(unit)});
    // Destroying a view that does not exist writes no journal line, which lets CreateView call
    // this every time.
    if (it == views_.end()) return;
    NoteUnit(format, "destroy", unit);
    if (it->second.drawn) Destroy(it->second.drawn.Get());
    views_.erase(it);
}

void MaxSdk::AfterViewLoad(Format format, const std::string& unit) {
    // The loaded listener may have destroyed or recreated the view.
    View* view = ViewOf(format, unit);
    if (!view) return;
    Redraw(format, unit, *view);
    view = ViewOf(format, unit);  // and so may the revenue listener
    if (!view || !view->autoRefresh) return;
    // The count identifies the newest timer. If the game loads the unit itself while one is
    // waiting, the next arm takes a higher number and the older timer lapses, so refreshes do not
    // multiply. Hidden views are refreshed too.
    const int arm = ++view->refreshes;
    Later(script_.refreshSeconds, [this, format, unit, arm] {
        const View* now = ViewOf(format, unit);
        if (!now || now->refreshes != arm) return;
        NoteUnit(format, "auto_refresh", unit);
        Load(format, unit);
    });
}

void MaxSdk::Redraw(Format format, const std::string& unit, View& view) {
    // A box needs both a request to show and a loaded ad, in either order: ShowView before the
    // load draws nothing, and the draw then comes from AfterViewLoad.
    const bool visible = view.shown && view.ad;
    if (!visible) {
        if (view.drawn) Destroy(view.drawn.Get());
        view.drawn.Reset();
        return;
    }
    if (view.drawn) return;
    const Vec2 screen = Screen::size();
    if (format == Format::Banner) {
        const float height = BannerHeight();
        view.drawn = AdBox("AdBanner", kBannerOrder, {0, 0, screen.x, height}, view.background,
                           "MAX banner · " + view.placement);
        if (Text* label = view.drawn->GetComponentInChildren<Text>())
            label->SetFontSize(static_cast<int>(height * 0.5f));
    } else {
        view.drawn = AdBox("AdMrec", kMrecOrder,
                           {(screen.x - kMrecSize.x) / 2, screen.y / 2 - kMrecBelowCentre - kMrecSize.y / 2,
                            kMrecSize.x, kMrecSize.y},
                           {0.82f, 0.84f, 0.88f, 1}, "MAX medium rectangle\n" + unit);
        if (Text* label = view.drawn->GetComponentInChildren<Text>()) label->SetColor({0.2f, 0.2f, 0.25f, 1});
    }
    if (view.paid || !ScriptOf(unit).revenuePaid) return;
    // Revenue belongs to an ad's first appearance, not to its load. The mark is set before the
    // listener runs, so a show or hide from inside it cannot pay twice. The listener comes last
    // because it may destroy the view, after which the reference must not be used.
    view.paid = true;
    const AdInfo info = *view.ad;
    NoteUnit(format, "revenue_paid", unit, {{"revenue", info.revenue}});
    if (const auto& paid = ListenerOf(format).revenuePaid) paid(unit, info);
}

SceneObject* MaxSdk::view(Format format, std::string_view unit) const {
    for (const auto& [key, view] : views_) {
        // An empty unit matches any unit, giving the first view of the format that is on screen.
        // Views that are hidden or still loading are passed over.
        if (key.first == static_cast<int>(format) && (unit.empty() || key.second == unit) && view.drawn)
            return view.drawn.Get();
    }
    return nullptr;
}

float MaxSdk::BannerHeight() const {
    if (script_.bannerHeight) return *script_.bannerHeight;
    return IsTablet() ? kTabletBannerHeight : kPhoneBannerHeight;
}

}  // namespace platform
