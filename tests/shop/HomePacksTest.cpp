/*
 * Drives the real home screen through a first login and another two days later, and checks when
 * the daily and limited pack buttons show, what the countdown reads and that a purchase hides each
 * button. Clock time moves only when a test changes `now`, while engine steps run the frames. The
 * two visits are linked by the saved promotion record, since the manager object is destroyed in
 * between.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "data/tables/PurchasesConfig.h"
#include "framework/core/ProfileMgr.h"
#include "framework/core/TimeUtils.h"
#include "platform/json/JsonRecord.h"
#include "platform/ui/Text.h"
#include "shell/ShopServices.h"
#include "shop/PromotionManager.h"
#include "shop/ShopLayer.h"
#include "tests/meta/HomeFixture.h"

namespace {

using namespace std::chrono_literals;

// The real home with the shop's pack hooks installed, on a still clock.
struct HomePacksTest : HomeFixture {
    std::chrono::system_clock::time_point now = std::chrono::sys_days{std::chrono::year{2026} / 5 / 4} + 10h;

    HomePacksTest() {
        TimeUtils::SetClock([this] { return now; });
        ShopLayer::Install();
        SetLevel(3);
    }
    ~HomePacksTest() override { ShopServices::Set({}); }

    std::string PackTime() const {
        const auto* text = Element("Text_PackTime")->GetComponent<platform::Text>();
        return text ? text->text() : "";
    }
};

TEST_F(HomePacksTest, TheLimitedPackButtonCountsDownWhileThePackRunsAndGoesWhenBought) {
    DataManager::SetLoginDays(1);
    Open(false);
    EXPECT_FALSE(Shown("pack1")) << "no daily pack on the first day";
    EXPECT_FALSE(Shown("pack2")) << "no limited pack running";
    EXPECT_TRUE(ProfileMgr::HasKey(PromotionManager::modeKey)) << "the entry made the record";

    // Two days later, in a new run, with the record unsaved since.
    platform::Destroy(&PromotionManager::Instance().gameObject());
    // The destroyed manager is let go in this step; the next use of Instance builds a new one,
    // which loads the record.
    engine.Step();
    now += 48h;
    DataManager::SetLoginDays(2);
    Open(false);
    EXPECT_TRUE(Shown("pack1"));
    ASSERT_TRUE(Shown("pack2"));
    EXPECT_EQ(PackTime(), "18:00:00");
    const MapListViewMgr& home = *MapListViewMgr::Ins;
    ASSERT_FALSE(home.IsLimitNull());
    EXPECT_FALSE(home.IsPromotionNull());
    const PurchasesConfig* row = PurchasesConfig::Get(home.limit->configId);
    ASSERT_NE(row, nullptr);
    const auto* bonus = Element("Text_Red2")->GetComponent<platform::Text>();
    ASSERT_NE(bonus, nullptr);
    EXPECT_NE(bonus->text().find(std::to_string(row->Self)), std::string::npos) << bonus->text();
    // The clock, not the count of ticks, decides the text: 18:00:00 less 5 seconds is 17:59:55,
    // although the engine runs only 1.1 seconds to bring about a refresh.
    now += 5s;
    engine.StepSeconds(1.1);
    EXPECT_EQ(PackTime(), "17:59:55");

    PromotionManager::Instance().BuySuccess(18);
    EXPECT_FALSE(Shown("pack2"));
    PromotionManager::Instance().BuySuccess(12);
    EXPECT_FALSE(Shown("pack1"));
}

}  // namespace
