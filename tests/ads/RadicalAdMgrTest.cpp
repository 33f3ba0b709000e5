/*
 * Drives the static RadicalAdMgr through its open-app page, exit question, offline notice and
 * fetched settings. The first fixture replaces the clock and puts up a fixture home panel; its
 * tests then call the manager and read the outcome from the dialog manager, the continuation count
 * and the stored profile values. Manager, clock and reachability are shared by the whole process,
 * so they are reset when a test ends. The second fixture feeds replies through a fake backend and
 * reads the parsed settings and the analytics journal.
 */
#include "ads/RadicalAdMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "data/analytics/TgaManager.h"
#include "framework/core/ProfileMgr.h"
#include "framework/core/TimeUtils.h"
#include "framework/ui/PanelMgr.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/AnalyticsService.h"
#include "shell/SystemDialogs.h"
#include "support/TimeZoneScope.h"
#include "tests/data/GameServicesFixture.h"
#include "tests/framework/DialogFixture.h"

namespace {

constexpr int64_t kDay = 86400;
constexpr int64_t kMonday = 1798416000;  // 2026-12-28 00:00 UTC

std::string Name(DialogName name) {
    return std::string(ToString(name));
}

// The extra placements on the home panel, with the open-app page and the exit question as fixture
// dialogs and the real offline notice, on a UTC clock at `now`.
class RadicalAdMgrTest : public ::testing::Test, protected DialogTestBase {
  protected:
    // The clock lambda reads `now` through `this` at each call, so a test changes the date by
    // assigning the field. The panel is registered before the switch that puts it up.
    RadicalAdMgrTest() {
        TimeUtils::SetClock(
            [this] { return std::chrono::system_clock::time_point{std::chrono::seconds{now}}; });
        PanelMgr::Instance().RegisterPanel(
            std::string(ToString(PanelName::PanelMapGame)),
            [](platform::SceneObject& object) -> PanelBase* { return object.AddComponent<FixturePanel>(); });
        Register(Name(DialogName::DialogOpenAd));
        Register(Name(DialogName::DialogExit));
        Register(Name(DialogName::DialogTips));
        DialogMgr::Instance().RegisterDialog<DialogRadicalOffLine>(DialogName::DialogRadicalOffLine);
        PanelMgr::Instance().SwitchingPanel(PanelName::PanelMapGame, {});
    }
    // Dropping the clock here keeps later code from calling a lambda that points into a finished
    // test. The other two resets keep settings and offline state out of the next one.
    ~RadicalAdMgrTest() override {
        RadicalAdMgr::Reset();
        platform::Reachability::Set(std::nullopt);
        TimeUtils::SetClock({});
    }

    static void PagesPerDay(int pages) {
        RadicalAdConfig config;
        config.IsOpen = true;
        config.OpenPage = pages;
        RadicalAdMgr::SetRadicalAdConfig(config);
    }
    // One return to the home screen: whether the page showed; the continuation must run once, at once.
    bool Return() {
        int continued = 0;
        RadicalAdMgr::OpenAppUI([&] { ++continued; });
        EXPECT_EQ(continued, 1);
        const bool shown = DialogMgr::Instance().isShowDialog(DialogName::DialogOpenAd);
        // A page left open would be a dialog in the way, and the next return would go on without
        // being counted.
        if (shown) DialogMgr::Instance().DestroyDialog(Name(DialogName::DialogOpenAd));
        return shown;
    }
    // The stored form is the date, an underscore and the pages left: with 2 allowed, the first
    // page shown leaves "20261228_1".
    static std::string Budget() { return ProfileMgr::GetString("RadicalOpenAppAdKey"); }

    int64_t now = kMonday + 10 * 3600;

  private:
    // Pins the local zone so that the date in the stored budget is the same on any machine; in a
    // zone 14 hours ahead, 10:00 UTC is already the next day.
    TimeZoneScope zone_{"UTC0"};
};

TEST_F(RadicalAdMgrTest, WithTheDefaultsAReturnShowsNothingAndGoesOn) {
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Return());
    EXPECT_EQ(Budget(), "");
}

TEST_F(RadicalAdMgrTest, TheOpenAppPageShowsAsManyTimesADayAsAllowedFromTheSecondCountedReturn) {
    PagesPerDay(2);
    EXPECT_FALSE(Return()) << "the first counted call of a run never shows";
    EXPECT_TRUE(Return());
    EXPECT_EQ(Budget(), "20261228_1");
    EXPECT_TRUE(Return());
    EXPECT_EQ(Budget(), "20261228_0");
    EXPECT_FALSE(Return());
    EXPECT_FALSE(Return());
    // Today's budget is 0 here. The new date brings back the full 2 and the page shown takes one,
    // leaving 1; the skipped first return belongs to the run, not the day.
    now += kDay;
    EXPECT_TRUE(Return()) << "a new day starts again";
    EXPECT_EQ(Budget(), "20261229_1");
}

TEST_F(RadicalAdMgrTest, TheStoredBudgetDecidesAndAnUnreadableOneCountsAsNone) {
    struct Case {
        const char* stored;
        bool shown;
        const char* after;
    };
    // An empty value or another day's date gives the full 3, written back as 2 after the page. A
    // bare date of today also shows but is left unchanged. Today's date with a count that is
    // empty, negative or not wholly a number shows nothing and stays as stored.
    for (const Case& c :
         {Case{"", true, "20261228_2"}, Case{"20261227_0", true, "20261228_2"},
          Case{"20261228", true, "20261228"}, Case{"20261228_1", true, "20261228_0"},
          Case{"20261228_", false, "20261228_"}, Case{"20261228_x", false, "20261228_x"},
          Case{"20261228_1x", false, "20261228_1x"}, Case{"20261228_-1", false, "20261228_-1"}}) {
        SCOPED_TRACE(c.stored);
        RadicalAdMgr::Reset();
        PagesPerDay(3);
        Return();  // the uncounted first
        ProfileMgr::SaveString("RadicalOpenAppAdKey", c.stored);
        EXPECT_EQ(Return(), c.shown);
        EXPECT_EQ(Budget(), c.after);
    }
}

TEST_F(RadicalAdMgrTest, AReturnOverADialogOrOnAnotherPanelGoesOnAtOnceUncounted) {
    PagesPerDay(5);
    Show(Name(DialogName::DialogTips));
    EXPECT_FALSE(Return());
    EXPECT_FALSE(Return());
    DialogMgr::Instance().DestroyDialog(Name(DialogName::DialogTips));
    PanelMgr::Instance().RegisterPanel(
        std::string(ToString(PanelName::PanelGame)),
        [](platform::SceneObject& object) -> PanelBase* { return object.AddComponent<FixturePanel>(); });
    PanelMgr::Instance().SwitchingPanel(PanelName::PanelGame, {});
    fresh.engine.StepSeconds(1);
    EXPECT_FALSE(Return());
    PanelMgr::Instance().SwitchingPanel(PanelName::PanelMapGame, {});
    fresh.engine.StepSeconds(1);
    // Had one of the three blocked returns counted, this would be the second counted one and would
    // show the page.
    EXPECT_FALSE(Return()) << "none of the earlier returns counted";
    EXPECT_TRUE(Return());
}

TEST_F(RadicalAdMgrTest, TheBackKeyOpensOneExitQuestionWithItsRectangleWhenSwitchedOn) {
    RadicalAdMgr::OpenExitUI();
    DialogBase* exit = DialogMgr::Instance().dialogs().back().second.Get();
    ASSERT_NE(exit, nullptr);
    ASSERT_EQ(exit->dialogArgs().size(), 1u);
    EXPECT_FALSE(std::any_cast<bool>(exit->dialogArgs()[0]));
    RadicalAdMgr::OpenExitUI();
    EXPECT_EQ(DialogMgr::Instance().dialogs().size(), 1u);
    EXPECT_EQ(std::count(calls->begin(), calls->end(), "OnShowing:DialogExit"), 1)
        << "the open question is not shown again";

    // The open question has to go first, or OpenExitUI would leave it up with its old argument of
    // false.
    DialogMgr::Instance().DestroyDialog(Name(DialogName::DialogExit));
    RadicalAdConfig config;
    config.IsOpen = config.ExitPage = true;
    RadicalAdMgr::SetRadicalAdConfig(config);
    RadicalAdMgr::OpenExitUI();
    EXPECT_TRUE(std::any_cast<bool>(DialogMgr::Instance().dialogs().back().second->dialogArgs()[0]));
}

TEST_F(RadicalAdMgrTest, TheOfflineNoticeComesAtItsLevelsOncePerLevelAndContinuesOnceOnItsClose) {
    int continued = 0;
    const auto check = [&](int level) {
        const int before = continued;
        RadicalAdMgr::DisconnectedCheck(level, [&] { ++continued; });
        return continued == before ? "held" : "went on";
    };
    EXPECT_STREQ(check(5), "went on") << "online";
    platform::Reachability::Set(false);
    EXPECT_STREQ(check(4), "went on");
    EXPECT_STREQ(check(6), "went on");
    EXPECT_STREQ(check(5), "held");
    auto* notice = static_cast<DialogRadicalOffLine*>(DialogMgr::Instance().dialogs().back().second.Get());
    ASSERT_TRUE(DialogMgr::Instance().isShowDialog(DialogName::DialogRadicalOffLine));
    // Level 7 is due, but the notice for 5 is still up, so the call goes on without using 7 up;
    // that is why 7 can be held further down.
    EXPECT_STREQ(check(7), "went on") << "the notice up keeps its own continuation";
    notice->Close();
    notice->Close();
    // Levels 5, 4, 6 and 7 went on at once, and the first Close released the held call, making 5;
    // a second release would give 6.
    EXPECT_EQ(continued, 5) << "its close went on once";
    fresh.engine.StepSeconds(1);
    EXPECT_STREQ(check(5), "went on") << "once per level number";
    EXPECT_STREQ(check(7), "held");
    EXPECT_EQ(ProfileMgr::GetInt("RadicadisconnectedKey"), 7);
    DialogMgr::Instance().DestroyDialog(Name(DialogName::DialogRadicalOffLine));
    EXPECT_STREQ(check(9), "held");
    DialogMgr::Instance().DestroyDialog(Name(DialogName::DialogRadicalOffLine));

    RadicalAdConfig config;
    config.Disconnected.LevelInterval = 0;
    RadicalAdMgr::SetRadicalAdConfig(config);
    // Level 11 would be next after 5, 7 and 9 at the default interval of 2, so its going on comes
    // from the 0.
    EXPECT_STREQ(check(11), "went on") << "an interval of 0 switches it off";
}

// The settings as the tag service gives them.
class RadicalAdMgrSettingsTest : public GameServicesTest {
  protected:
    RadicalAdMgrSettingsTest() { TgaManager::Init(); }
    ~RadicalAdMgrSettingsTest() override { RadicalAdMgr::Reset(); }

    void Fetch(const std::string& value) {
        backend.SetTag("RadicalAdConfig", value);
        // Counted before the call because the backend keeps earlier requests; waiting for one more
        // means waiting for this fetch.
        const size_t before = backend.Requests().size();
        RadicalAdMgr::GetRadicalAdConfig();
        StepUntilRequests(before + 1);
    }
};

TEST_F(RadicalAdMgrSettingsTest, AReplyWithAConfigReplacesTheSettingsAndAnyOtherKeepsThem) {
    Fetch(R"({"Config": {"IsOpen": true, "OpenPage": 3, "Disconnected": {"OpenLevel": 8}}})");
    const RadicalAdConfig& settings = RadicalAdMgr::RadicalAdConfig();
    EXPECT_TRUE(settings.IsOpen);
    EXPECT_EQ(settings.OpenPage, 3);
    EXPECT_EQ(settings.InterOpenLevel, 10) << "a missing key keeps its default";
    EXPECT_EQ(settings.Disconnected.OpenLevel, 8);
    EXPECT_EQ(settings.Disconnected.LevelInterval, 2);
    for (const char* other : {"", "not json", R"({"Other": 1})", R"({"Config": 5})"}) {
        SCOPED_TRACE(other);
        Fetch(other);
        EXPECT_EQ(RadicalAdMgr::RadicalAdConfig().OpenPage, 3);
    }
    const std::vector<platform::Json> once =
        Journal(platform::AnalyticsService::kJournalFile, "user_set_once");
    ASSERT_FALSE(once.empty());
    EXPECT_EQ(once.back()["properties"]["user_radical_ad"], true);
}

}  // namespace
