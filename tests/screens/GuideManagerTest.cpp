/*
 * Tests how the tutorial manager picks a row for a level, reports its start and finish, and
 * records a won tutorial. One fixture swaps in a small table and a chosen strategy text, so that
 * selection can be checked row by row; the other uses the level panel and the game's own table to
 * check unlocking and the wiring to board, level and flow. CheckGuide reads the current level, the
 * strategy and the saved record, so these are set before it is called. The manager is a singleton,
 * and its current row carries over from one call to the next.
 */
#include "screens/GuideManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "board/GlobalData.h"
#include "data/analytics/TgaManager.h"
#include "data/backend/CommHttpManager.h"
#include "data/backend/UserNetInfo.h"
#include "data/player/DataManager.h"
#include "framework/core/ProfileMgr.h"
#include "platform/core/SourceDir.h"
#include "platform/json/Json.h"
#include "platform/sdk/AnalyticsService.h"
#include "tests/data/FixtureResources.h"
#include "tests/framework/FreshEngine.h"
#include "tests/screens/PanelGameFixture.h"

namespace {

// The tutorial table of these tests: an inactive row and two rows for level 3 ahead of the one the
// strategy text picks, and a row of the first aiming tutorial.
constexpr const char* kGuides = R"({"datas": [
    {"Id": 1, "Level": 3, "GuideType": 5, "GuideSwitch": false, "GenerateType": "ABCDE"},
    {"Id": 2, "Level": 3, "GuideType": 2, "GuideSwitch": true, "GenerateType": "AB"},
    {"Id": 3, "Level": 3, "GuideType": 3, "GuideSwitch": true, "GenerateType": "ABCDE"},
    {"Id": 4, "Level": 5, "GuideType": 1, "GuideSwitch": true, "GenerateType": "CDE"}
]})";

// The analytics events of that name sent so far, with their properties.
std::vector<platform::Json> Tracked(const std::string& name) {
    std::vector<platform::Json> found;
    for (const platform::Json& entry : platform::AnalyticsService::Current().Journal()) {
        if (entry.value("call", "") == "track" && entry.value("name", "") == name)
            found.push_back(entry["properties"]);
    }
    return found;
}

class GuideManagerTest : public FreshEngine, public ::testing::Test {
  protected:
    // The files are written before the two Init calls, which would otherwise load without them.
    GuideManagerTest() {
        const FixtureResources& resources = resources_.emplace();
        resources.Write("Data/GuideConfig", kGuides);
        // The analytics service starts with the channel's record.
        std::ifstream shipped(std::filesystem::path(BUBBLES_SOURCE_DIR) / "assets/Resources/SysConfig.json");
        resources.Write("SysConfig", std::string(std::istreambuf_iterator<char>(shipped), {}));
        GuideConfig::Init();
        TgaManager::Init();
    }
    // The test's files go first and the table is loaded again after that, so this table and
    // strategy do not leak into later tests.
    ~GuideManagerTest() override {
        resources_.reset();
        GuideConfig::Init();
        DataManager::SetCommConfig({});
    }

    static void Strategy(const std::string& letters) {
        CommConfigBean remote;
        remote.generatetype = letters;
        DataManager::SetCommConfig(remote);
    }
    // The Id of the row picked, or 0 for none; the table's Ids start at 1, so 0 cannot be mistaken
    // for a row.
    static int Chosen(int level) {
        GlobalData::CurrentLevel = level;
        GuideManager& guides = GuideManager::Instance();
        guides.CheckGuide();
        return guides.CurrentGuide ? guides.CurrentGuide->Id : 0;
    }

    std::optional<FixtureResources> resources_;
};

// The passed value is compared with the row's level, not its Id. On level 3 with strategy A, a
// record of 2 still yields row 2, while 3 or 7 yields nothing. Strategy C skips row 2, whose text
// is AB, and lands on row 3; row 1 would match but is switched off.
TEST_F(GuideManagerTest, TheFirstActiveRowOfTheLevelForTheStrategyAndNotPassedIsChosen) {
    struct Case {
        int level;
        const char* strategy;
        int passed;  // the saved record's CurrentGuide
        int id;      // 0: none
    };
    for (const Case c :
         {Case{3, "A", 0, 2}, Case{3, "C", 0, 3}, Case{3, "", 0, 2}, Case{3, "A", 2, 2}, Case{3, "A", 3, 0},
          Case{3, "A", 7, 0}, Case{5, "DE", 0, 4}, Case{5, "A", 0, 0}, Case{4, "A", 0, 0}}) {
        Strategy(c.strategy);
        CommHttpManager::GetUserInfo().CurrentGuide = c.passed;
        EXPECT_EQ(Chosen(c.level), c.id) << c.level << " " << c.strategy << " " << c.passed;
    }
}

TEST_F(GuideManagerTest, StartAndFinishAreReportedOncePerDevice) {
    Strategy("A");
    GuideManager& guides = GuideManager::Instance();
    EXPECT_FALSE(ProfileMgr::HasKey("Tutorial2"));
    ASSERT_EQ(Chosen(3), 2);
    EXPECT_TRUE(ProfileMgr::HasKey("Tutorial2"));
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(ProfileMgr::GetInt("Tutorial2", -1), 0);
    EXPECT_TRUE(guides.IsFirstShow);
    // The level lost and played again: the same row, still its first show.
    guides.isGuideDialogShow = guides.isGuideTipShow = true;
    // Picking again also drops the dialog and tip flags left set by the lost level.
    ASSERT_EQ(Chosen(3), 2);
    EXPECT_TRUE(guides.IsFirstShow);
    EXPECT_FALSE(guides.isGuideDialogShow);
    EXPECT_FALSE(guides.isGuideTipShow);
    guides.CloseGuideDialog();
    // The second close stands for a repeated call and must not report another finish.
    guides.CloseGuideDialog();
    EXPECT_FALSE(guides.IsFirstShow);

    // A level without a tutorial in between, then the tutorial's level again.
    EXPECT_EQ(Chosen(4), 0);
    ASSERT_EQ(Chosen(3), 2);
    // The pick on level 4 cleared the current row, so the answer now has to come from what was
    // saved, not from the row still held.
    EXPECT_FALSE(guides.IsFirstShow);
    guides.CloseGuideDialog();

    const auto starts = Tracked("tutorial_start");
    // Three picks of the row gave one start; the three closes below gave one finish.
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].value("type", 0), 2);
    const auto finishes = Tracked("tutorial_finish");
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0].value("tutorial_type", 0), 2);
}

TEST_F(GuideManagerTest, OnlyTheFirstAimingTutorialWithoutAnOpenDialogWantsItsTargetsShown) {
    Strategy("C");
    GuideManager& guides = GuideManager::Instance();
    ASSERT_EQ(Chosen(3), 3);
    // Row 3 has GuideType 3 and is refused; row 4 below has GuideType 1 and is accepted until a
    // dialog is up.
    EXPECT_FALSE(guides.IsShowGuide());
    ASSERT_EQ(Chosen(5), 4);
    EXPECT_TRUE(guides.IsShowGuide());
    guides.isGuideDialogShow = true;
    EXPECT_FALSE(guides.IsShowGuide());
}

// With the game's own tutorial table: bomb on level 4, fire on 6, light on 8, rainbow on 10.
class GuideActivationTest : public PanelGameFixture, public ::testing::Test {};

TEST_F(GuideActivationTest, AWonTutorialIsPassedAndUnlocksTheBoosterItTaughtButFire) {
    struct Case {
        int level;
        int UserNetInfo::*unlocked;  // null: none
    };
    for (const Case c : {Case{4, &UserNetInfo::lockBomb}, Case{6, nullptr}, Case{8, &UserNetInfo::lockLight},
                         Case{10, &UserNetInfo::lockRainbow}}) {
        GlobalData::CurrentLevel = c.level;
        GuideManager::Instance().CheckGuide();
        // A new record for each case, so an unlock from the previous level cannot hide a wrong one
        // here.
        UserNetInfo info;
        GuideManager::Instance().ActivationProp(info);
        // The record keeps the level number, which is what the pick compares with later.
        EXPECT_EQ(info.CurrentGuide, c.level);
        // Compares member pointers: just the lock named by the case may be 1. With the null of
        // level 6, all four have to stay 0.
        for (int UserNetInfo::*lock : {&UserNetInfo::lockBomb, &UserNetInfo::lockLight,
                                       &UserNetInfo::lockRainbow, &UserNetInfo::lockFire})
            EXPECT_EQ(info.*lock, lock == c.unlocked ? 1 : 0) << c.level;
    }
    // No row is picked on level 5, so a win there leaves the record as it was.
    GlobalData::CurrentLevel = 5;
    GuideManager::Instance().CheckGuide();
    UserNetInfo untouched;
    GuideManager::Instance().ActivationProp(untouched);
    EXPECT_EQ(untouched.CurrentGuide, 0);
}

TEST_F(GuideActivationTest, AWinClosesTheTutorialsOpenDialog) {
    RecordDialogs({DialogName::DialogPropGuide});
    GlobalData::CurrentLevel = 8;
    GuideManager::Instance().CheckGuide();
    ASSERT_NE(DialogMgr::Instance().ShowDialog(DialogName::DialogPropGuide, {}), nullptr);
    UserNetInfo info;
    GuideManager::Instance().ActivationProp(info);
    const DialogMgr& dialogs = DialogMgr::Instance();
    // Closing may take some frames, so a dialog that has begun to close passes as well.
    EXPECT_TRUE(!dialogs.isShowDialog("DialogPropGuide") || dialogs.IsClosing("DialogPropGuide"));
}

}  // namespace

namespace {

TEST_F(GuideActivationTest, TheBoardTheLevelAndTheFlowReadTheTutorialState) {
    GlobalData::CurrentLevel = 8;
    GuideManager& guides = GuideManager::Instance();
    guides.CheckGuide();
    EXPECT_EQ(BoardSource::Current().CurrentGuideType(), std::optional<int>(1003));
    EXPECT_FALSE(BoardSource::Current().IsGuideDialogShow());
    // Goes in through the level and is read back twice, from the manager and from the board's
    // source, so both routes must end at the same flag.
    GamePlayCtr::Instance().GuideDialogShow(true);
    EXPECT_TRUE(guides.isGuideDialogShow);
    EXPECT_TRUE(BoardSource::Current().IsGuideDialogShow());

    // A win of the light tutorial's level unlocks the light in the saved record.
    UserNetInfo& saved = CommHttpManager::GetUserInfo();
    ASSERT_TRUE(FlowServices::Get().ActivationProp);
    FlowServices::Get().ActivationProp(saved);
    EXPECT_EQ(saved.lockLight, 1);
    EXPECT_EQ(saved.CurrentGuide, 8);
    // The saved record is now 8, and a row of level 8 needs a smaller one.
    guides.CheckGuide();
    EXPECT_FALSE(guides.CurrentGuide) << "passed: not offered again";
}

}  // namespace
