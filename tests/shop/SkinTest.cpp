/*
 * Checks the skin system from its saved state up to its dialogs. SkinManager is driven directly
 * for locks, changes of skin and sprite lookup, with the results read back from the saved profile,
 * from DataManager or from a small message receiver. The screen tests then build a skin page or
 * show a dialog on the fixture's canvas, step the engine and read the texts, sorting orders and
 * open dialogs. Gold and level are set before each action, because they decide whether a skin is
 * bought, refused or sends the player to another dialog.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "board/BubbleSetting.h"
#include "data/backend/CommHttpManager.h"
#include "data/player/DataManager.h"
#include "framework/core/ComponentEx.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/ProfileMgr.h"
#include "framework/text/ArabicTextTool.h"
#include "framework/text/LocalizationText.h"
#include "platform/data/AssetPaths.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Utf.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "shell/DebugOptions.h"
#include "shell/GameStartup.h"
#include "shop/PagerRules.h"
#include "shop/ShopLayer.h"
#include "shop/ShopScreens.h"
#include "shop/skin/DialogSkinBuyCoin.h"
#include "shop/skin/DialogSkinGuide.h"
#include "shop/skin/DialogUnlockSkin.h"
#include "shop/skin/PanelSkin.h"
#include "shop/skin/PanelSkinSelectViewMgr.h"
#include "shop/skin/SkinManager.h"
#include "shop/skin/SkinResources.h"
#include "tests/framework/DialogFixture.h"

namespace {

// Counts the messages it gets and keeps the arguments of the latest one. The handler captures this
// object, so it has to stay alive while messages are sent. Before the first message last is empty,
// and reading it with at() fails.
struct Receiver : IMsgReceiver {
    int count = 0;
    VoidDelegate::Params last;
    void Listen(std::string_view name) {
        MsgDispatcher::RegisterMsg(this, name, [this](const VoidDelegate::Params& args) {
            ++count;
            last = args;
        });
    }
};

class SkinTest : public ::testing::Test, protected DialogTestBase {
  protected:
    SkinTest() {
        GameStartup::InstallServices();
        ShopLayer::Install();
        ShopScreens::Register();
    }
    static SkinManager& Skins() { return SkinManager::Instance(); }
    static void SetLevel(int level) {
        UserNetInfo info = CommHttpManager::GetUserInfo();
        info.CurrentLevel = level;
        CommHttpManager::SaveUserInfo(info, false);
    }
    // The bubble sub-page, set up on skin `id`.
    PanelSkinSelectViewMgr& BubblePage(int id) {
        // Builds the page from its template under the canvas and prepares it by hand. The
        // selection is written to the fields after SetUp, so OnUnlockSkin acts on the given bubble
        // skin without a tap. Each call creates a further page.
        platform::SceneObject* canvas = fresh.engine.scene().Find("Canvas");
        const auto source = platform::Resources().LoadTemplate("Panel/Skin/Bubble");
        EXPECT_TRUE(source);
        platform::SceneObject* page = platform::Instantiate(*source, canvas);
        page->SetName("Bubble");
        auto* sub = ComponentEx::GetOrAddComponent<PanelSkinSelectViewMgr>(page);
        sub->SetUp();
        sub->mSelectName = "Bubble";
        sub->mSelectId = id;
        return *sub;
    }
    static bool IsOpen(const std::string& name) { return DialogMgr::Instance().isShowDialog(name); }
};

TEST_F(SkinTest, UnlockSavesTheWholeLockAndRefusesUnknownKindsAndIds) {
    // The position in each array is the skin id; 1 means locked and 0 unlocked. Skin 0 of both
    // kinds is open from the start.
    EXPECT_EQ(platform::ToJsonText(Skins().SkinLock()), R"({"Bubble":[0,1,1,1,1],"Bg":[0,1,1,1,1]})");
    EXPECT_TRUE(Skins().UnlockSkin("Bubble", 2));
    // Unlocking one bubble skin writes the lock of both kinds, so the saved text is complete even
    // when nothing had been saved before.
    EXPECT_EQ(ProfileMgr::GetString("CurUnlockSkin", ""), R"({"Bubble":[0,1,0,1,1],"Bg":[0,1,1,1,1]})");
    // Covers an unknown kind, an id one past the last (the five entries are 0 to 4) and a negative
    // id. None of them may alter the saved text, which is compared again afterwards.
    for (auto [kind, id] : {std::pair<const char*, int>{"Hat", 1}, {"Bg", 5}, {"Bubble", -1}}) {
        EXPECT_FALSE(Skins().UnlockSkin(kind, id)) << kind << " " << id;
    }
    EXPECT_EQ(ProfileMgr::GetString("CurUnlockSkin", ""), R"({"Bubble":[0,1,0,1,1],"Bg":[0,1,1,1,1]})");
}

TEST_F(SkinTest, UnparsableLockTextReadsAsTheDefault) {
    ProfileMgr::SaveString("CurUnlockSkin", "{not json");
    EXPECT_EQ(platform::ToJsonText(Skins().SkinLock()), R"({"Bubble":[0,1,1,1,1],"Bg":[0,1,1,1,1]})");
}

TEST_F(SkinTest, OnlyABackgroundChangeTellsTheBackgrounds) {
    Receiver receiver;
    receiver.Listen(MsgName::CHANGE_SKINS);
    // The bubble change is stored but sends no message; CHANGE_SKINS is for backgrounds. The
    // unknown kind further down must not raise the count either.
    Skins().ChangeSkin("Bubble", 2);
    EXPECT_EQ(receiver.count, 0);
    EXPECT_EQ(DataManager::CurSkinBubbleId(), 2);
    Skins().ChangeSkin("Bg", 3);
    EXPECT_EQ(receiver.count, 1);
    EXPECT_EQ(DataManager::CurSkinBgId(), 3);
    Skins().ChangeSkin("Hat", 1);
    EXPECT_EQ(receiver.count, 1);
}

TEST_F(SkinTest, SpritesComeFromTheirSkinAtlasBundleFirst) {
    DataManager::SetCurSkinBgId(3);
    // An id of -1 asks for the skin being worn, here 3, which is why the sprite is 3_bj-game.
    const platform::SpritePtr bg = Skins().GetBgSprite(-1);
    ASSERT_TRUE(bg);
    EXPECT_EQ(bg->name(), "3_bj-game");
    // The bundle's atlases are named as they are asked for, the fallback's by their resource path.
    EXPECT_EQ(Skins().CurSkinBgAtlas->name(), "skin_3");
    EXPECT_TRUE(Skins().GetSmallSprite("4"));
    EXPECT_TRUE(Skins().GetCenterObj("skin_2_bubble"));
    EXPECT_FALSE(Skins().GetBubbleSprite("2", "nope"));
    EXPECT_EQ(SkinResources::Ins().GetSkinAtlas("skin_3")->Get()->name(), "Skin/skin_3");
}

TEST_F(SkinTest, WithoutTheSkinBundleTheBuiltInSetsServe) {
    // The process id in the name keeps test runs going on at the same time from deleting each
    // other's folder.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("skin-fallback-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "StreamingAssets" / "AssetBundles" / "Local");
    // The new root has an empty bundle folder but links to the real resources, so only the
    // built-in sets can answer. The real path is read here, before the root is switched.
    std::filesystem::create_directory_symlink(platform::ResourcesPath(), root / "Resources");
    platform::SetAssetsRoot(root);
    // Results are only collected while the root is switched and are checked after it is restored.
    // A failing ASSERT_TRUE leaves the test at once and would otherwise keep the temporary root
    // for the tests that follow.
    const platform::SpritePtr bg = Skins().GetBgSprite(2);
    const std::string atlas = Skins().CurSkinBgAtlas ? Skins().CurSkinBgAtlas->name() : "";
    const bool preview = static_cast<bool>(Skins().GetCenterObj("skin_2_bubble"));
    platform::SetAssetsRoot({});
    // remove_all deletes the link itself and does not follow it, so the real resources stay
    // untouched.
    std::filesystem::remove_all(root);
    ASSERT_TRUE(bg);
    EXPECT_EQ(bg->name(), "2_bj-game");
    EXPECT_EQ(atlas, "Skin/skin_2");
    EXPECT_TRUE(preview);
}

TEST_F(SkinTest, TheBoardAsksTheColourBlindSetOrTheRemoteBallSkin) {
    // The vibrate state is the switch that selects the colour-blind set: while it is on, bubble 2
    // uses sm_2. With it off, the remote BallSkin value 1 gives 1_2.
    ProfileMgr::SetVibrateState(true);
    ASSERT_TRUE(BubbleSetting::Ins().GetBubbleSprite(2, false));
    EXPECT_EQ(BubbleSetting::Ins().GetBubbleSprite(2, false)->name(), "sm_2");
    ProfileMgr::SetVibrateState(false);
    CommConfigBean config = DataManager::CommConfig();
    config.BallSkin = 1;
    DataManager::SetCommConfig(config);
    EXPECT_EQ(BubbleSetting::Ins().GetBubbleSprite(2, false)->name(), "1_2");
    // The emoji cover follows the worn bubble skin, 4, although BallSkin is still 1. Argument 1
    // maps to index 0 in the sprite name.
    DataManager::SetCurSkinBubbleId(4);
    EXPECT_EQ(BubbleSetting::Ins().GetBubbleEmojiCovers(1)->name(), "4_0-emoji");
}

TEST_F(SkinTest, TheDebugOptionsChangeUnlockAndLockSkinsAndShowABubbleSkinsUnlock) {
    DebugOptions& options = DebugOptions::Current();
    options.IndexBg = 4;
    options.ChangeBg();
    EXPECT_EQ(DataManager::CurSkinBgId(), 4);
    options.IndexBubble = 3;
    options.ChangeBubble();
    EXPECT_EQ(DataManager::CurSkinBubbleId(), 3);
    options.UnlockBubble();
    options.UnlockBg();
    EXPECT_EQ(ProfileMgr::GetString("CurUnlockSkin", ""), R"({"Bubble":[0,0,0,0,0],"Bg":[0,0,0,0,0]})");
    // Removes the whole saved key, so the background locks go back to their defaults together with
    // the bubble ones.
    options.LockBubble();
    EXPECT_FALSE(ProfileMgr::HasKey("CurUnlockSkin"));
    options.OpenGetBubbleReward();
    auto* dialog = dynamic_cast<DialogUnlockSkin*>(DialogMgr::Instance().current());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->Text_SkinName->text(), "Planets");
}

TEST(PagerRulesTest, DotsMoveOnePageAndDragsFollowSpeedAndOffset) {
    // The first argument is the current page and the second the dot. Tapping the dot of the
    // current page gives no target, and neither does a current page of -1.
    EXPECT_EQ(PagerRules::DotTarget(1, 0, 2), 0);
    EXPECT_EQ(PagerRules::DotTarget(1, 1, 2), std::nullopt);
    EXPECT_EQ(PagerRules::DotTarget(0, 1, 2), 1);
    EXPECT_EQ(PagerRules::DotTarget(-1, 1, 2), std::nullopt);
    struct Case {
        float velocity, cornerX;
        int expected;
    };
    // All cases start on page 1. At speed 30 even an offset of 200 doesn't turn the page. At 300
    // the page turns when speed and offset point the same way, stays when they oppose each other,
    // and follows the speed alone when the offset is 0.
    for (const Case& c : {Case{30, 200, 1}, Case{-30, -200, 1}, Case{300, 10, 0}, Case{-300, 10, 1},
                          Case{300, -10, 1}, Case{-300, -10, 2}, Case{300, 0, 0}, Case{-300, 0, 2}}) {
        EXPECT_EQ(PagerRules::EndDragTarget(c.velocity, 1, c.cornerX), c.expected)
            << c.velocity << " " << c.cornerX;
    }
}

TEST_F(SkinTest, ACoinSkinOpensTheShopWhenShortAndIsBoughtAndWornOtherwise) {
    DataManager::SetGold(400, false);
    // The skin costs 500, as the later drop from 600 to 100 shows. With 400 the shop opens
    // instead, and neither the gold nor the lock may change.
    BubblePage(1).OnUnlockSkin();
    EXPECT_TRUE(IsOpen("DialogShop"));
    EXPECT_EQ(DataManager::GetGold(), 400);
    EXPECT_TRUE(Skins().SkinLock().IsLocked("Bubble", 1));

    DataManager::SetGold(600, false);
    // A successful purchase does everything in one call: it takes the gold, opens the lock, puts
    // the skin on and shows the unlock dialog.
    BubblePage(1).OnUnlockSkin();
    EXPECT_EQ(DataManager::GetGold(), 100);
    EXPECT_FALSE(Skins().SkinLock().IsLocked("Bubble", 1));
    EXPECT_EQ(DataManager::CurSkinBubbleId(), 1);
    EXPECT_TRUE(IsOpen("DialogUnlockSkin"));
}

TEST_F(SkinTest, ALevelSkinAboveTheLevelOpensTheTipWithTheLevelsLeft) {
    // Bubble skin 2 opens at level 30, so level 25 leaves 30 - 25 = 5 in the tip's text. The skin
    // has to stay locked.
    SetLevel(25);
    BubblePage(2).OnUnlockSkin();
    ASSERT_TRUE(IsOpen("DialogSkinLevelTip"));
    fresh.engine.StepSeconds(0.5);
    const auto* info = fresh.engine.scene().Find("Text_Info");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->GetComponent<LocalizationText>()->text(), "Levels left to unlock this skin: 5");
    EXPECT_TRUE(Skins().SkinLock().IsLocked("Bubble", 2));
}

TEST_F(SkinTest, TheRedPointShowsAsSoonAsOneLockedSkinIsAffordable) {
    Receiver receiver;
    receiver.Listen(MsgName::SHOW_TAB_REDPOINT);
    PanelSkin* panel = ComponentEx::GetOrAddComponent<PanelSkin>(fresh.engine.scene().Find("Canvas"));
    DataManager::SetGold(0, false);
    SetLevel(1);
    // The message is sent even when nothing is affordable, with false as its second argument, so
    // that a red point already shown can be cleared. The first argument, 2, identifies the tab.
    panel->GetSkinCanUnlock();
    EXPECT_FALSE(std::any_cast<bool>(receiver.last.at(1)));
    DataManager::SetGold(1500, false);  // the first background skin's price
    panel->GetSkinCanUnlock();
    EXPECT_EQ(std::any_cast<int>(receiver.last.at(0)), 2);
    EXPECT_TRUE(std::any_cast<bool>(receiver.last.at(1)));
}

TEST_F(SkinTest, TheGuidesHandRunsTheCloseActionBeforeTheTapAction) {
    std::vector<std::string> order;
    platform::SceneObject* target = fresh.engine.scene().Find("Canvas");
    // The callbacks are wrapped in std::function explicitly, because dialog arguments are held as
    // std::any and can be read back only by their exact type; a bare lambda would have a type of
    // its own.
    DialogMgr::Instance().ShowDialog(DialogName::DialogSkinGuide,
                                     {target, 2, std::function<void()>([&] { order.push_back("close"); }),
                                      std::function<void()>([&] { order.push_back("tap"); }), 1266});
    fresh.engine.StepSeconds(0.5);
    ASSERT_TRUE(script->ClickButton("Btn_Hand"));
    fresh.engine.StepSeconds(0.2);
    EXPECT_EQ(order, (std::vector<std::string>{"close", "tap"}));
}

TEST_F(SkinTest, TheUnlockPreviewSortsAboveTheDialogAndTakesNoTouches) {
    const auto preview = Skins().GetCenterObj("skin_1_bubble");
    ASSERT_TRUE(preview);
    auto* dialog = dynamic_cast<DialogUnlockSkin*>(
        DialogMgr::Instance().ShowDialog(DialogName::DialogUnlockSkin, {std::string("Candy"), preview}));
    ASSERT_TRUE(dialog);
    fresh.engine.StepSeconds(1);
    ASSERT_TRUE(dialog->mEffectObj);
    const int order = dialog->GetComponent<platform::Canvas>()->sortingOrder();
    for (auto* renderer : dialog->mEffectObj->GetComponentsInChildren<platform::SpriteRenderer>(true)) {
        // The margin comes to 10 above the dialog's canvas: a dialog at order 100 needs every
        // renderer of the preview at 110 or more, or the dialog would cover it.
        EXPECT_GE(renderer->sortingOrder(), order - 50 + 60);
    }
    for (auto* image : dialog->mEffectObj->GetComponentsInChildren<platform::Image>(true)) {
        EXPECT_FALSE(image->raycastTarget());
    }
}

TEST_F(SkinTest, AnArabicSkinNameIsShapedAndReadsRightToLeft) {
    const std::u16string jewels = u"\u0627\u0644\u062C\u0648\u0627\u0647\u0631";
    auto* dialog = dynamic_cast<DialogUnlockSkin*>(DialogMgr::Instance().ShowDialog(
        DialogName::DialogUnlockSkin,
        {platform::Utf16ToUtf8(jewels), Skins().GetCenterObj("skin_2_bubble")}));
    ASSERT_TRUE(dialog);
    const std::u16string shaped = ArabicTextTool::Convert(jewels);
    // Shaping leaves the letters in reading order, and the label draws from left to right, so the
    // expected text is the shaped one reversed. Reversing by UTF-16 unit works here because each
    // letter is a single unit.
    const std::u16string reversed(shaped.rbegin(), shaped.rend());
    EXPECT_EQ(dialog->Text_SkinName->text(), platform::Utf16ToUtf8(reversed));
}

TEST_F(SkinTest, TheCoinListShowsWhatIsStillMissing) {
    struct Case {
        int gold;
        const char* text;
    };
    // The price is 800 throughout. 500 gold leaves 300 missing and 900 is enough, but exactly 800
    // still gives the "needed" text with 0: the other text requires more gold than the price.
    for (const Case& c : {Case{500, "Coins still needed: 300"}, Case{900, "You have enough coins!"},
                          Case{800, "Coins still needed: 0"}}) {
        // Gold is set before the dialog is shown, and the text is read right after ShowDialog
        // without an engine step, so it must be filled in during that call.
        DataManager::SetGold(c.gold, false);
        auto* dialog = dynamic_cast<DialogSkinBuyCoin*>(
            DialogMgr::Instance().ShowDialog("DialogSkinBuyCoin", {true, 800}));
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->Text_Des->text(), c.text) << c.gold;
    }
}

}  // namespace
