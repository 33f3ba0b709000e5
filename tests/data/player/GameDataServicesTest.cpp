/*
 * Follows values across layers: a gold change ends up in the analytics journal and user
 * properties, a written text table answers a language lookup, and a country code becomes readable
 * through the utilities. The last two tests call Install before the reads that depend on it.
 */
#include "data/player/GameDataServices.h"

#include <gtest/gtest.h>

#include "data/analytics/TgaManager.h"
#include "data/backend/CommHttpManager.h"
#include "data/player/DataManager.h"
#include "data/tables/StrConfig.h"
#include "framework/core/MyUtilities.h"
#include "framework/text/LanguageManager.h"
#include "platform/data/AssetPaths.h"
#include "platform/sdk/AnalyticsService.h"
#include "tests/data/GameServicesFixture.h"

namespace {

using GameDataServicesTest = GameServicesTest;

TEST_F(GameDataServicesTest, ThePlayerStateReadsTheBackendLayerAndTheAnalytics) {
    TgaManager::Init();
    EXPECT_EQ(DataManager::HotfixVersion(), "1.2.7.1") << "the application version text";
    // The sign is kept: spending 100 gives one coin_cost event, and the user property holds -100,
    // not 100.
    DataManager::SaveGold(-100, "shop", false);
    const auto tracked = Journal(platform::AnalyticsService::kJournalFile, "track");
    ASSERT_EQ(tracked.size(), 1u);
    EXPECT_EQ(tracked[0]["name"], "coin_cost");
    EXPECT_EQ(tracked[0]["properties"]["coin_location"], "shop");
    EXPECT_EQ(platform::AnalyticsService::Current().UserProperties()["user_coin_cost"], -100);
}

TEST_F(GameDataServicesTest, TheLocalizationReadsTheTextTable) {
    FixtureResources::WriteFile(platform::ResourcesPath() / "Data" / "StrConfig.json",
                                R"({"datas": [{"Id": 7, "ENGLISH": "Play", "German": "Spielen"}]})");
    StrConfig::Init();
    CountryAndCode german;
    german.StrKey = "German";
    // With an emptied text table Id 7 reads as an empty text, so the German text found later can
    // only come from Install.
    LanguageManager::SetTextTable({});
    EXPECT_EQ(LanguageManager::GetLangByKey(7, &german), "");
    GameDataServices::Install();
    EXPECT_EQ(LanguageManager::GetLangByKey(7, &german), "Spielen");
    // Id 8 has no row, and a missing text reads as empty even with the table in place.
    EXPECT_EQ(LanguageManager::GetLangByKey(8, &german), "");
}

TEST_F(GameDataServicesTest, TheLoginCountryReachesTheUtilities) {
    GameDataServices::Install();
    CommHttpManager::SetCountryCode("BR");
    EXPECT_EQ(MyUtilities::GetCountryCode(), "BR") << "the login reply's country";
}

}  // namespace
