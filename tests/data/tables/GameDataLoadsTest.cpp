// Every configuration table of the game and the skin settings load from the shipped files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/core/Log.h"
#include "tests/data/ShippedTables.h"

namespace {

TEST(GameData, EveryTableLoadsWithoutALoggedError) {
    platform::LogCapture log;
    LoadShippedTables();
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();

    EXPECT_FALSE(StrConfig::Datas().empty());
    EXPECT_FALSE(GuideConfig::Datas().empty());
    EXPECT_FALSE(PurchasesConfig::Datas().empty());
    EXPECT_FALSE(TaskConfig::Datas().empty());
    EXPECT_FALSE(LanguageSettingConfig::Datas().empty());
}

TEST(GameData, TheSkinSettingsCarryWhatTheShopAndTheDailyRewardRead) {
    LoadShippedTables();
    const std::shared_ptr<const SkinConfig> skin = ShippedSkinConfig();
    ASSERT_NE(skin, nullptr);
    EXPECT_GT(skin->SkinLevel, 0);
    EXPECT_GT(skin->RvIndex, 0);

    // Coin rolls: ascending cumulative thresholds, each with amounts.
    ASSERT_FALSE(skin->GetCoin.empty());
    int previous = 0;
    for (const GetCoinItem& band : skin->GetCoin) {
        EXPECT_GT(band.Probability, previous);
        previous = band.Probability;
        EXPECT_FALSE(band.Coins.empty());
        for (const int coins : band.Coins) EXPECT_GT(coins, 0);
    }
    ASSERT_TRUE(skin->GetDiamond.has_value());
    EXPECT_GT(skin->GetDiamond->Diamond_get_times, 0);
    EXPECT_GT(skin->GetDiamond->Diamond_get_number, 0);
    EXPECT_GT(skin->GetDiamond->usual_get_number, 0);
    ASSERT_TRUE(skin->BoxCd.has_value());
    ASSERT_FALSE(skin->BoxCd->empty());
    for (const int minutes : *skin->BoxCd) EXPECT_GE(minutes, 0);

    // Four day rewards at least: coins, diamonds or a chest named by its text.
    ASSERT_GE(skin->DailyReward.size(), 4u);
    for (const DailyRewardItem& day : skin->DailyReward) {
        EXPECT_TRUE(day.rewardtype >= 0 && day.rewardtype <= 2) << day.rewardtype;
        if (day.rewardtype == 2) {
            EXPECT_TRUE(HasTextInEveryLanguage(std::atoi(day.rewardId.c_str()))) << day.rewardId;
        } else {
            EXPECT_GT(day.num, 0);
        }
    }
}

}  // namespace
