/*
 * Exercises the rules by which packs are offered, counted down, bought and saved: one daily pack a
 * day in a fixed order, limited packs with a running time, and a difficulty offer that takes
 * turns. Tests move `now` by hand, step the engine for countdown ticks, and read the manager's
 * answers, the recorded callbacks and the saved record. The manager loads its record when first
 * asked and keeps it in memory, so a later start is played by destroying the manager. Time passed
 * is then measured from the stamp in the saved record.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "board/MapData.h"
#include "data/player/DataManager.h"
#include "data/tables/GuideConfig.h"
#include "data/tables/LevelConfig.h"
#include "framework/core/ProfileMgr.h"
#include "framework/core/TimeUtils.h"
#include "platform/json/JsonRecord.h"
#include "platform/scene/SceneObject.h"
#include "shell/DebugOptions.h"
#include "shell/ShopServices.h"
#include "shop/PromotionManager.h"
#include "shop/ShopLayer.h"
#include "tests/framework/FreshEngine.h"

namespace {

using namespace std::chrono_literals;

// The packs on a stepped clock, with the home's three callbacks recorded.
struct PromotionTest : FreshEngine, ::testing::Test {
    std::chrono::system_clock::time_point now = std::chrono::sys_days{std::chrono::year{2026} / 3 / 10} + 9h;
    std::vector<std::string> times;
    int closes = 0, pays = 0;
    // The listeners are bound to this object, not to the manager, so it lasts through a restart.
    // The engine base class is built before the members, so an engine exists when the object is
    // created.
    platform::SceneObject* home = platform::SceneObject::Create("Home");

    PromotionTest() {
        TimeUtils::SetClock([this] { return now; });
        DataManager::SetLoginDays(2);
        Listen();
    }
    void Listen() {
        // The callbacks belong to one manager object, so they have to be attached again to each
        // new one.
        PromotionManager& promotion = PromotionManager::Instance();
        promotion.UpdateTimer.AddListener(*home, [this](const std::string& text) { times.push_back(text); });
        promotion.LimitClose.AddListener(*home, [this] { ++closes; });
        promotion.PromotionPay.AddListener(*home, [this] { ++pays; });
    }
    static PromotionManager& Promotion() { return PromotionManager::Instance(); }
    static PromotionModel Saved() {
        PromotionModel model;
        EXPECT_TRUE(platform::FromJsonText(ProfileMgr::GetString(PromotionManager::modeKey), model));
        return model;
    }
    // The next start of the game: the manager reads the saved record again.
    void Restart() {
        platform::Destroy(&Promotion().gameObject());
        // The step lets the destroyed manager go before Listen asks for the instance; otherwise
        // the callbacks could end up on the old object.
        engine.Step();
        Listen();
    }
    static void PackControl(bool on) {
        CommConfigBean config = DataManager::CommConfig();
        config.packctr = on;
        DataManager::SetCommConfig(config);
    }
    // One tick of the per-second countdown.
    void Tick() { engine.Step(1.0); }
};

TEST_F(PromotionTest, TheFirstVisitMakesTheRecordAndOffersNoDailyPackOnDayOne) {
    DataManager::SetLoginDays(1);
    EXPECT_EQ(Promotion().GetLimtimTime(), "") << "not loaded yet";
    // Asking for the daily pack loads the record, or makes and saves it if there is none, even
    // when the answer is that nothing is offered.
    EXPECT_EQ(Promotion().GetCurrentPromotion(), std::nullopt);
    const std::string text = ProfileMgr::GetString(PromotionManager::modeKey);
    const int64_t stamp = PromotionManager::TimeShift(TimeUtils::GetNowDateTime());
    std::string expected = "{\"updateData\":" + std::to_string(stamp) + ",\"lastBuyDate\":0,\"list\":[";
    // The text is compared in full, so the names and the order of the fields are fixed too. Types
    // 0 to 5 go with config ids 12 to 17.
    for (int i = 0; i < 6; ++i) {
        expected += std::string(i ? "," : "") + "{\"promotionType\":" + std::to_string(i) +
                    ",\"isReceived\":false,\"triggerTimer\":0,\"configId\":" + std::to_string(12 + i) + "}";
    }
    EXPECT_EQ(text, expected + "],\"timelimit\":null}");
    EXPECT_EQ(Promotion().GetCurrentLimtim(), std::nullopt);
    EXPECT_EQ(Promotion().GetLimtimTime(), "");
    DataManager::SetLoginDays(2);
    ASSERT_TRUE(Promotion().GetCurrentPromotion());
    EXPECT_EQ(Promotion().GetCurrentPromotion()->configId, 12);
}

TEST_F(PromotionTest, TwoDaysWithoutASaveStartTheEighteenHourPackWhichCountsDownAndCloses) {
    Promotion().Model();
    Restart();
    // Only whole days count: 47 hours make one, and 48 make two.
    now += 47h;
    Promotion().Model();
    EXPECT_EQ(Promotion().GetCurrentLimtim(), std::nullopt) << "one whole day only";
    Restart();
    // The load at 47 hours saved nothing, so the stamp is still the first one and this hour
    // completes the two days. It is added before the new manager is first used, since loading is
    // what starts the pack.
    now += 1h;
    ASSERT_TRUE(Promotion().GetCurrentLimtim());
    EXPECT_EQ(Promotion().GetCurrentLimtim()->configId, 18);
    EXPECT_EQ(Promotion().GetLimtimTime(), "18:00:00");
    EXPECT_EQ(Saved().timelimit->configId, 18) << "the start is saved";
    Tick();
    EXPECT_EQ(times, std::vector<std::string>{"18:00:00"});

    // Leaves one second of the eighteen hours, to show that the pack closes at zero and not on the
    // tick before.
    now += 17h + 59min + 59s;
    Tick();
    EXPECT_EQ(times.back(), "00:00:01");
    EXPECT_EQ(closes, 0);
    now += 1s;
    Tick();
    EXPECT_EQ(times.back(), "00:00:00");
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(Promotion().GetCurrentLimtim(), std::nullopt);
    EXPECT_TRUE(Saved().timelimit) << "an expiry is saved only with the next change";
    // The saved record still holds the pack, so the new manager has to find it expired by itself.
    // Only 18 hours have passed since its start was saved, too few for another.
    Restart();
    EXPECT_EQ(Promotion().GetCurrentLimtim(), std::nullopt) << "the next load ends it again, starting none";
}

TEST_F(PromotionTest, OneDailyPackADayInTheirOrder) {
    ASSERT_EQ(Promotion().GetCurrentPromotion()->configId, 12);
    Promotion().BuySuccess(12);
    EXPECT_EQ(pays, 1);
    EXPECT_EQ(Promotion().GetCurrentPromotion(), std::nullopt) << "one bought today";
    EXPECT_TRUE(Saved().list[0].isReceived);
    now += 24h;
    ASSERT_TRUE(Promotion().GetCurrentPromotion());
    EXPECT_EQ(Promotion().GetCurrentPromotion()->configId, 13);
    // Five purchases on one day are all accepted: the daily limit governs what is offered, not
    // what can be recorded as bought.
    for (int id = 13; id <= 17; ++id) Promotion().BuySuccess(id);
    now += 24h;
    EXPECT_EQ(Promotion().GetCurrentPromotion(), std::nullopt) << "all six bought";
}

TEST_F(PromotionTest, BuyingALimitedPackEndsItAndSaves) {
    // The pack switch is needed for CheckLimit2 further down.
    PackControl(true);
    Promotion().Model();
    Restart();
    now += 48h;
    ASSERT_EQ(Promotion().GetCurrentLimtim()->configId, 18);
    Promotion().BuySuccess(18);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(Promotion().GetCurrentLimtim(), std::nullopt);
    EXPECT_FALSE(Saved().timelimit);

    // Level 8 starts nothing, so the pack asked for at level 7 is the first to run after the
    // purchase above.
    EXPECT_EQ(Promotion().CheckLimit2(8), std::nullopt) << "no kind tutorial at level 8";
    const std::optional<::Promotion> six = Promotion().CheckLimit2(7);
    ASSERT_TRUE(six);
    EXPECT_EQ(six->configId, 19);
    EXPECT_EQ(Promotion().GetLimtimTime(), "06:00:00");
    EXPECT_EQ(Promotion().CheckLimit2(7), std::nullopt) << "one limited pack at a time";
    Promotion().BuySuccess(19);
    EXPECT_EQ(closes, 2);
    EXPECT_FALSE(Saved().timelimit);
    PackControl(false);
    EXPECT_EQ(Promotion().CheckLimit2(7), std::nullopt) << "switched off";
}

TEST_F(PromotionTest, TheDifficultyOfferAlternatesAcrossRuns) {
    int hard = 0;
    // The first hard level is looked up in the shipped levels, so the test does not depend on a
    // particular one.
    for (int level = 1; level <= 200 && !hard; ++level) {
        const LevelConfig* row = MapData::Instance().GetRealityLevelInfo(level);
        if (row && row->difficult != 0) hard = level;
    }
    ASSERT_NE(hard, 0);
    EXPECT_EQ(Promotion().CheckDifficulty(hard), std::nullopt) << "switched off";
    PackControl(true);
    // The turns go none, offer, none. The question asked while switched off took no turn, or the
    // offer would already be due here. The turn is saved, as a restart lies between the questions.
    EXPECT_EQ(Promotion().CheckDifficulty(hard), std::nullopt);
    Restart();
    const std::optional<::Promotion> offer = Promotion().CheckDifficulty(hard);
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->configId, 20);
    Restart();
    EXPECT_EQ(Promotion().CheckDifficulty(hard), std::nullopt);
    EXPECT_EQ(Promotion().GetEnterGamePop()->configId, 12) << "the daily pack, no limited one running";
}

TEST_F(PromotionTest, AClockSetBackKeepsThePackRunningUntilItsEnd) {
    Promotion().Model();
    Restart();
    now += 48h;
    ASSERT_TRUE(Promotion().GetCurrentLimtim());
    // The pack's end is a fixed moment, 18 hours after its start, so setting the clock back 5
    // hours leaves 23.
    now -= 5h;
    Tick();
    EXPECT_EQ(times.back(), "23:00:00");
    Restart();
    EXPECT_TRUE(Promotion().GetCurrentLimtim()) << "a negative elapsed time ends nothing";
    // Five hours to get back to the start and eighteen to reach the end.
    now += 5h + 18h;
    Tick();
    EXPECT_EQ(closes, 1);
}

TEST_F(PromotionTest, AnUnreadableRecordIsReplacedByANewOne) {
    ProfileMgr::SaveString(PromotionManager::modeKey, "{not json");
    // Reading the list triggers the load, which finds the text unreadable and saves a fresh record
    // of six packs in its place.
    EXPECT_EQ(Promotion().GetList().size(), 6u);
    EXPECT_EQ(Saved().list.size(), 6u);
}

TEST(PromotionTimeTest, LocalSecondsRoundHalvesToEven) {
    const LocalDateTime epoch{};
    // 1.5 and 2.5 both lie halfway and go to the even 2, while one millisecond more takes 2.501 to
    // 3.
    EXPECT_EQ(PromotionManager::TimeShift(epoch + 1500ms), 2);
    EXPECT_EQ(PromotionManager::TimeShift(epoch + 2500ms), 2);
    EXPECT_EQ(PromotionManager::TimeShift(epoch + 2501ms), 3);
    // The inner call turns seconds into a date and the outer one turns it back, so one day must
    // survive the round trip.
    EXPECT_EQ(PromotionManager::TimeShift(PromotionManager::TimeShift(int64_t{86400})), 86400);
}

// The pack options ask the manager about levels 20 and 38, as its own callers would.
TEST_F(PromotionTest, ThePackDebugOptionsCheckLevelsTwentyAndThirtyEight) {
    ShopLayer::Install();
    PackControl(true);
    Promotion().Model();
    bool limitAt20 = false;
    for (const GuideConfig& row : GuideConfig::Datas())
        limitAt20 |= row.GuideType >= 5 && row.GuideType <= 19 && row.Level == 20;
    const LevelConfig* level38 = MapData::Instance().GetRealityLevelInfo(38);
    const bool hard38 = level38 && level38->difficult != 0;

    ASSERT_TRUE(limitAt20) << "the shipped tutorials have a kind tutorial at level 20";
    ASSERT_FALSE(Saved().timelimit);
    DebugOptions::Current().Limit2();
    ASSERT_TRUE(Saved().timelimit);
    EXPECT_EQ(Saved().timelimit->promotionType, static_cast<int>(PromotionType::limit2));
    DebugOptions::Current().Difficulty();
    // The turn moves from 0 to 1 only if level 38 is hard; at an ordinary level the question
    // leaves it alone.
    EXPECT_EQ(ProfileMgr::GetInt(PromotionManager::diffKey), hard38 ? 1 : 0)
        << "the difficulty offer's turn moved";
    DebugOptions::Current().EnterGamePop();  // its answer is dropped
    // Undoes the Install at the top, which the other tests here do without.
    ShopServices::Set({});
}

}  // namespace
