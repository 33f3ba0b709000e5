/*
 * Checks the help dialog from the choice of its rows to the entries on screen. HelpRows picks the
 * bubble kinds taught for a strategy letter and sorts them, and the dialog builds one entry from
 * each row. The row tests run on small fixture tables with ties and missing kinds; the dialog
 * tests use the shipped tables and step the engine to let time pass.
 */
#include "screens/DialogHelp.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/player/DataManager.h"
#include "data/tables/BubbleConfig.h"
#include "data/tables/GuideConfig.h"
#include "framework/text/LocalizationText.h"
#include "platform/core/Log.h"
#include "platform/core/SourceDir.h"
#include "platform/data/AssetPaths.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/framework/LogSwitch.h"
#include "tests/screens/PanelGameFixture.h"

namespace {

std::vector<int> Ids(const std::vector<const BubbleConfig*>& rows) {
    std::vector<int> ids;
    for (const BubbleConfig* row : rows) ids.push_back(row->Id);
    return ids;
}

// Tutorial rows naming kinds 11, 5, 11 again, 7, 30 (no bubble row), 0, -1, 9 (strategy C only)
// and 6; bubble orders 6:1, 5 and 11 tied at 2, 9:3, 7:0.
class HelpRowsTest : public ::testing::Test {
  protected:
    HelpRowsTest() {
        platform::SetAssetsRoot(std::filesystem::path(BUBBLES_SOURCE_DIR) / "tests/screens/fixtures/help");
        GuideConfig::Init();
        BubbleConfig::Init();
    }
    ~HelpRowsTest() override {
        // The tables are global. The root has to be put back before the two Init calls, or they
        // would load the fixture rows again for later tests.
        platform::SetAssetsRoot({});
        GuideConfig::Init();
        BubbleConfig::Init();
    }
    // As a member it exists before the constructor body loads the tables, and it outlives the
    // reload in the destructor.
    FreshEngine fresh;
};

TEST_F(HelpRowsTest, EachKindOnceByOrderTiesInFirstMentionWithoutKindSeven) {
    SetTestLogSwitch(true);
    platform::LogCapture log;
    // Kind 6 leads with order 1. Kinds 11 and 5 tie at 2, and 11 comes first because a tutorial
    // row names it earlier. Kind 7 would lead with order 0 if it were not left out.
    EXPECT_EQ(Ids(DialogHelp::HelpRows("A")), (std::vector<int>{6, 11, 5}));
    EXPECT_EQ(Ids(DialogHelp::HelpRows("C")), (std::vector<int>{9}));
    // Nothing has been logged after A and C, so the message found further down comes from the call
    // with Z.
    EXPECT_FALSE(log.Contains("小球配置数据错误"));
    EXPECT_EQ(Ids(DialogHelp::HelpRows("Z")), (std::vector<int>{6, 11, 5, 9})) << "every tutorial row";
    EXPECT_TRUE(log.Contains("小球配置数据错误！"));
}

class DialogHelpTest : public PanelGameFixture, public ::testing::Test {
  protected:
    DialogHelpTest() { DialogMgr::Instance().RegisterDialog<DialogHelp>(DialogName::DialogHelp); }
    DialogHelp* Open() {
        return dynamic_cast<DialogHelp*>(DialogMgr::Instance().ShowDialog(DialogName::DialogHelp, {}));
    }
    void Tap(DialogHelp& help, const std::string& name) {
        help.OnClick(DynamicLoad::FindObject(*help.skin(), name)->transform());
    }
    void Wait(double seconds) {
        // Steps sixty frames for each second, so 0.45 s is 27 frames.
        for (int frames = static_cast<int>(seconds * 60); frames > 0; --frames) engine.Step();
    }
};

TEST_F(DialogHelpTest, ListsTheShippedKindsOfTheStrategyWithIconNameAndText) {
    DialogHelp* help = Open();
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(help->trs_item->activeSelf());
    std::vector<const BubbleConfig*> expected = DialogHelp::HelpRows(DataManager::CommConfig().generatetype);
    ASSERT_EQ(expected.size(), 14u) << "the fifteen kinds taught, less kind 7";
    const auto& entries = help->trs_Content->children();
    ASSERT_EQ(entries.size(), expected.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const HelpItem* item = entries[i]->GetComponent<HelpItem>();
        ASSERT_NE(item, nullptr) << i;
        EXPECT_TRUE(entries[i]->activeSelf()) << i;
        EXPECT_EQ(item->txt_Name->Key, expected[i]->Name) << i;
        EXPECT_EQ(item->txt_Des->Key, expected[i]->Description) << i;
        ASSERT_TRUE(item->Img_Icon->sprite()) << i;
        EXPECT_EQ(item->Img_Icon->sprite()->name(), expected[i]->Icon) << i;
    }
    EXPECT_EQ(expected.front()->Id, 5) << "order 1 first";
}

TEST_F(DialogHelpTest, SixTapsAtLeastAGuardApartShowTheStrategyGroupForThreeSeconds) {
    CommConfigBean remote;
    remote.strategy = "GroupB";
    DataManager::SetCommConfig(remote);
    DialogHelp* help = Open();
    ASSERT_NE(help, nullptr);
    // The taps are 0.05 s apart, so only the first one gets past the guard and the count stays at
    // 1.
    for (int tap = 0; tap < 6; ++tap) {
        Tap(*help, "Btn_Gm");
        Wait(0.05);
    }
    EXPECT_FALSE(help->txt_Gm->gameObject().activeSelf());
    EXPECT_EQ(help->count, 1) << "taps inside the guard do not count";
    Wait(0.5);
    // Starts at 2 because the first tap of the earlier burst has already counted; the sixth one
    // shows the group and sets the count back to 0.
    for (int tap = 2; tap <= 6; ++tap) {
        EXPECT_FALSE(help->txt_Gm->gameObject().activeSelf()) << tap;
        Tap(*help, "Btn_Gm");
        Wait(0.45);
    }
    EXPECT_TRUE(help->txt_Gm->gameObject().activeSelf());
    EXPECT_EQ(help->txt_Gm->text(), "GroupB");
    EXPECT_EQ(help->count, 0);
    // With the 0.45 s after the last tap this makes 2.85 s, still shown; the next 0.3 s lead to
    // 3.15 s, past the three seconds.
    Wait(2.4);
    EXPECT_TRUE(help->txt_Gm->gameObject().activeSelf());
    Wait(0.3);
    EXPECT_FALSE(help->txt_Gm->gameObject().activeSelf());
}

}  // namespace
