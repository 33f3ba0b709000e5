/*
 * Checks the shop's chest draw, its granting of table rows and the chest that cross-promotion may
 * hand out. The fixture installs the services but leaves ShopManager::Init to the test that needs
 * drawn chests, so the others exercise the static draw and grant on the tables alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "data/player/DataManager.h"
#include "meta/MoreGamesManager.h"
#include "shell/GameStartup.h"
#include "shell/ShopServices.h"
#include "shop/ShopLayer.h"
#include "shop/ShopManager.h"
#include "tests/framework/FreshEngine.h"

namespace {

struct ShopChestTest : ::testing::Test {
    ShopChestTest() {
        GameStartup::InstallServices();
        ShopLayer::Install();
    }
    ~ShopChestTest() override {
        ShopServices::Set({});
        MoreGamesManager::SetServices({});
    }
    // Sums gold, diamonds and props, so that a check holds whichever of them the chest pays.
    static int Wealth() {
        return DataManager::GetGold() + DataManager::GetDiamond() + DataManager::GetAllPropCount();
    }
    FreshEngine fresh;
};

TEST_F(ShopChestTest, TheMediumChestDrawsOnlyRewardsThePlayerHasUnlocked) {
    // A new player has no booster unlocked: only the gold and diamond rows of the table take part.
    std::set<int> drawn;
    // The check is for a subset, so the random draws need not hit each id; std::includes needs
    // sorted ranges, which std::set gives.
    for (int i = 0; i < 200; ++i) drawn.insert(ShopManager::GetRandomMidBoxIdByWeight());
    const std::set<int> unlocked{1, 2, 3, 8};
    EXPECT_TRUE(std::includes(unlocked.begin(), unlocked.end(), drawn.begin(), drawn.end()));
    // An empty or all-zero list falls back to id 1.
    EXPECT_EQ(ShopManager::GetGoodId({}), 1);
    EXPECT_EQ(ShopManager::GetGoodId({0, 0}), 1);
    EXPECT_EQ(ShopManager::GetGoodId({7}), 7);
}

TEST_F(ShopChestTest, GrantPaysTheRowAndSkipsAMissingOne) {
    const int gold = DataManager::GetGold();
    int succeeded = 0;
    ShopManager::ReceiveRward(1, ShopManager::ShopBoxType::Medium, true, [&] { ++succeeded; });
    EXPECT_EQ(DataManager::GetGold(),
              gold + ShopManager::GetBoxConfigNumById(1, ShopManager::ShopBoxType::Medium));
    EXPECT_EQ(succeeded, 1);
    ShopManager::ReceiveRward(999, ShopManager::ShopBoxType::Medium, true, [&] { ++succeeded; });
    EXPECT_EQ(succeeded, 1) << "no row: nothing granted, no success";
    EXPECT_EQ(ShopManager::GetBoxConfigNumById(999, ShopManager::ShopBoxType::Medium), 0);
}

TEST_F(ShopChestTest, CrossPromotionGetsTheMediumChestOnlyOnceDrawn) {
    const auto& grant = MoreGamesManager::CurrentServices().GetMoreGameRaward;
    ASSERT_TRUE(grant);
    const int before = Wealth();
    EXPECT_FALSE(grant()) << "no chest drawn before the shop started";
    EXPECT_EQ(Wealth(), before);

    ShopManager::Init();
    // Copied before the grant, so the amount compared below belongs to the chest handed out.
    const ShopBoxDataItem box = ShopManager::Instance().GetLuckBox2Data();
    EXPECT_EQ(box.Price, ShopManager::luckyBox2Price);
    EXPECT_TRUE(grant());
    EXPECT_EQ(Wealth(), before + box.RewardNum) << "the chest's content, for free";
}

}  // namespace
