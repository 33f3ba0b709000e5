/*
 * Tests the simulated mediation SDK across its formats: full-screen rewarded, interstitial and
 * app-open ads, and the banner and medium-rectangle views, along with pre-bids. A test registers a
 * listener for a format, loads a unit, steps the engine past the load time, shows it and compares
 * the events as short texts in order. The script supplies defaults for all units plus overrides by
 * unit name, and is changed between calls to steer the next one. The journal gives a second record
 * of the same calls, which pre-bids share.
 */
#include "platform/sdk/MaxSdk.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SdkRun.h"
#include "platform/android/AndroidDevice.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneObject.h"
#include "platform/sdk/PreBid.h"
#include "platform/sdk/SdkScript.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using platform::Json;
using platform::MaxSdk;
using Format = MaxSdk::Format;

namespace {

// Every text of an object tree, joined by " | ".
std::string TextsOf(const platform::SceneObject* object) {
    std::string all;
    // No object gives an empty text, so searching a page that has already closed fails the
    // expectation instead of reading through a null pointer.
    if (!object) return all;
    for (const platform::Text* text : object->GetComponentsInChildren<platform::Text>(true)) {
        all += text->text() + " | ";
    }
    return all;
}

// The events one format's listener heard, as "event:unit" texts.
struct Heard {
    std::vector<std::string> events;
    MaxSdk::Listener Listener() {
        MaxSdk::Listener listener;
        // The second parameter is generic because the callbacks do not all pass the same type
        // there, and one recorder then fits them all. The parentheses around ":" + unit matter:
        // without them two character pointers would be added, which does not compile.
        const auto note = [this](const char* name) {
            return
                [this, name](const std::string& unit, const auto&) { events.push_back(name + (":" + unit)); };
        };
        listener.loaded = note("loaded");
        // Failures carry a code, so they are recorded as "event:unit:code".
        listener.loadFailed = [this](const std::string& unit, int code) {
            events.push_back("load_failed:" + unit + ":" + std::to_string(code));
        };
        listener.displayed = note("displayed");
        listener.displayFailed = [this](const std::string& unit, int code) {
            events.push_back("display_failed:" + unit + ":" + std::to_string(code));
        };
        listener.clicked = note("clicked");
        listener.hidden = note("hidden");
        listener.receivedReward = note("reward");
        listener.revenuePaid = note("paid");
        return listener;
    }
};

class MaxSdkTest : public ::testing::Test {
  protected:
    MaxSdk& ads() { return MaxSdk::Current(); }
    std::vector<Json> Lines(const std::string& format) {
        std::vector<Json> found;
        // Lines such as the start-up calls may have no format. The empty default makes them
        // compare unequal instead of throwing.
        for (const Json& line : ads().Journal()) {
            if (line.value("format", "") == format) found.push_back(line);
        }
        return found;
    }
    std::vector<std::string> Calls() {
        std::vector<std::string> calls;
        for (const Json& line : ads().Journal()) calls.push_back(line["call"]);
        return calls;
    }
    // The formats a test listens to share one record, so their events would appear in it
    // interleaved in the order they came.
    void Listen(Format format) { ads().SetListener(format, heard.Listener()); }

    SdkRun run;
    Heard heard;
};

TEST_F(MaxSdkTest, StartUpAnswersAfterItsSecondsAndJournalsEveryCallButNeverTheKey) {
    const std::string key = "secret-key-0123456789-abcdefghij";
    ads().SetSdkKey(key);
    ads().SetUserId("player-1");
    ads().SetMuted(true);
    ads().SetDataProcessingOptions({"LDU"}, 0, 0);
    ads().ShowMediationDebugger();
    int started = 0;
    ads().Initialize([&] { ++started; });
    // The country is part of the start-up answer and is empty until that arrives, between 0.4 and
    // 0.6 seconds.
    EXPECT_EQ(ads().CountryCode(), "");
    run.engine().StepSeconds(0.4);
    EXPECT_EQ(started, 0);
    run.engine().StepSeconds(0.2);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(ads().CountryCode(), "US");

    EXPECT_EQ(Calls(), (std::vector<std::string>{"set_sdk_key", "set_user_id", "set_muted",
                                                 "set_data_processing_options", "show_mediation_debugger",
                                                 "initialize", "initialized"}));
    EXPECT_EQ(ads().Journal()[0]["given"], true);
    EXPECT_EQ(ads().Journal()[3]["options"], Json::array({"LDU"}));
    // The last line is the start-up answer, which came in the second step, so its time has to be
    // past the first 0.4 seconds.
    EXPECT_GT(ads().Journal().back()["t"].get<double>(), 0.4);
    EXPECT_EQ(run.AllFiles().find(key), std::string::npos) << "the key is nowhere on disk";
}

TEST_F(MaxSdkTest, LoadsFillOrFailAsEachUnitIsScripted) {
    // Values at the top apply to each unit unless "units" overrides them by name. So "plain" loads
    // with revenue 0.02, "dry" fails with 204, and "rich" gets a revenue somewhere from 0.5 to
    // 0.6, which is why a range is checked for it below.
    ads().ApplyEntry(Json::parse(R"({"revenue": 0.02, "units": {"dry": {"fill": false, "code": 204},
                                      "rich": {"revenue": [0.5, 0.6], "creative": "c-1"}}})"));
    Listen(Format::Rewarded);
    for (const char* unit : {"plain", "dry", "rich"}) ads().Load(Format::Rewarded, unit);
    EXPECT_FALSE(ads().IsReady(Format::Rewarded, "plain")) << "not before its load seconds";
    run.engine().StepSeconds(1.1);
    EXPECT_EQ(heard.events, (std::vector<std::string>{"loaded:plain", "load_failed:dry:204", "loaded:rich"}));
    EXPECT_TRUE(ads().IsReady(Format::Rewarded, "plain"));
    EXPECT_FALSE(ads().IsReady(Format::Rewarded, "dry"));
    EXPECT_FALSE(ads().IsReady(Format::Interstitial, "plain")) << "each format has its own units";

    // The failed unit writes no "loaded" line, so two remain, in the order of the load calls:
    // "plain" and then "rich".
    std::vector<Json> loads;
    for (const Json& line : Lines("rewarded")) {
        if (line["call"] == "loaded") loads.push_back(line);
    }
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_DOUBLE_EQ(loads[0]["revenue"].get<double>(), 0.02);
    EXPECT_NE(loads[0]["creative"], "c-1");
    EXPECT_GE(loads[1]["revenue"].get<double>(), 0.5);
    EXPECT_LE(loads[1]["revenue"].get<double>(), 0.6);
    EXPECT_EQ(loads[1]["creative"], "c-1");
}

TEST_F(MaxSdkTest, ALoadedAdStopsBeingReadySilentlyWhenItExpires) {
    ads().script().units.expireSeconds = 5;
    Listen(Format::Interstitial);
    ads().Load(Format::Interstitial, "u");
    // The ad loads at some point within these 1.1 seconds, so it is younger than the limit of 5 at
    // the first check and at least 5 seconds old at the second.
    run.engine().StepSeconds(1.1);
    EXPECT_TRUE(ads().IsReady(Format::Interstitial, "u"));
    run.engine().StepSeconds(5);
    EXPECT_FALSE(ads().IsReady(Format::Interstitial, "u"));
    EXPECT_EQ(heard.events, std::vector<std::string>{"loaded:u"}) << "no event tells of it";
}

TEST_F(MaxSdkTest, AShownAdPausesTheGameAndRewardsBeforeOrAfterItsCloseAsScripted) {
    struct Case {
        const char* name;
        MaxSdk::RewardTiming timing;
        int duplicates;
        std::vector<std::string> events;
    };
    // The payment comes before the reward in each case that has one. With duplicates at 2 the
    // displayed, reward and hidden events come twice but the payment stays single, so revenue is
    // not counted double.
    for (const Case& c :
         {Case{"before",
               MaxSdk::RewardTiming::BeforeClose,
               1,
               {"displayed:u", "paid:u", "reward:u", "hidden:u"}},
          Case{"after",
               MaxSdk::RewardTiming::AfterClose,
               1,
               {"displayed:u", "paid:u", "hidden:u", "reward:u"}},
          Case{"never", MaxSdk::RewardTiming::Never, 1, {"displayed:u", "paid:u", "hidden:u"}},
          Case{"twice",
               MaxSdk::RewardTiming::BeforeClose,
               2,
               {"displayed:u", "displayed:u", "paid:u", "reward:u", "reward:u", "hidden:u", "hidden:u"}}}) {
        SCOPED_TRACE(c.name);
        // Each case gets its own run and therefore its own SDK and script, so the timing and
        // duplicates set here end with the case.
        SdkRun fresh;
        Heard events;
        MaxSdk& sdk = MaxSdk::Current();
        sdk.script().units.reward = c.timing;
        sdk.script().units.duplicates = c.duplicates;
        sdk.SetListener(Format::Rewarded, events.Listener());
        sdk.Load(Format::Rewarded, "u");
        fresh.engine().StepSeconds(1.1);
        // The load event is dropped so that the comparison starts with the show.
        events.events.clear();
        sdk.Show(Format::Rewarded, "u");
        ASSERT_NE(sdk.page(), nullptr);
        EXPECT_TRUE(fresh.engine().paused());
        EXPECT_FALSE(sdk.IsReady(Format::Rewarded, "u")) << "a shown ad is used up";
        fresh.engine().StepSeconds(1.5);
        EXPECT_EQ(sdk.page(), nullptr) << "headless, it closes itself";
        EXPECT_FALSE(fresh.engine().paused());
        EXPECT_EQ(events.events, c.events);
    }
}

TEST_F(MaxSdkTest, TheBackKeyClosesThePageBeforeTheGameSeesIt) {
    auto source = std::make_unique<platform::ScriptedInput>();
    // Taken before the source is moved into the Input, which owns it from then on. The object
    // itself stays put, so the reference remains good while keys lives.
    platform::ScriptedInput& input = *source;
    platform::Input keys(run.engine(), std::move(source));
    // Longer than the time the ad is left open, so that closing it with the back key comes before
    // the reward is earned.
    ads().script().units.watchSeconds = 3;
    Listen(Format::Rewarded);
    ads().Load(Format::Rewarded, "u");
    run.engine().StepSeconds(1.1);
    heard.events.clear();
    ads().Show(Format::Rewarded, "u");
    run.engine().StepFrames(2);
    EXPECT_NE(TextsOf(ads().page()).find("Reward in 3 s"), std::string::npos) << TextsOf(ads().page());
    EXPECT_NE(TextsOf(ads().page()).find("u"), std::string::npos);
    // The page prints the revenue with four decimals; 0.01 is the default, since this test scripts
    // no other.
    EXPECT_NE(TextsOf(ads().page()).find("$0.0100"), std::string::npos);
    input.Back();
    bool gameSawBack = false;
    // A key-down can be over by the next frame, so it is sampled after each frame. One look at the
    // end could miss a back press that had leaked through to the game.
    for (int frame = 0; frame < 3; ++frame) {
        run.engine().StepFrames(1);
        gameSawBack = gameSawBack || platform::Input::Current().GetKeyDown(platform::Key::Escape);
    }
    EXPECT_EQ(ads().page(), nullptr);
    EXPECT_FALSE(gameSawBack);
    EXPECT_EQ(heard.events, (std::vector<std::string>{"displayed:u", "paid:u", "hidden:u"}))
        << "closed before the watch time: no reward";
}

TEST_F(MaxSdkTest, AShowThatCannotBeMadeFailsItsDisplay) {
    Listen(Format::Interstitial);
    ads().Show(Format::Interstitial, "never-loaded");
    // Gives "bad" settings of its own, so its display fails while other units keep the defaults.
    // The clicks set further down go to those defaults and take effect on "good".
    ads().script().perUnit["bad"].displayFails = true;
    ads().Load(Format::Interstitial, "bad");
    ads().script().units.clicks = 2;
    ads().Load(Format::Interstitial, "good");
    run.engine().StepSeconds(1.1);
    ads().Show(Format::Interstitial, "bad");
    // Shown in the same frame as the failed ad, which proves that a failed display does not occupy
    // the page.
    ads().Show(Format::Interstitial, "good");
    run.engine().StepFrames(2);
    // Asked for while another ad is on screen. No frame runs afterwards, so it adds nothing to the
    // events checked below.
    ads().Load(Format::Interstitial, "bad");
    EXPECT_NE(ads().page(), nullptr);
    EXPECT_EQ(heard.events,
              (std::vector<std::string>{"display_failed:never-loaded:-24", "loaded:bad", "loaded:good",
                                        "display_failed:bad:-4205", "displayed:good", "paid:good",
                                        "clicked:good", "clicked:good"}));
}

TEST_F(MaxSdkTest, ThePreBidAnswersWithAPayloadOrAnErrorInTheMaxJournal) {
    std::vector<std::string> answers;
    platform::PreBid& bids = platform::PreBid::Current();
    bids.Request(
        320, 480, "slot-1", [&](const Json& payload) { answers.push_back(payload["slot"]); },
        [&](const Json&) { answers.push_back("error"); });
    // Switched on while the first request is still waiting. That one is answered with a payload
    // all the same, so the outcome is settled when a request is made and not when it is answered.
    bids.script().fail = true;
    bids.Request(
        320, 480, "slot-2", [&](const Json&) { answers.push_back("bid"); },
        [&](const Json& error) { answers.push_back(error.contains("code") ? "error" : "?"); });
    EXPECT_TRUE(answers.empty());
    run.engine().StepSeconds(0.3);
    EXPECT_EQ(answers, (std::vector<std::string>{"slot-1", "error"}));
    // Both requests are journalled at once and both answers later, so the lines come in pairs by
    // stage and not by slot.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"prebid", "prebid", "prebid_answer", "prebid_answer"}));
    EXPECT_EQ(ads().Journal()[0]["width"], 320);
}

TEST_F(MaxSdkTest, AScriptValueOfTheWrongKindIsLoggedAndKeepsItsDefault) {
    platform::LogCapture log;
    // Three of the four values are refused: "maybe" is not a boolean, "later" is not a known
    // timing, and a revenue array needs two numbers for its range. The valid clicks value is still
    // taken, so one bad value does not spoil the entry.
    ads().ApplyEntry(Json::parse(R"({"fill": "maybe", "reward": "later", "revenue": [1], "clicks": 2})"));
    EXPECT_TRUE(ads().script().units.fill);
    EXPECT_EQ(ads().script().units.reward, MaxSdk::RewardTiming::BeforeClose);
    EXPECT_DOUBLE_EQ(ads().script().units.revenueLow, 0.01);
    EXPECT_EQ(ads().script().units.clicks, 2);
    EXPECT_TRUE(log.Contains("\"fill\" cannot take \"maybe\""));
    EXPECT_TRUE(log.Contains("\"reward\" cannot take \"later\""));
    // An entry that is not an object is refused as a whole and logged under the name "max".
    ads().ApplyEntry(Json::array());
    EXPECT_TRUE(log.Contains("\"max\" cannot take []"));
}

// Records the application pause notices it gets.
class PauseProbe : public platform::Component {
  public:
    // Kept in order of arrival, so a repeated or missing notice shows up as well as a wrong one.
    std::vector<bool> notices;

  protected:
    void OnApplicationPause(bool paused) override { notices.push_back(paused); }
};

TEST_F(MaxSdkTest, AnAppOpenAdLoadsAndShowsAsAFullScreenUnitThatPausesTheGameUntilItCloses) {
    auto* probe = platform::SceneObject::Create("Probe")->AddComponent<PauseProbe>();
    Listen(Format::AppOpen);
    ads().Load(Format::AppOpen, "open");
    EXPECT_FALSE(ads().IsReady(Format::AppOpen, "open"));
    run.engine().StepSeconds(0.3);
    ASSERT_TRUE(ads().IsReady(Format::AppOpen, "open"));
    ads().Show(Format::AppOpen, "open");
    EXPECT_TRUE(run.engine().paused());
    EXPECT_NE(TextsOf(ads().page()).find("App-open ad"), std::string::npos);
    run.engine().StepSeconds(1.1);
    // One pause when the ad opens and one resume when it has closed itself, seen by a component of
    // the game as well as by the engine's own flag.
    EXPECT_EQ(probe->notices, (std::vector<bool>{true, false}));

    // Read when the next load runs, so the ad already shown is not affected.
    ads().script().appOpenFills = false;  // the script's "open": "none"
    ads().Load(Format::AppOpen, "open");
    run.engine().StepSeconds(0.3);
    EXPECT_EQ(heard.events, (std::vector<std::string>{"loaded:open", "displayed:open", "paid:open",
                                                      "hidden:open", "load_failed:open:204"}));
}

TEST_F(MaxSdkTest, AViewLoadsAsCreatedIsDrawnWhileShownWithAnAdAndRefreshesUntilStopped) {
    Listen(Format::Banner);
    // Creating the view starts its first load by itself; the test makes no Load call until the
    // refresh has been stopped.
    ads().CreateView(Format::Banner, "b", MaxSdk::ViewPosition::BottomCenter, "Strip",
                     {{"adaptive_banner", "false"}});
    const Json created = Lines("banner").at(0);
    EXPECT_EQ(created["call"], "create");
    EXPECT_EQ(created["placement"], "Strip");
    EXPECT_EQ(created["extras"]["adaptive_banner"], "false");
    // The wish to be shown is remembered, so the strip appears by itself once the ad has loaded.
    ads().ShowView(Format::Banner, "b");
    EXPECT_EQ(ads().view(Format::Banner), nullptr) << "nothing loaded yet";
    run.engine().StepSeconds(0.3);
    ASSERT_NE(ads().view(Format::Banner, "b"), nullptr);
    // Brings the layout up to date, so the bounds read next are those of the view just drawn.
    platform::Canvas::ForceUpdateCanvases();
    const platform::Rect strip =
        ads().view(Format::Banner)->Find("Ad")->GetComponent<platform::RectTransform>()->ScreenBounds();
    EXPECT_NEAR(strip.y, 0, 0.5);
    EXPECT_NEAR(strip.height, 50, 0.5) << "a phone's banner";

    // Long enough for one automatic refresh but not two, which gives the second loaded and paid
    // pair.
    run.engine().StepSeconds(30.5);
    EXPECT_EQ(heard.events, (std::vector<std::string>{"loaded:b", "paid:b", "loaded:b", "paid:b"}))
        << "the auto-refresh, each new ad paid once";
    ads().StopAutoRefresh(Format::Banner, "b");
    ads().HideView(Format::Banner, "b");
    EXPECT_EQ(ads().view(Format::Banner), nullptr);
    run.engine().StepSeconds(31);
    EXPECT_EQ(heard.events.size(), 4u) << "stopped";
    // With the refresh stopped, a load still works on request. The last event is "loaded" and not
    // "paid", because a hidden view earns nothing for its new ad.
    ads().Load(Format::Banner, "b");
    run.engine().StepSeconds(0.3);
    EXPECT_EQ(heard.events.back(), "loaded:b") << "a hidden view still loads";

    ads().DestroyView(Format::Banner, "b");
    // Showing a destroyed view draws nothing, and its journal line says that the view does not
    // exist.
    ads().ShowView(Format::Banner, "b");
    EXPECT_EQ(ads().view(Format::Banner), nullptr);
    EXPECT_EQ(Lines("banner").back()["created"], false);
}

TEST_F(MaxSdkTest, TheMediumRectangleSitsJustBelowTheCentreAndATabletsBannerIsTaller) {
    Listen(Format::Mrec);
    ads().CreateView(Format::Mrec, "m", MaxSdk::ViewPosition::Centered);
    ads().ShowView(Format::Mrec, "m");
    run.engine().StepSeconds(0.3);
    ASSERT_NE(ads().view(Format::Mrec), nullptr);
    platform::Canvas::ForceUpdateCanvases();
    const platform::Rect box =
        ads().view(Format::Mrec)->Find("Ad")->GetComponent<platform::RectTransform>()->ScreenBounds();
    const platform::Vec2 screen = platform::Screen::size();
    EXPECT_NEAR(box.x + box.width / 2, screen.x / 2, 0.5);
    // Screen y grows upwards from the bottom edge, so taking 50 from the middle puts the box's
    // centre below that of the screen.
    EXPECT_NEAR(box.y + box.height / 2, screen.y / 2 - 50, 0.5) << "at the centre of the dialogs' frames";

    // The failed reload reports 204 but leaves the ad on screen, unlike a full-screen unit, which
    // needs a new ad for each show.
    ads().script().mrecFills = false;  // the script's "mrec": "nofill"
    ads().Load(Format::Mrec, "m");
    run.engine().StepSeconds(0.3);
    EXPECT_EQ(heard.events.back(), "load_failed:m:204");
    EXPECT_NE(ads().view(Format::Mrec), nullptr) << "the last ad stays up";

    EXPECT_FALSE(ads().IsTablet());
    // The device setting is read at each call, so the change shows without a restart, and the
    // banner height becomes 90 instead of a phone's 50.
    platform::AndroidDevice::Current().settings().tablet = true;
    EXPECT_TRUE(ads().IsTablet());
    EXPECT_FLOAT_EQ(ads().BannerHeight(), 90);
}

}  // namespace
