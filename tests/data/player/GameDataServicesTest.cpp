#include "data/player/GameDataServices.h"

#include <gtest/gtest.h>

#include "board/BoardSource.h"
#include "board/GameSetting.h"
#include "data/analytics/TgaManager.h"
#include "data/backend/CommHttpManager.h"
#include "data/player/DataManager.h"
#include "framework/core/MyUtilities.h"
#include "platform/sdk/AnalyticsService.h"
#include "tests/data/GameServicesFixture.h"

namespace {

using GameDataServicesTest = GameServicesTest;

TEST_F(GameDataServicesTest, ThePlayerStateAndTheBoardReadTheBackendLayerAndTheAnalytics) {
    TgaManager::Init();
    EXPECT_EQ(DataManager::HotfixVersion(), "1.2.7.1") << "the application version text";
    DataManager::SaveGold(-100, "shop", false);
    const auto tracked = Journal(platform::AnalyticsService::kJournalFile, "track");
    ASSERT_EQ(tracked.size(), 1u);
    EXPECT_EQ(tracked[0]["name"], "coin_cost");
    EXPECT_EQ(tracked[0]["properties"]["coin_location"], "shop");
    EXPECT_EQ(platform::AnalyticsService::Current().UserProperties()["user_coin_cost"], -100);

    int bought = 0;
    DataManager::BuyTicketsByGold(2, [&] { ++bought; }, {});
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(DataManager::GetGold(), 900 - 2 * GameSetting::Ins().ticketCast);

    CommHttpManager::GetUserInfo().CurrentLevel = 9;
    EXPECT_EQ(BoardSource::Current().GetUserInfo().CurrentLevel, 9);

    CommHttpManager::SetCountryCode("BR");
    EXPECT_EQ(MyUtilities::GetCountryCode(), "BR") << "the login reply's country";
}

}  // namespace
