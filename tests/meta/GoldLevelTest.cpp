/*
 * Covers the gold level kept by GoldLevelManager: when the home unlocks it, how a start and an end
 * record where it was opened from, and how DialogGoldLevelStart leads into the game panel. A gold
 * level is entered either from the home, marked by kHomeEntry, or after a win, marked by the level
 * number; that entry type decides whether the end marks today or the level as challenged.
 * EnterGoldLevel sets it and EndGoldLevel returns it to 0, so the two calls come in pairs. The
 * panel is replaced by one that keeps its arguments.
 */
#include <gtest/gtest.h>

#include "HomeFixture.h"
#include "framework/core/ProfileMgr.h"
#include "framework/core/TimeUtils.h"
#include "meta/DayKey.h"
#include "meta/DialogGoldLevelStart.h"
#include "meta/GoldLevelManager.h"

namespace {

// Stands in for the in-level panel: records the arguments it was opened with.
class RecordingPanel : public PanelBase {
  public:
    // Static because the panel manager creates the panel, so a test has no object to ask. It
    // outlives a test, which is why the fixture's constructor empties it.
    static inline std::vector<std::any> lastArgs;
    void OnInitSkinFront() override { SetMainSkinPath("Dialog/DialogDemo"); }
    void OnInit(std::vector<std::any> args) override {
        lastArgs = args;
        PanelBase::OnInit(std::move(args));
    }
};

struct GoldLevelTest : HomeFixture {
    GoldLevelTest() {
        DialogMgr::Instance().RegisterDialog<DialogGoldLevelStart>(DialogName::DialogGoldLevelStart);
        PanelMgr::Instance().RegisterPanel(std::string(ToString(PanelName::PanelGame)),
                                           [](platform::SceneObject& object) -> PanelBase* {
                                               return object.AddComponent<RecordingPanel>();
                                           });
        RecordingPanel::lastArgs.clear();
    }
    static GoldLevelManager& Gold() { return GoldLevelManager::Instance(); }
    static void ClearToday() {
        // Writes false under today's key, so one test can mark the same day several times.
        ProfileMgr::SaveString("TodayGoldLevelChallenged_" + TodayDateText(), "false");
    }
    DialogGoldLevelStart* OpenOffer(int openType) {
        return dynamic_cast<DialogGoldLevelStart*>(
            DialogMgr::Instance().ShowDialog(DialogName::DialogGoldLevelStart, {openType}));
    }
    void PressIn(DialogBase& dialog, const std::string& name) {
        platform::SceneObject* object = DynamicLoad::FindObject(*dialog.skin(), name);
        ASSERT_NE(object, nullptr) << name;
        // Calls the handler directly, so the press does not depend on layout or pointer input.
        dialog.OnClick(object->transform());
    }
};

TEST_F(GoldLevelTest, HomeUnlockNeedsTheSwitchASecondDayAndLevelTwelve) {
    struct Case {
        bool coinLevel;
        int loginDays;
        int level;
        bool unlocked;
    };
    for (const Case& c : {Case{true, 2, 12, true}, Case{false, 2, 12, false}, Case{true, 1, 12, false},
                          Case{true, 2, 11, false}, Case{true, 5, 40, true}}) {
        // Changed on the manager itself, because it keeps the configuration from its first use.
        // Each refused case breaks one condition: the switch off, a first login day, or level 11
        // where 12 is needed.
        Gold().mConfig.coin_level = c.coinLevel;
        DataManager::SetLoginDays(c.loginDays);
        SetLevel(c.level);
        EXPECT_EQ(Gold().IsUnlockGoldLevel(), c.unlocked)
            << c.coinLevel << " days " << c.loginDays << " level " << c.level;
    }
}

TEST_F(GoldLevelTest, TheConfigurationIsTheOneHeldAtFirstUse) {
    Configure([](CommConfigBean& config) { config.coin_level_start = {12}; });
    MetaServices::Install();
    Configure([](CommConfigBean& config) { config.coin_level_start = {13}; });
    // Installing the seams made no manager: its first use comes now, with the later configuration.
    EXPECT_EQ(Gold().mConfig.coin_level_start, std::vector<int>{13});
    Configure([](CommConfigBean& config) { config.coin_level_start.clear(); });
    EXPECT_TRUE(Gold().IsOpenLevelManager(13)) << "a later configuration changes nothing";
}

TEST_F(GoldLevelTest, EndMarksFollowTheEntryAndTheOutcome) {
    struct Case {
        int entry;
        bool complete;
        bool todayMarked;
    };
    for (const Case& c :
         {Case{GoldLevelManager::kHomeEntry, true, true}, Case{GoldLevelManager::kHomeEntry, false, false},
          Case{29, true, false}, Case{43, false, false}}) {
        // Both marks are put back before each round, or the first, completed case would show
        // through in the later ones.
        ClearToday();
        Gold().IsPlayGoldlevel = false;
        Gold().EnterGoldLevel(c.entry, false);
        EXPECT_EQ(Gold().EnterType(), c.entry);
        Gold().EndGoldLevel(c.complete);
        // A gold level entered after a win marks its level whatever the outcome; a home one never does.
        EXPECT_EQ(ProfileMgr::HasKey("GoldLevelChallenged_" + std::to_string(c.entry)),
                  c.entry != GoldLevelManager::kHomeEntry)
            << c.entry << " " << c.complete;
        EXPECT_EQ(Gold().TodayGoldLevelChallenged(), c.todayMarked) << c.entry << " " << c.complete;
        EXPECT_EQ(Gold().IsPlayGoldlevel, c.complete);
        EXPECT_EQ(Gold().EnterType(), 0);
        EXPECT_EQ(LastEventOf("coin_level_finish").value("coin_level_type", 0), c.entry);
    }
    EXPECT_TRUE(Gold().IsChallenged(43));
}

TEST_F(GoldLevelTest, AReplayKeepsTheEntryOfTheGoldLevelItReplays) {
    SetLevel(30);
    Gold().EnterGoldLevel(GoldLevelManager::kHomeEntry, false);
    const int id = Gold().goldLevelId;
    Gold().CurrentGoldCount = 25;
    Gold().EndGoldLevel(true);
    // Today's mark is removed so that only the replay can set it again.
    ClearToday();

    // The win dialog's replay passes the current level.
    Gold().EnterGoldLevel(30, true);
    // The replay keeps the gold level's id but starts the count again, from 25 to 0. The passed
    // level 30 is not taken as the entry.
    EXPECT_EQ(Gold().goldLevelId, id);
    EXPECT_EQ(Gold().CurrentGoldCount, 0);
    EXPECT_EQ(Gold().EnterType(), GoldLevelManager::kHomeEntry);
    EXPECT_EQ(LastEventOf("coin_level_start").value("coin_level_type", 0), GoldLevelManager::kHomeEntry);
    Gold().EndGoldLevel(true);
    EXPECT_TRUE(Gold().TodayGoldLevelChallenged()) << "the replayed home gold level marks today";
    EXPECT_FALSE(Gold().IsChallenged(30)) << "and not the current level";

    // The same rule holds for a gold level entered after a win: the replay gets 30, yet the entry
    // stays 43.
    Gold().EnterGoldLevel(43, false);
    Gold().EndGoldLevel(true);
    Gold().EnterGoldLevel(30, true);
    EXPECT_EQ(Gold().EnterType(), 43);
}

TEST_F(GoldLevelTest, GameFirstOnlyOnTheVeryFirstStartAndEndAndTimeInWholeSeconds) {
    Gold().EnterGoldLevel(29, false);
    EXPECT_EQ(LastEventOf("coin_level_start").value("game_first", -1), 1);
    // The start is moved back 59,999 milliseconds. Whole seconds drop the remainder, so 59 is
    // reported, where rounding would give 60.
    Gold().timer = TimeUtils::GetCurrentTimeUnix() - 59'999;
    Gold().EndGoldLevel(false);
    const platform::Json finish = LastEventOf("coin_level_finish");
    EXPECT_EQ(finish.value("game_first", -1), 1);
    EXPECT_EQ(finish.value("coin_game_time", -1), 59);

    Gold().EnterGoldLevel(43, false);
    EXPECT_EQ(LastEventOf("coin_level_start").value("game_first", -1), 0);
    Gold().EndGoldLevel(true);
    EXPECT_EQ(LastEventOf("coin_level_finish").value("game_first", -1), 0);
    EXPECT_EQ(Gold().GoldChallengeCount(), 2);
    EXPECT_EQ(Gold().GoldChallengeEndCount(), 2);
}

TEST_F(GoldLevelTest, OfferStartsTheHomeGoldLevelOnASecondDay) {
    DataManager::SetLoginDays(2);
    SetLevel(30);
    DialogGoldLevelStart* offer = OpenOffer(1);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(LastEventOf("coin_start_dialog_show").value("showtype", -1), 1);
    PressIn(*offer, "Btn_Start");
    EXPECT_EQ(LastEventOf("coin_start_click").value("showtype", -1), 1);
    EXPECT_TRUE(Gold().isChallengedGoldLeve);
    EXPECT_EQ(Gold().EnterType(), GoldLevelManager::kHomeEntry);
    ASSERT_EQ(RecordingPanel::lastArgs.size(), 2u);
    EXPECT_EQ(std::any_cast<int>(RecordingPanel::lastArgs[0]), 29);
    EXPECT_TRUE(offer->isClose);
}

TEST_F(GoldLevelTest, OfferOnAFirstDayOrAfterTodaysGoldLevelOnlyCloses) {
    SetLevel(30);
    // The offer refuses for two separate reasons: in the first round a login day count of 1, in
    // the second a count of 2 with today already marked.
    for (const bool firstDay : {true, false}) {
        DataManager::SetLoginDays(firstDay ? 1 : 2);
        if (!firstDay) Gold().SetTodayChallenged();
        DialogGoldLevelStart* offer = OpenOffer(0);
        ASSERT_NE(offer, nullptr);
        PressIn(*offer, "Btn_Start");
        EXPECT_TRUE(offer->isClose) << firstDay;
        // Counted over both rounds, so neither press may have reported a click.
        EXPECT_EQ(CountEvent("coin_start_click"), 0) << firstDay;
        EXPECT_FALSE(Gold().isChallengedGoldLeve) << firstDay;
        EXPECT_TRUE(RecordingPanel::lastArgs.empty()) << firstDay;
        engine.StepSeconds(1);
        // The last click time is kept outside the dialog, so it is set back to 0 before the next
        // round presses the same button.
        MyUtilities::mLastClickTime = 0;
    }
}

}  // namespace
