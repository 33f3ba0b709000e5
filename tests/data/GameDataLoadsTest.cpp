// Every configuration table of the game and the skin settings load from the shipped files.
#include <gtest/gtest.h>

#include <string>

#include "ShippedTables.h"
#include "platform/core/Log.h"

namespace {

TEST(GameData, EveryTableLoadsWithoutALoggedError) {
    platform::LogCapture log;
    LoadShippedTables();
    // The streamed part is evaluated on failure alone, so front() is not called on an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();

    EXPECT_FALSE(StrConfig::Datas().empty());
    EXPECT_FALSE(GuideConfig::Datas().empty());
    EXPECT_FALSE(PurchasesConfig::Datas().empty());
    EXPECT_FALSE(TaskConfig::Datas().empty());
    EXPECT_FALSE(LanguageSettingConfig::Datas().empty());
}

// An empty list is refused, so passing also means there is a value to pick. A number written as
// 5.0 fails, since JSON reads it as a float.
bool IsIntList(const platform::Json& json) {
    if (!json.is_array() || json.empty()) return false;
    for (const platform::Json& item : json) {
        if (!item.is_number_integer()) return false;
    }
    return true;
}

TEST(GameData, TheSkinSettingsCarryWhatTheShopAndTheDailyRewardRead) {
    LoadShippedTables();
    const platform::Json skin = ShippedSkinConfig();
    ASSERT_TRUE(skin.is_object());
    EXPECT_GT(skin.value("SkinLevel", 0), 0);
    EXPECT_GT(skin.value("RvIndex", 0), 0);

    // Coin rolls: ascending cumulative thresholds, each with amounts.
    const platform::Json& coins = skin.at("GetCoin");
    ASSERT_TRUE(coins.is_array() && !coins.empty());
    // Starting at 0 with a strict comparison rules out a zero first threshold and repeated ones:
    // 30 followed by 30 fails because 30 > 30 is false.
    int previous = 0;
    for (const platform::Json& band : coins) {
        EXPECT_GT(band.at("Probability").get<int>(), previous);
        previous = band.at("Probability").get<int>();
        EXPECT_TRUE(IsIntList(band.at("Coins")));
    }
    const platform::Json& diamonds = skin.at("GetDiamond");
    // A missing key reads as the default 0 and so fails just as a zero amount does.
    for (const char* key : {"Diamond_get_times", "Diamond_get_number", "usual_get_number"}) {
        EXPECT_GT(diamonds.value(key, 0), 0) << key;
    }
    EXPECT_TRUE(IsIntList(skin.at("BoxCd")));

    // Four day rewards at least: coins, diamonds or a chest named by its text.
    const platform::Json& days = skin.at("DailyReward");
    ASSERT_TRUE(days.is_array());
    EXPECT_GE(days.size(), 4u);
    for (const platform::Json& day : days) {
        const int type = day.at("rewardtype").get<int>();
        EXPECT_TRUE(type >= 0 && type <= 2) << type;
        // For type 2 the rewardId is a string holding the number of a text row, and std::stoi
        // throws if it does not start with one. Types 0 and 1 need a positive amount instead.
        if (type == 2) {
            EXPECT_TRUE(HasTextInEveryLanguage(std::stoi(day.at("rewardId").get<std::string>())));
        } else {
            EXPECT_GT(day.at("num").get<int>(), 0);
        }
    }
}

}  // namespace
