/*
 * Drives AdNetwork through its ad formats and checks what the caller, the screen and the journal
 * receive. A test sets the wanted outcome in script(), shows an ad, steps the engine until the
 * page closes, then compares the callback's record with the journal lines of that format.
 * Callbacks write into locals of the test, and those that must not run add 100 or report a
 * failure, so an unwanted call cannot pass for the expected one.
 */
#include "platform/sdk/AdNetwork.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "SdkRun.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using platform::AdNetwork;
using platform::Json;
using Outcome = AdNetwork::RewardedOutcome;

namespace {

// Every text of an object tree, joined by " | ".
std::string TextsOf(const platform::SceneObject* object) {
    std::string all;
    // With no page up, callers pass null and get an empty string, so a text check fails with a
    // message where a null access would crash.
    if (!object) return all;
    for (const platform::Text* text : object->GetComponentsInChildren<platform::Text>(true)) {
        all += text->text() + " | ";
    }
    return all;
}

class AdNetworkTest : public ::testing::Test {
  protected:
    // Looked up on each call, so a test that sets up another SdkRun does not go on using a
    // reference taken before it.
    AdNetwork& ads() { return AdNetwork::Current(); }
    std::vector<Json> Lines(const std::string& format) {
        std::vector<Json> found;
        for (const Json& line : ads().Journal()) {
            if (line["format"] == format) found.push_back(line);
        }
        return found;
    }

    SdkRun run;
};

TEST_F(AdNetworkTest, ARewardedVideoMeetsItsScriptedOutcomeWhenItsPageCloses) {
    struct Case {
        Outcome outcome;
        const char* name;
        bool shows;
        bool earned;
    };
    // The three outcomes differ in whether a page appears and whether the reward is given. NoFill
    // is the odd one: no page, no callback, and one journal line where the others leave a show and
    // a close.
    for (const Case& c :
         {Case{Outcome::Earned, "earned", true, true}, Case{Outcome::ClosedEarly, "closed", true, false},
          Case{Outcome::NoFill, "nofill", false, false}}) {
        SCOPED_TRACE(c.name);
        SdkRun fresh;  // a journal of its own
        ads().script().rewarded = c.outcome;
        std::vector<bool> heard;
        EXPECT_EQ(ads().ShowRewarded("CommonChest", [&](bool earned) { heard.push_back(earned); }), c.shows);
        EXPECT_EQ(ads().page() != nullptr, c.shows);
        if (c.shows) {
            const std::string texts = TextsOf(ads().page());
            EXPECT_NE(texts.find("Rewarded video"), std::string::npos) << texts;
            EXPECT_NE(texts.find("CommonChest"), std::string::npos) << texts;
        }
        // The two steps bracket the closing time: after 0.5 s the page must still be up, and by
        // 1.1 s in total it must have closed.
        fresh.engine().StepSeconds(0.5);
        EXPECT_TRUE(heard.empty()) << "the outcome arrives only as the page closes";
        fresh.engine().StepSeconds(0.6);
        EXPECT_EQ(ads().page(), nullptr);
        // Comparing the whole list checks the number of calls as well as the value: exactly one
        // after a page, none without one.
        EXPECT_EQ(heard, c.shows ? std::vector<bool>{c.earned} : std::vector<bool>{});

        const std::vector<Json> lines = Lines("rv");
        ASSERT_EQ(lines.size(), c.shows ? 2u : 1u);
        EXPECT_EQ(lines[0]["call"], "show");
        EXPECT_EQ(lines[0]["placement"], "CommonChest");
        EXPECT_EQ(lines[0]["outcome"], c.name);
        if (c.shows) {
            EXPECT_EQ(lines[1]["call"], "close");
            EXPECT_EQ(lines[1]["earned"], c.earned);
        }
    }
}

TEST_F(AdNetworkTest, AnEarnedVideoCountsDownBeforeItCanBeClosedAndAnEarlyCloseIsOffered) {
    ads().script().closeSeconds = 2;
    // No callback is given here, so the close at the end of the countdown has to manage without a
    // listener.
    ads().ShowRewarded("rvCoins", {});
    EXPECT_NE(TextsOf(ads().page()).find("Reward in 2 s"), std::string::npos) << TextsOf(ads().page());
    EXPECT_FALSE(ads().ClosePage()) << "no close button before the reward";
    // The countdown is 2 s, so 2.1 s goes just past the moment when the page closes itself.
    run.engine().StepSeconds(2.1);
    EXPECT_EQ(ads().page(), nullptr);

    ads().script().rewarded = Outcome::ClosedEarly;
    int closes = 0;
    // An unearned close adds 1 and an earned one 100, so a total of 1 stands for a single call
    // without reward.
    ads().ShowRewarded("rvCoins", [&](bool earned) { closes += earned ? 100 : 1; });
    EXPECT_TRUE(ads().ClosePage()) << "the player may close it at once, and gets nothing";
    // closeSeconds is still 2, so 3 s passes the point at which the page would have closed by
    // itself.
    run.engine().StepSeconds(3);
    EXPECT_EQ(closes, 1) << "the headless close does not come a second time";
}

TEST_F(AdNetworkTest, InterstitialsFillOrNotAndOnlyOneFullScreenAdShowsAtATime) {
    int closed = 0;
    EXPECT_TRUE(ads().ShowInterstitial("StartLevel", [&] { ++closed; }));
    EXPECT_NE(TextsOf(ads().page()).find("Interstitial"), std::string::npos);
    EXPECT_FALSE(ads().ShowInterstitial("MapWait", [&] { closed += 100; })) << "another page is up";
    EXPECT_FALSE(ads().ShowRewarded("test", [&](bool) { closed += 100; }));
    run.engine().StepSeconds(1.1);
    EXPECT_EQ(closed, 1);

    ads().script().interstitialFills = false;
    EXPECT_FALSE(ads().ShowInterstitial("StartLevel", [&] { closed += 100; }));
    EXPECT_EQ(ads().page(), nullptr);
    run.engine().StepSeconds(1.1);
    EXPECT_EQ(closed, 1);
    // The four lines are the shown ad, the one turned down while a page was up, the close, and the
    // unfilled one. The rewarded call turned down in between is journaled under another format, so
    // it is not counted here.
    const std::vector<Json> lines = Lines("inter");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1]["outcome"], "nofill");
    EXPECT_EQ(lines[2]["call"], "close");
    EXPECT_EQ(lines[3]["outcome"], "nofill");
}

// Records the application pause notices it gets.
class PauseProbe : public platform::Component {
  public:
    std::vector<bool> notices;

  protected:
    void OnApplicationPause(bool paused) override { notices.push_back(paused); }
};

TEST_F(AdNetworkTest, NoAppOpenAdIsReadyByDefaultAndAShownOnePausesTheGameUntilItCloses) {
    auto* probe = platform::SceneObject::Create("Probe")->AddComponent<PauseProbe>();
    EXPECT_FALSE(ads().IsAppOpenReady());
    EXPECT_FALSE(ads().ShowAppOpen("Open", [] { ADD_FAILURE() << "nothing showed"; }));

    ads().script().appOpenReady = true;
    int closed = 0;
    ASSERT_TRUE(ads().ShowAppOpen("resume", [&] {
        EXPECT_FALSE(run.engine().paused()) << "the game is back before the caller continues";
        ++closed;
    }));
    EXPECT_TRUE(run.engine().paused());
    // The engine is paused at this point, yet stepping it must still run down the page's time;
    // otherwise nothing here would lift the pause.
    run.engine().StepSeconds(1.1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(probe->notices, (std::vector<bool>{true, false}));
    // The first call showed nothing but is journaled too, with outcome none, so two show calls and
    // one close make three lines.
    const std::vector<Json> lines = Lines("open");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["outcome"], "none");
    EXPECT_EQ(lines[1]["outcome"], "shown");
    EXPECT_EQ(lines[2]["call"], "close");
}

TEST_F(AdNetworkTest, TheMediumRectangleCoversTheGivenAreaUntilHiddenAndAnUnfilledOneDrawsNothing) {
    const platform::Rect area{100, 300, 500, 400};
    ads().ShowMrec("Win", area);
    ASSERT_NE(ads().mrec(), nullptr);
    // No frame has run since the rectangle was created, so the layout has to be forced before its
    // bounds are read.
    platform::Canvas::ForceUpdateCanvases();
    const auto* box = ads().mrec()->Find("Ad")->GetComponent<platform::RectTransform>();
    const platform::Rect shown = box->ScreenBounds();
    EXPECT_NEAR(shown.x, area.x, 0.5);
    EXPECT_NEAR(shown.y, area.y, 0.5);
    EXPECT_NEAR(shown.width, area.width, 0.5);
    EXPECT_NEAR(shown.height, area.height, 0.5);
    EXPECT_NE(TextsOf(ads().mrec()).find("Win"), std::string::npos);
    ads().HideMrec();
    EXPECT_EQ(ads().mrec(), nullptr);

    ads().script().mrecFills = false;
    EXPECT_FALSE(ads().IsMrecLoaded());
    ads().ShowMrec("Lose");
    EXPECT_EQ(ads().mrec(), nullptr);
    // Asking IsMrecLoaded leaves no line. The three are the filled show, the hide, and the
    // unfilled show, which is journaled although it draws nothing.
    const std::vector<Json> lines = Lines("mrec");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["loaded"], true);
    EXPECT_EQ(lines[1]["call"], "hide");
    EXPECT_EQ(lines[2]["loaded"], false);
}

TEST_F(AdNetworkTest, ADestroyedBannerDoesNotComeBack) {
    ads().ShowBanner();
    ASSERT_NE(ads().banner(), nullptr);
    ads().HideBanner();
    EXPECT_EQ(ads().banner(), nullptr);
    ads().ShowBanner();
    ads().DestroyBanner();
    // A show after a hide is allowed, but one after DestroyBanner must leave banner() null. The
    // call is still journaled, which makes five lines: three shows, one hide, one destroy.
    ads().ShowBanner();
    EXPECT_EQ(ads().banner(), nullptr);
    EXPECT_EQ(Lines("banner").size(), 5u);
}

TEST_F(AdNetworkTest, AScriptValueItDoesNotKnowIsLoggedAndKeepsTheOutcome) {
    platform::LogCapture log;
    // One entry is an unknown word and the next a value of the wrong type; both must leave the
    // script at its defaults, earned and filling.
    ads().ApplyEntry(AdNetwork::Format::Rewarded, "maybe");
    ads().ApplyEntry(AdNetwork::Format::Interstitial, true);
    EXPECT_EQ(ads().script().rewarded, Outcome::Earned);
    EXPECT_TRUE(ads().script().interstitialFills);
    EXPECT_TRUE(log.Contains("\"rv\" value \"maybe\""));
    EXPECT_TRUE(log.Contains("\"inter\" value true"));
    // For the banner format a number is a valid entry and sets the height.
    ads().ApplyEntry(AdNetwork::Format::Banner, 90);
    EXPECT_EQ(ads().BannerHeight(), 90);
}

}  // namespace
