/*
 * Two groups of tests check the shop. The first calls the listing and paging rules directly, with
 * a small hand-built product table and a callback that plays the store, so no dialog or engine is
 * needed. The second opens the real shop dialog over the shipped table: the fixture installs the
 * services, optionally starts the store with some packs already owned, and steps the engine so
 * that answers and animations can finish. Purchases are then simulated by firing the purchase
 * success event, and results are read from scene objects found by name under the dialog's skin.
 * Level, gold and owned packs must be set before the dialog opens when a test depends on its first
 * state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/backend/CommHttpManager.h"
#include "data/player/DataManager.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/ServiceSlot.h"
#include "framework/core/StringAddUnit.h"
#include "framework/text/LanguageManager.h"
#include "platform/android/AndroidDevice.h"
#include "platform/json/Json.h"
#include "platform/loop/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/sdk/SdkScript.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/Text.h"
#include "shell/GameStartup.h"
#include "shell/ShopServices.h"
#include "shell/ThirdPluginManager.h"
#include "shop/DialogShop.h"
#include "shop/IAPManager.h"
#include "shop/PagerRules.h"
#include "shop/PanelShop.h"
#include "shop/ShopBoxMgr.h"
#include "shop/ShopCoinItem.h"
#include "shop/ShopCoinMgr.h"
#include "shop/ShopLayer.h"
#include "shop/ShopListing.h"
#include "shop/ShopPackMgr.h"
#include "shop/ShopScreens.h"
#include "tests/framework/DialogFixture.h"

namespace {

using Store = platform::PurchasingService;

// ---- Which products are listed -------------------------------------------------------------------

IAPManager::PurchaseTableData Row(int id, int productType, const char* rewardType) {
    // Only the fields that the listing rules are tested on are filled; the rest keep their
    // defaults. FromRow wraps the config, so a row can be read both by its ID and through its
    // Config.
    PurchasesConfig config;
    config.Id = id;
    config.ProductType = productType;
    config.RewardType = rewardType;
    config.AndroidProductID = "p" + std::to_string(id);
    return IAPManager::PurchaseTableData::FromRow(config);
}

// Gold 1-6 and their follow-ups 7-12, gold non-consumable 13, a gold subscription 14, then packs:
// 15 consumable, 16 and 17 non-consumable.
std::vector<IAPManager::PurchaseTableData> Table() {
    // Rows are added in id order without gaps, so row id sits at index id - 1. Later tests count
    // on this: rows[5] is row 6, and cutting the table to 14 entries removes exactly the three
    // pack rows.
    std::vector<IAPManager::PurchaseTableData> rows;
    for (int id = 1; id <= 12; ++id) rows.push_back(Row(id, 0, "Gold"));
    rows.push_back(Row(13, 1, "Gold"));
    rows.push_back(Row(14, 2, "Gold"));
    rows.push_back(Row(15, 0, "Pack"));
    rows.push_back(Row(16, 1, "Pack"));
    rows.push_back(Row(17, 1, "Pack"));
    return rows;
}

// Keeps the order of the offers, so comparing the result checks the display order as well as the
// members.
std::vector<int> Ids(const std::vector<ShopOffer>& offers) {
    std::vector<int> ids;
    for (const ShopOffer& offer : offers) ids.push_back(offer.row.ID);
    return ids;
}

TEST(ShopListingTest, ReceiptsDecideWhatIsListed) {
    struct Case {
        const char* what;
        // Both lists hold table ids: receipts are the rows the store reports as bought, missing
        // the rows for which it has no product at all.
        std::vector<int> receipts, missing;
        std::vector<int> gold, packs;
        bool noPacksLeft;
    };
    const std::vector<int> firstOffers{1, 2, 3, 4, 5, 6};
    // Rows 14 and 15 appear in none of the expected lists, since a gold subscription and a
    // consumable pack are not offered. A follow-up's id is its first offer's id plus 6, so a
    // receipt for 2 brings in 8, while a receipt for 8 adds nothing.
    const Case cases[] = {
        {"nothing bought", {}, {}, {1, 2, 3, 4, 5, 6, 13}, {16, 17}, false},
        {"row 2 bought: its follow-up 8 joins", {2}, {}, {1, 2, 3, 4, 5, 6, 8, 13}, {16, 17}, false},
        {"a follow-up's own receipt lists nothing more", {8}, {}, {1, 2, 3, 4, 5, 6, 13}, {16, 17}, false},
        {"an owned gold non-consumable goes", {13}, {}, firstOffers, {16, 17}, false},
        {"an owned pack goes", {16}, {}, {1, 2, 3, 4, 5, 6, 13}, {17}, false},
        {"every pack owned", {16, 17}, {}, {1, 2, 3, 4, 5, 6, 13}, {}, true},
        {"a row without a store product", {}, {3, 17}, {1, 2, 4, 5, 6, 13}, {16}, false},
    };
    for (const Case& c : cases) {
        // Plays the store's lookup. An empty optional means the store doesn't know the product,
        // which drops the row from the listing; that differs from a known product without a
        // receipt, which stays.
        const auto productOf = [&c](int id) -> std::optional<Store::Product> {
            if (std::ranges::find(c.missing, id) != c.missing.end()) return std::nullopt;
            Store::Product product;
            product.hasReceipt = std::ranges::find(c.receipts, id) != c.receipts.end();
            return product;
        };
        const ShopListing listing = ShopListing::Collect(Table(), productOf);
        EXPECT_EQ(Ids(listing.gold), c.gold) << c.what;
        EXPECT_EQ(Ids(listing.packs), c.packs) << c.what;
        // The flag needs the packs to be used up by receipts. With 16 and 17 both owned it is
        // true; with 17 merely missing from the store, 16 is still on offer and it stays false.
        EXPECT_EQ(listing.noPacksLeft, c.noPacksLeft) << c.what;
    }
}

TEST(ShopListingTest, APackSectionIsEmptiedOnlyByPackRows) {
    const auto none = [](int) { return std::optional<Store::Product>(Store::Product{}); };
    std::vector<IAPManager::PurchaseTableData> goldOnly = Table();
    // Leaves rows 1 to 14, so the table has no pack row. An empty pack list alone must not raise
    // noPacksLeft, otherwise the section would be hidden although nothing was bought.
    goldOnly.resize(14);
    EXPECT_FALSE(ShopListing::Collect(goldOnly, none).noPacksLeft) << "no pack row: the section stays";
    // A consumable pack row ahead of the listed ones must not hide them.
    const ShopListing listing = ShopListing::Collect(Table(), none);
    EXPECT_EQ(Ids(listing.packs), (std::vector<int>{16, 17}));
    EXPECT_FALSE(listing.noPacksLeft);
}

TEST(ShopListingTest, OfflineTheShopOffersRowSixAndTheNonConsumablesAtTablePrices) {
    std::vector<PurchasesConfig> rows;
    // The offline path takes plain config rows and no product lookup, because there is no store to
    // ask.
    for (const auto& row : Table()) rows.push_back(row.Config);
    rows[5].Price = 49.99f;
    std::vector<int> ids;
    for (const PurchasesConfig* row : ShopListing::OfflineGold(rows)) ids.push_back(row->Id);
    // Of the six first offers only row 6 remains, joined by the gold non-consumable 13. The
    // follow-ups, the subscription 14 and the packs are left out.
    EXPECT_EQ(ids, (std::vector<int>{6, 13}));
    // The price text is the short decimal form: 49.99f must not show its binary rounding error,
    // and a whole price such as 5 gets no padded decimals.
    EXPECT_EQ(ShopListing::TablePrice(49.99f), "49.99");
    EXPECT_EQ(ShopListing::TablePrice(0.99f), "0.99");
    EXPECT_EQ(ShopListing::TablePrice(5), "5");
}

TEST(PagerRulesTest, TheShopsDragCasesFromPageTwo) {
    // The arguments are the drag speed, the current page and the offset of the page's corner. A
    // speed of -80 turns from page 2 to 3, while -30 with the same offset falls short of the
    // needed speed and stays on 2.
    EXPECT_EQ(PagerRules::EndDragTarget(-80, 2, -30), 3);
    EXPECT_EQ(PagerRules::EndDragTarget(-30, 2, -30), 2);
    EXPECT_EQ(PagerRules::EndDragTarget(80, 2, 30), 1);
}

// ---- The dialog over the real purchase layer and store stand-in ------------------------------------

// The shipped product table: gold 1-6 with follow-ups 7-11, consumable packs 12-20 and the
// non-consumable packs 21-23, which are the pager's pages.
class ShopScreensTest : public ::testing::Test, protected DialogTestBase {
  protected:
    static constexpr int kPacks[] = {21, 22, 23};

    ShopScreensTest() {
        GameStartup::InstallServices();
        ShopLayer::Install();
        ShopScreens::Register();
        // Records the ids passed to PackBought so that a test can count the calls. The lambda
        // captures this fixture, so it must not stay installed after the fixture is gone; the
        // destructor replaces the services for that reason.
        ServiceSlot<ShopServices>::Members().PackBought = [this](int id) { packsBought.push_back(id); };
        // A level past the tutorial, so the chest section is shown by default. The test that needs
        // it hidden lowers the level before it opens the shop.
        SetLevel(30);
    }
    ~ShopScreensTest() override {
        ShopServices::Set({});
        // The script is global state: without the reset, the owned packs reported in one test
        // would still be reported in the next.
        platform::SdkScript::Set(platform::Json::object());
    }

    // Reads the whole user record, changes the level and saves it back, so the other fields
    // survive.
    static void SetLevel(int level) {
        UserNetInfo info = CommHttpManager::GetUserInfo();
        info.CurrentLevel = level;
        CommHttpManager::SaveUserInfo(info, false);
    }
    // Starts the store (with the packs already owned), lets it answer, then opens the shop.
    DialogShop* Open(bool store = true, std::vector<int> ownedPacks = {}) {
        // With store false, InitIAP is not called and the shop opens in its offline form. Ids in
        // ownedPacks must exist in the shipped table, because the looked-up row is dereferenced.
        if (store) {
            platform::Json reports = platform::Json::array();
            for (int id : ownedPacks) {
                reports.push_back({{"product", PurchasesConfig::Get(id)->AndroidProductID},
                                   {"transaction", "owned-" + std::to_string(id)}});
            }
            // The reports have to be in place before InitIAP starts the store. The half second of
            // engine time afterwards gives the store room to answer before the dialog builds its
            // lists.
            platform::SdkScript::Set({{"store", {{"report", reports}}}});
            platform::SceneObject::Create("Main")->AddComponent<ThirdPluginManager>()->InitIAP();
            fresh.engine.StepSeconds(0.5);
        }
        // Drops anything recorded while the store started, so the list holds just what happens
        // once the shop is being opened.
        packsBought.clear();
        auto* dialog =
            dynamic_cast<DialogShop*>(DialogMgr::Instance().ShowDialog(DialogName::DialogShop, {}));
        fresh.engine.StepSeconds(0.5);
        return dialog;
    }
    // Searches under the dialog's skin instead of the whole scene, so an object of the same name
    // elsewhere can't be picked up. Gives null when the dialog, its skin or the name is not found.
    platform::SceneObject* Find(std::string_view name) const {
        auto* dialog = platform::Engine::Current().scene().FindObjectOfType<DialogShop>();
        return dialog && dialog->skin() ? dialog->skin()->FindInDescendants(name) : nullptr;
    }
    template <class T>
    T* Page(std::string_view section) const {
        platform::SceneObject* object = Find(section);
        return object ? object->GetComponent<T>() : nullptr;
    }
    // Reads the object's own active flag, not that of its parents. A section that can't be found
    // also counts as not shown.
    bool SectionShown(std::string_view name) const {
        platform::SceneObject* object = Find(name);
        return object && object->activeSelf();
    }
    // The gold items shown, by table id, in order.
    std::vector<int> CoinIds() const {
        std::vector<int> ids;
        platform::SceneObject* content = Find("trs_CoinContent");
        if (!content) return ids;
        for (platform::SceneObject* child : content->children()) {
            if (!child->activeSelf()) continue;
            if (const auto* item = child->GetComponent<ShopCoinItem>())
                ids.push_back(item->purchaseConfig.ID);
        }
        return ids;
    }
    // The index counts all children of the content, inactive ones included, whereas CoinIds skips
    // the inactive. After a purchase has hidden an item, the two no longer line up.
    std::string CoinPrice(int index) const {
        platform::SceneObject* content = Find("trs_CoinContent");
        const auto* item = content ? content->GetChild(index)->GetComponent<ShopCoinItem>() : nullptr;
        return item && item->Text_USD ? item->Text_USD->text() : "";
    }
    // Fires the success event directly, without a store transaction, so what follows is the game's
    // own handling of a delivered product.
    static void Delivered(int tableId) { IAPManager::Instance().IAPPaySuccessEvent.Invoke(tableId); }
    platform::RecyclingList* Pager() const {
        platform::SceneObject* view = Find("PackView");
        return view ? view->GetComponent<platform::RecyclingList>() : nullptr;
    }
    int ShownDots() const {
        int shown = 0;
        if (platform::SceneObject* dots = Find("mBottom")) {
            for (platform::SceneObject* dot : dots->children()) shown += dot->activeSelf() ? 1 : 0;
        }
        return shown;
    }
    std::string Text(std::string_view name) const {
        platform::SceneObject* object = Find(name);
        const auto* text = object ? object->GetComponent<platform::Text>() : nullptr;
        return text ? text->text() : "";
    }

    platform::AndroidDevice device{{.dataFolder = {}, .linkOpener = "true"}};
    std::vector<int> packsBought;
};

TEST_F(ShopScreensTest, GoldFirstOffersAreReplacedByTheirFollowUpsAndTheGoldRisesOnce) {
    ASSERT_TRUE(Open());
    EXPECT_EQ(CoinIds(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(CoinPrice(0), "$0.99") << "the store's price text";

    // Taken before the delivery so that the reward is checked as a difference; granting it twice
    // would fail the comparison.
    const int gold = DataManager::GetGold();
    Delivered(2);
    fresh.engine.Step();
    // In the open dialog row 2 disappears and its follow-up 2 + 6 = 8 joins at the end.
    // ShopListing::Collect, given a receipt for 2, lists both rows instead.
    EXPECT_EQ(CoinIds(), (std::vector<int>{1, 3, 4, 5, 6, 8}));
    EXPECT_EQ(DataManager::GetGold(), gold + PurchasesConfig::Get(2)->Reward);

    // In the shipped table 6 + 6 = 12 is already a consumable pack, so there is nothing to replace
    // row 6 with. It must stay on sale and not vanish after being bought.
    Delivered(6);
    fresh.engine.Step();
    EXPECT_EQ(CoinIds(), (std::vector<int>{1, 3, 4, 5, 6, 8})) << "row 6 has no follow-up";
    Delivered(8);
    fresh.engine.Step();
    EXPECT_EQ(CoinIds(), (std::vector<int>{1, 3, 4, 5, 6, 8})) << "nor has a follow-up";
}

TEST_F(ShopScreensTest, WithoutTheStoreTheShopOffersRowSixAtItsTablePriceAndToastsOnATap) {
    ASSERT_TRUE(Open(false));
    EXPECT_EQ(CoinIds(), (std::vector<int>{6}));
    EXPECT_EQ(CoinPrice(0), "49.99");
    EXPECT_TRUE(SectionShown("Section_Pack")) << "no pack row was looked at";
    ASSERT_NE(Pager(), nullptr);
    // The pager exists but has no pages, and the section is still visible: only owned packs hide
    // it, not a store that never answered.
    EXPECT_EQ(Pager()->itemCount(), 0);

    // Calls the item's click handler directly. Offline the tap has to end in a toast, without
    // leaving the waiting dialog open over the shop.
    Find("trs_CoinContent")->GetChild(0)->GetComponent<ShopCoinItem>()->OnClick();
    ASSERT_FALSE(device.toasts().shown().empty());
    EXPECT_EQ(device.toasts().shown().back().text, LanguageManager::GetStr(1078));
    EXPECT_FALSE(DialogMgr::Instance().isShowDialog(DialogName::DialogBuyWait));
}

TEST_F(ShopScreensTest, AnOwnedPackIsNotPaged) {
    ASSERT_TRUE(Open(true, {21}));
    ASSERT_NE(Pager(), nullptr);
    EXPECT_EQ(Pager()->itemCount(), 2);
    EXPECT_EQ(ShownDots(), 2);
    EXPECT_TRUE(SectionShown("Section_Pack"));
}

TEST_F(ShopScreensTest, WithEveryPackOwnedThePackSectionIsHidden) {
    ASSERT_TRUE(Open(true, {21, 22, 23}));
    EXPECT_FALSE(SectionShown("Section_Pack"));
    EXPECT_TRUE(SectionShown("Section_Box"));
}

TEST_F(ShopScreensTest, BuyingTheOnlyPackTakesItsPageDotAndSectionAndGrantsItOnce) {
    // Packs 21 and 22 are owned, which leaves 23 as the single page, so its purchase is the one
    // that empties the section.
    ASSERT_TRUE(Open(true, {21, 22}));
    ASSERT_EQ(Pager()->itemCount(), 1);
    const int bombs = DataManager::GetBomb();
    Delivered(23);
    fresh.engine.Step();
    EXPECT_EQ(Pager()->itemCount(), 0);
    // itemCount is the length of the list and shownItemCount the pages on display; both must drop,
    // or a bought page would stay visible.
    EXPECT_EQ(Pager()->shownItemCount(), 0);
    EXPECT_EQ(ShownDots(), 0);
    EXPECT_FALSE(SectionShown("Section_Pack"));
    EXPECT_EQ(packsBought, (std::vector<int>{23})) << "the limited-time record once";
    EXPECT_EQ(DataManager::GetBomb(), bombs + 15) << "the pack's items once";
}

TEST_F(ShopScreensTest, ThePagerFollowsDragsDotsAndArrowsOnePageAtATime) {
    ASSERT_TRUE(Open());
    platform::RecyclingList* list = Pager();
    auto* packs = Page<ShopPackMgr>("Section_Pack");
    ASSERT_TRUE(list && packs);
    ASSERT_EQ(list->itemCount(), 3);
    // Each call starts again from page 1 without animation, so the cases don't depend on each
    // other. It shifts the content, ends the drag with the given horizontal speed, then waits a
    // second for the snap to settle.
    const auto dragFromPageOne = [&](double moved, float velocity) {
        list->SnapTo(1, false);
        list->SetScrollPosition(list->scrollPosition() + moved);
        packs->OnEndDrag({velocity, 0});
        fresh.engine.StepSeconds(1);
        return list->CurSnapNearestItemIndex();
    };
    // The page's corner 30 to the left of its place is the content moved 30 forward.
    EXPECT_EQ(dragFromPageOne(30, -80), 2);
    EXPECT_EQ(dragFromPageOne(30, -30), 1);
    EXPECT_EQ(dragFromPageOne(-30, 80), 0);

    list->SnapTo(0, false);
    // Dot 2 is two pages away from page 0, yet the pager moves only to page 1. The big dot must
    // follow to page 1 as well.
    packs->OnDotClicked(2);
    fresh.engine.StepSeconds(1);
    EXPECT_EQ(list->CurSnapNearestItemIndex(), 1) << "one page toward the dot";
    ASSERT_EQ(packs->mDotElemList.size(), 3u);
    EXPECT_TRUE(packs->mDotElemList[1].mDotBig->activeSelf());
    EXPECT_FALSE(packs->mDotElemList[0].mDotBig->activeSelf());

    packs->OnLeftAndRightClick(+1);
    fresh.engine.StepSeconds(1);
    EXPECT_EQ(list->CurSnapNearestItemIndex(), 2);
}

TEST_F(ShopScreensTest, BeforeTheTutorialLevelsArePassedTheChestSectionIsHidden) {
    SetLevel(5);
    ASSERT_TRUE(Open());
    EXPECT_FALSE(SectionShown("Section_Box"));
    EXPECT_TRUE(SectionShown("Section_Pack"));
    EXPECT_TRUE(SectionShown("Section_Coin"));
}

TEST_F(ShopScreensTest, TheGoldTextIsAbbreviatedAndFollowsEveryChange) {
    DataManager::SetGold(12500, false);
    ASSERT_TRUE(Open(false));
    EXPECT_EQ(Text("Text_Gold"), StringAddUnit::AddUnit(12500));
    EXPECT_NE(Text("Text_Gold"), "12500");
    // The label is read straight after the call with no engine step between, so the change has to
    // reach it within SetGold. 300 is small enough to be shown without a unit.
    DataManager::SetGold(300, true);
    EXPECT_EQ(Text("Text_Gold"), "300");
}

TEST_F(ShopScreensTest, TheLuckyBoxIsFreeAndTheGoldChestsCostGold) {
    DataManager::SetGold(1000, false);
    ASSERT_TRUE(Open(false));
    EXPECT_TRUE(Find("Text_FreeState")->activeSelf());
    EXPECT_EQ(Text("Text_FreeState"), LanguageManager::GetStr(1282));
    EXPECT_TRUE(Find("Image_RedPoint")->activeSelf());

    EXPECT_EQ(Text("mText_Usd2"), "500");
    // The chest costs 500, so 1000 gold must leave exactly 500 once the click has been handled.
    // The shop was opened without the store, which gold chests don't need.
    ASSERT_TRUE(script->ClickButton("Btn_Mystery"));
    fresh.engine.StepSeconds(0.5);
    EXPECT_EQ(DataManager::GetGold(), 500);
}

TEST_F(ShopScreensTest, TheLuckyBoxClaimCompletesWhenItsRewardDialogClosesThenCountsDown) {
    ASSERT_TRUE(Open(false));
    ASSERT_TRUE(script->ClickButton("Btn_Daily"));
    fresh.engine.StepSeconds(2);
    ASSERT_TRUE(DialogMgr::Instance().isShowDialog(DialogName::DialogShopReward));
    // Closing the reward dialog is what completes the claim. Only after that do the free label and
    // red point go and the countdown take their place.
    DialogMgr::Instance().EscapeEvent();
    fresh.engine.StepSeconds(1.2);
    EXPECT_FALSE(DialogMgr::Instance().isShowDialog(DialogName::DialogShopReward));
    EXPECT_FALSE(Find("Text_FreeState")->activeSelf());
    EXPECT_TRUE(Find("mText_Usd1")->activeSelf());
    EXPECT_TRUE(Find("Image_Confirm")->activeSelf());
    EXPECT_FALSE(Find("Image_RedPoint")->activeSelf());
    const std::string counting = Text("mText_Usd1");
    // Fixes the width of the countdown text without tying the test to an exact time of day. Two
    // more seconds must then change the text.
    EXPECT_EQ(counting.size(), 8u) << counting;
    fresh.engine.StepSeconds(2);
    EXPECT_NE(Text("mText_Usd1"), counting) << "it counts down";
}

TEST_F(ShopScreensTest, EveryRegistrationIsCancelledWhenItsComponentGoes) {
    ASSERT_TRUE(Open());
    // One component at a time, counted before any send or cancel of the name could drop a handler
    // of a receiver that is gone.
    struct Case {
        platform::Component* component;
        std::vector<std::string_view> names;
    };
    // All component pointers are fetched before the first one is destroyed, because the lookups go
    // through the dialog that the last case takes away.
    const Case cases[] = {
        {Page<ShopCoinMgr>("Section_Coin"), {MsgName::MSG_IAP_PAY_SUCCESS_REFRESHUI}},
        {Page<ShopPackMgr>("Section_Pack"), {MsgName::MSG_IAP_PAY_SUCCESS_REFRESHUI}},
        {Page<ShopBoxMgr>("Section_Box"),
         {MsgName::MSG_SHOP_REFRESH_UI, MsgName::MSG_REWARD, MsgName::MSG_SHOP_RV_REWARD__SUCCESS}},
        {Page<PanelShop>("PanelShop"), {MsgName::MSG_IAP_PAY_SUCESS, MsgName::REMOVE_SHOP_ITEM}},
        {platform::Engine::Current().scene().FindObjectOfType<DialogShop>(),
         {MsgName::MSG_CHANGE_GOLD, MsgName::MSG_MORE_GAMES_VIEW_RED_SHOW}},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.component, nullptr);
        std::vector<std::size_t> before;
        // Counted anew for each case, since receivers share names: the coin and the pack section
        // both listen to MSG_IAP_PAY_SUCCESS_REFRESHUI, and the first one's handler is already
        // gone when the second is counted.
        for (std::string_view name : c.names) before.push_back(MsgDispatcher::HandlerCount(name));
        platform::Destroy(c.component);
        // Gives the destruction a step to take effect. Afterwards each name must have lost exactly
        // one handler: none lost means a leftover registration, more means another receiver was
        // cut off.
        fresh.engine.Step();
        for (size_t i = 0; i < c.names.size(); ++i)
            EXPECT_EQ(MsgDispatcher::HandlerCount(c.names[i]) + 1, before[i]) << c.names[i];
    }
}

}  // namespace
