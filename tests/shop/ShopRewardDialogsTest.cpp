/*
 * Drives the chest reward dialog, the video progress toast and the odds dialog through DialogMgr
 * and reads their widgets as simulated time passes. A test opens a dialog with an argument list,
 * often holding copies of the shop's drawn boxes, then steps the engine to points before and after
 * a timed change. The reward dialog opens the toast itself when a chest came from a video, so the
 * two are checked together. Arguments travel as std::any, so position and exact type both matter.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "board/effects/EffectController.h"
#include "framework/core/ComponentEx.h"
#include "platform/data/AssetPaths.h"
#include "platform/render/Animator.h"
#include "platform/ui/Slider.h"
#include "shop/DialogRVProcess.h"
#include "shop/DialogShopBoxInfo.h"
#include "shop/DialogShopReward.h"
#include "tests/data/FixtureResources.h"
#include "tests/shop/ShopDialogsFixture.h"

namespace {

// An unset reference counts as not shown; activeSelf reads the object's own flag, not its
// parents'.
bool Active(const platform::Ref<platform::SceneObject>& object) {
    return object && object->activeSelf();
}

struct ShopRewardDialogsTest : ShopDialogsFixture {
    // Mode 1 with one chest, or mode 0 with a group; `closed` counts the close action's runs.
    DialogShopReward* ShowReward(int mode, std::any chests) {
        // The dialog takes five arguments in this order, with the close action last. It is wrapped
        // in std::function because std::any keeps the exact type, and a bare lambda would be
        // stored as its own.
        DialogMgr::Instance().ShowDialog(
            DialogName::DialogShopReward,
            {mode, std::move(chests), Shop().Progress(), ShopManager::GetCrazyRwardProcess(),
             std::function<void()>([this] { ++closed; })});
        return Showing<DialogShopReward>(DialogName::DialogShopReward);
    }
    static std::shared_ptr<ShopBoxDataItem> Chest(ShopBoxKind kind, bool rvShow = false) {
        // A copy, so marking it as earned by video leaves the shop's own box as it was.
        ShopBoxDataItem box = kind == ShopBoxKind::Normal   ? Shop().GetLuckBox1Data()
                              : kind == ShopBoxKind::Medium ? Shop().GetLuckBox2Data()
                                                            : Shop().GetLuckBox3Data();
        box.IsRvShow = rvShow;
        return std::make_shared<ShopBoxDataItem>(box);
    }
    static std::vector<bool> EffectsShown(const DialogShopReward& dialog) {
        // Positions follow the kinds Normal, Medium, Adv, so {false, true, false} means the medium
        // chest's effect.
        return {Active(dialog.EFF_Shop_BaoXiang_01), Active(dialog.EFF_Shop_BaoXiang_02),
                Active(dialog.EFF_Shop_BaoXiang_03)};
    }
    static bool ToastOpen() { return Showing<DialogRVProcess>(DialogName::DialogRVProcess) != nullptr; }
    int closed = 0;
};

TEST_F(ShopRewardDialogsTest, TheCloseActionRunsOnceWhateverReachesTheClose) {
    DialogShopReward* dialog = ShowReward(1, Chest(ShopBoxKind::Adv));
    ASSERT_NE(dialog, nullptr);
    engine.StepSeconds(0.5);
    EXPECT_FALSE(Active(dialog->Btn_Conitnue)) << "closed before the continue button shows";
    ASSERT_NE(dialog->Mask(), nullptr);
    Tap(*dialog->Mask());
    EXPECT_EQ(closed, 1);
    // No frame runs between the tap and these two calls, so both reach a dialog that is already
    // closing.
    DialogMgr::Instance().EscapeEvent();
    dialog->Close();
    EXPECT_EQ(closed, 1) << "the back key and a repeated close run nothing more";

    // Gives the first dialog time to go before another of the same name opens.
    engine.StepSeconds(1);
    dialog = ShowReward(1, Chest(ShopBoxKind::Adv));
    ASSERT_NE(dialog, nullptr);
    engine.StepSeconds(2);
    DialogMgr::Instance().EscapeEvent();
    engine.StepSeconds(1);
    EXPECT_EQ(closed, 2) << "the back key closes and runs the action";
    EXPECT_EQ(Showing<DialogShopReward>(DialogName::DialogShopReward), nullptr);
}

TEST_F(ShopRewardDialogsTest, OneChestOfKindThreeOpensItsOwnEffectWithoutTheToast) {
    const std::shared_ptr<ShopBoxDataItem> box = Chest(ShopBoxKind::Adv);
    // A chest without an item row would show nothing, and the checks below would fail for the
    // wrong reason.
    ASSERT_NE(ShopManager::GetPropsConfigById(box->ConfigId, box->ShopBoxType), nullptr);
    DialogShopReward* dialog = ShowReward(1, box);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Text_Title->Key, 1263);
    EXPECT_EQ(EffectsShown(*dialog), (std::vector<bool>{false, false, true}));
    EXPECT_NE(dialog->EFF_Shop_BaoXiang_03->GetComponent<EffectController>(), nullptr) << "played";
    EXPECT_EQ(dialog->txt_reward->text(), std::to_string(box->RewardNum));
    ASSERT_TRUE(dialog->mBoxAnimator);
    EXPECT_EQ(dialog->mBoxAnimator->GetInteger("state"), 1);
    EXPECT_EQ(dialog->DialogGroup->GetInteger("state"), 2);
    // Time adds up over the steps: 0.6 s is past the opening at 0.5 s, 1.1 s past the continue
    // button, 1.3 s past the end of the scaling.
    engine.StepSeconds(0.6);
    EXPECT_EQ(dialog->mBoxAnimator->GetInteger("state"), 2) << "the chest opens after half a second";
    EXPECT_FALSE(Active(dialog->Btn_Conitnue));
    engine.StepSeconds(0.5);
    EXPECT_TRUE(Active(dialog->Btn_Conitnue));
    engine.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(dialog->trs_reward->transform().localScale().x, 1) << "scaled in by 1.2 s";
    EXPECT_FALSE(ToastOpen());
}

TEST_F(ShopRewardDialogsTest, TheLuckyBoxAfterAVideoKeepsTheToastUntilItCloses) {
    // Set before the dialog opens, because the progress text is built into its arguments: 4 gives
    // "4/10".
    DataManager::SetSkinShowIndex(4);
    DialogShopReward* dialog = ShowReward(1, Chest(ShopBoxKind::Normal, true));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Text_Title->Key, 1261);
    auto* toast = Showing<DialogRVProcess>(DialogName::DialogRVProcess);
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->Text_Title->Key, 1271);
    EXPECT_EQ(toast->Text_Progress->text(), "4/10");
    EXPECT_FLOAT_EQ(toast->RewardProgress->value(), 4);
    engine.StepSeconds(5);
    EXPECT_TRUE(ToastOpen()) << "no two-second hide for one chest";
    dialog->Close();
    EXPECT_FALSE(ToastOpen());
    EXPECT_EQ(closed, 1);
}

TEST_F(ShopRewardDialogsTest, TheGroupShowsItsThreeChestsOneAndAHalfSecondsApartAndKeepsTheLast) {
    auto group = std::make_shared<ShopBoxGroup>();
    for (ShopBoxKind kind : {ShopBoxKind::Normal, ShopBoxKind::Medium, ShopBoxKind::Adv})
        group->boxLst.push_back(*Chest(kind, true));
    DialogShopReward* dialog = ShowReward(0, group);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(ToastOpen()) << "the short toast of a claimed group";
    const auto expect = [&](int key, std::vector<bool> shown, const char* when) {
        EXPECT_EQ(dialog->Text_Title->Key, key) << when;
        EXPECT_EQ(EffectsShown(*dialog), shown) << when;
    };
    expect(1261, {true, false, false}, "at once");
    // The checks fall at 1.4, 1.6, 2.2, 3.2 and 8.2 s, around the changes at 1.5 and 3 s and the
    // toast's end at 2 s.
    engine.StepSeconds(1.4);
    expect(1261, {true, false, false}, "before 1.5 s");
    engine.StepSeconds(0.2);
    expect(1262, {false, true, false}, "at 1.5 s");
    engine.StepSeconds(0.6);
    EXPECT_FALSE(ToastOpen()) << "hidden after two seconds";
    engine.StepSeconds(1);
    expect(1263, {false, false, true}, "at 3 s");
    engine.StepSeconds(5);
    expect(1263, {false, false, true}, "the last chest stays");
    EXPECT_EQ(dialog->txt_reward->text(), std::to_string(group->boxLst.back().RewardNum));
}

TEST_F(ShopRewardDialogsTest, AChestWithoutARewardOrAWrongArgumentListShowsNothing) {
    // The shop's own box also holds -1 when its table draws nothing; no row has that id.
    auto missing = std::make_shared<ShopBoxDataItem>(-1, 1, ShopBoxKind::Medium);
    DialogShopReward* dialog = ShowReward(1, missing);
    ASSERT_NE(dialog, nullptr);
    // Well past the 1.1 s by which a proper chest shows its continue button, so a missing button
    // is not just a late one.
    engine.StepSeconds(2);
    EXPECT_EQ(EffectsShown(*dialog), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(Active(dialog->Btn_Conitnue));
    dialog->Close();
    EXPECT_EQ(closed, 1) << "still closes with its action";
    engine.StepSeconds(1);

    // Two arguments instead of five, without progress or close action: the dialog still opens and
    // closes but shows no chest.
    DialogMgr::Instance().ShowDialog(DialogName::DialogShopReward, {1, Chest(ShopBoxKind::Adv)});
    dialog = Showing<DialogShopReward>(DialogName::DialogShopReward);
    ASSERT_NE(dialog, nullptr);
    engine.StepSeconds(2);
    EXPECT_EQ(EffectsShown(*dialog), (std::vector<bool>{false, false, false}));
    dialog->Close();
    EXPECT_EQ(Showing<DialogShopReward>(DialogName::DialogShopReward), nullptr);
}

TEST_F(ShopRewardDialogsTest, TheProgressToastClampsItsSliderAndKeepsItsTemplateOnAWrongList) {
    // A count of 12 against a range of 10 leaves the slider at 10. The text is an explicit
    // std::string, since a plain literal would be stored as a const char*.
    DialogMgr::Instance().ShowDialog(DialogName::DialogRVProcess, {true, std::string("12/10"), true, 12});
    auto* toast = Showing<DialogRVProcess>(DialogName::DialogRVProcess);
    ASSERT_NE(toast, nullptr);
    EXPECT_FLOAT_EQ(toast->RewardProgress->value(), 10);
    EXPECT_EQ(toast->Text_Title->Key, 1272);
    EXPECT_TRUE(Active(toast->Img_topTip));
    DialogMgr::Instance().DestroyDialog(std::string(ToString(DialogName::DialogRVProcess)));

    DialogMgr::Instance().ShowDialog(DialogName::DialogRVProcess, {true});
    toast = Showing<DialogRVProcess>(DialogName::DialogRVProcess);
    ASSERT_NE(toast, nullptr);
    EXPECT_FLOAT_EQ(toast->RewardProgress->value(), 0);
    EXPECT_FALSE(Active(toast->Img_topTip));
}

// The odds dialog on a table of its own: its templates and item rows copied from the shipped assets.
struct OddsDialogTest : ShopRewardDialogsTest {
    // Members are built in declaration order, so the shipped path is read before the fixture's own
    // folder takes over; the other way round, Copy could look in the wrong place.
    std::filesystem::path shipped = platform::ResourcesPath();
    FixtureResources resources;

    // Copies the bytes unchanged. A file that cannot be opened gives an empty text, not an error
    // here.
    void Copy(const std::string& name) const {
        std::ifstream in(shipped / (name + ".json"), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        resources.Write(name, text.str());
    }
    // The odds dialog's rows: {title text, amount, odds}.
    static std::vector<std::vector<std::string>> Rows(const DialogShopBoxInfo& dialog) {
        std::vector<std::vector<std::string>> rows;
        for (platform::SceneObject* row : dialog.Content->children()) {
            // The row template sits among the children and is skipped, as are rows switched off.
            if (row == dialog.Item.Get() || !row->activeSelf()) continue;
            std::vector<std::string> cells;
            for (const char* name : {"Num", "Probability"})
                cells.push_back(ComponentEx::SeachTrs<platform::Text>(row, name)->text());
            rows.push_back(cells);
        }
        return rows;
    }
};

TEST_F(OddsDialogTest, APageListsItsNonZeroOddsInShortestFormWithFixedOrRangedAmounts) {
    for (const char* name :
         {"Dialog/DialogShopBoxInfo", "Prefab/DialogMask", "Data/PropsConfig", "Data/StrConfig",
          "Data/LevelIcon", "Atlas/PropIcon.atlas", "Atlas/LevelIcon.atlas"})
        Copy(name);
    // Each row serves a case. For page 1 the MidBox column counts: row 1 has 0 and drops out, row
    // 2 has no maximum and shows "2", row 3 runs from 2 to 5 and shows "2-5". Row 4 names an item
    // missing from the copied item table.
    resources.Write("Data/BoxInfo", R"({"version": "1", "datas": [
        {"Id": 1, "PropId": 1005, "MinNumber": 400, "MaxNumber": 800, "PtBox": 40, "MidBox": 0, "ProBox": 0},
        {"Id": 2, "PropId": 1001, "MinNumber": 2, "MaxNumber": 0, "PtBox": 0, "MidBox": 25.5, "ProBox": 0},
        {"Id": 3, "PropId": 1002, "MinNumber": 2, "MaxNumber": 5, "PtBox": 0, "MidBox": 74.5, "ProBox": 30},
        {"Id": 4, "PropId": 4242, "MinNumber": 1, "MaxNumber": 0, "PtBox": 0, "MidBox": 0, "ProBox": 12.5}]})");

    DialogMgr::Instance().ShowDialog(DialogName::DialogShopBoxInfo, {1});
    auto* dialog = Showing<DialogShopBoxInfo>(DialogName::DialogShopBoxInfo);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Text_Title->Key, 1262);
    EXPECT_EQ(Rows(*dialog), (std::vector<std::vector<std::string>>{{"2", "25.5%"}, {"2-5", "74.5%"}}));

    // Page 2: the unknown item is left out of the rows but not of the list.
    DialogMgr::Instance().DestroyDialog(std::string(ToString(DialogName::DialogShopBoxInfo)));
    DialogMgr::Instance().ShowDialog(DialogName::DialogShopBoxInfo, {2});
    dialog = Showing<DialogShopBoxInfo>(DialogName::DialogShopBoxInfo);
    ASSERT_NE(dialog, nullptr);
    // Rows 3 and 4 have ProBox odds, so the list has two entries, but only row 3 has an item to
    // show.
    EXPECT_EQ(dialog->getBoxInfos.size(), 2u);
    EXPECT_EQ(Rows(*dialog), (std::vector<std::vector<std::string>>{{"2-5", "30%"}}));
    EXPECT_EQ(dialog->GetListInfo(3).size(), 0u);
    EXPECT_EQ(dialog->Text_Title->Key, 1263) << "another page leaves the title";
}

}  // namespace
