/*
 * Checks the remote configuration records: their defaults, and what a server text changes in them.
 * Most tests read a JSON text into a default record and write it back, so one comparison covers
 * all the keys. Present keys override defaults, nested records are filled field by field, and
 * lists grow beyond their defaults. SkinConfig and GdprConfig get a shorter check of the same
 * kind.
 */
#include "data/backend/CommConfigBean.h"

#include <gtest/gtest.h>

#include <string>

#include "data/backend/GdprConfig.h"
#include "data/tables/SkinConfig.h"

namespace {

using platform::FromJsonText;
using platform::ToJsonText;

// The defaults every reader relies on when the server sends nothing.
constexpr const char* kDefaultBean =
    R"({"adsconfig":{"Ctrl":"ByLevel","ByLevel":10,"ByDay":0,"ByStart":0},"strategy":"Null","showInterIndex":1,)"
    R"("leveltime_Inter":0,"levelInter_time":120,"networkConfig":1,"offlineCtrl":1,"limitpack":2,"spin":false,)"
    R"("piggybank":false,"packctr":false,"guideprogram":false,"generaterow":false,"generaterate":false,)"
    R"("generatetype":"A","splash_inter":0,"home_back_inter":0,"home_back_time":0,)"
    R"("levelset":{"levelprogram":false,"level":[]},"missionCtrl":false,"score":true,)"
    R"("OverallDifficultyReduced":{"IsOpen":false,"FailureCount":20,"IncreaseStepCount":0.5},"coin_level":false,)"
    R"("coin_level_start":[29,43,59],"difficult_coin_id":[100003,100004,100005],"start_coin_id":[100001,100002],)"
    R"("coin_level_space":6,"feedback":true,"crtStore":true,"isShowScore":true,"popDelay":false,)"
    R"("mainUi_inter":false,"inter_Timing":true,"isBannerShow":true,"Adsloading":2.0,)"
    R"("RaceStart":{"Level":0,"Control":false,"RewardRank":[],"AiPassLevels":[],"PassLevel":[]},)"
    R"("Cmp":{"IsOpen":false,"OpenLevel":0},"MoreGames":{"IsOpen":false,"URLS":[]},"DailyChallenge":false,)"
    R"("isRefreshBannerTime":-1,"StartProps":false,"notify":21,"BallSkin":0,"RvButton":0,"NoClearBallNum":1,)"
    R"("ContinuousBallNum":2})";

// Starts from a fresh default bean on each call, so lists do not build up between reads. It uses
// EXPECT because ASSERT needs a function returning void; after a failed read the bean is still
// returned and the test goes on.
CommConfigBean Read(const std::string& text) {
    CommConfigBean bean;
    std::string error;
    EXPECT_TRUE(FromJsonText(text, bean, &error)) << error;
    return bean;
}

TEST(CommConfigBean, DefaultsAndAnEmptyObjectAgree) {
    // Named, not a temporary: GCC 12 reported a false maybe-uninitialized read of the temporary's texts.
    const CommConfigBean defaults;
    EXPECT_EQ(ToJsonText(defaults), kDefaultBean);
    EXPECT_EQ(ToJsonText(Read("{}")), kDefaultBean);
    // A null leaves a nested record or a list at its defaults, just as a missing key does, and
    // unknown keys are ignored whatever they hold.
    EXPECT_EQ(ToJsonText(Read(R"({"unknown": {"x": 1}, "adsconfig": null, "coin_level_start": null})")),
              kDefaultBean);
}

TEST(CommConfigBean, NestedRecordsAreFilledInPlaceAndListsAppended) {
    const CommConfigBean bean =
        Read(R"({"adsconfig": {"Ctrl": "ByDay"}, "OverallDifficultyReduced": {"IsOpen": true},)"
             R"( "coin_level_start": [10], "START_COIN_ID": [7], "levelset": {"level": [3, 4]}})");
    // Setting Ctrl alone must not reset its neighbours: ByLevel keeps its default of 10.
    EXPECT_EQ(bean.adsconfig.Ctrl, "ByDay");
    EXPECT_EQ(bean.adsconfig.ByLevel, 10);
    EXPECT_TRUE(bean.OverallDifficultyReduced.IsOpen);
    EXPECT_EQ(bean.OverallDifficultyReduced.FailureCount, 20);
    EXPECT_FLOAT_EQ(bean.OverallDifficultyReduced.IncreaseStepCount, 0.5f);
    // The server's 10 comes after the default 29, 43 and 59; it does not replace them. A server
    // therefore cannot shorten such a list by sending a smaller one.
    EXPECT_EQ(bean.coin_level_start, (std::vector<int>{29, 43, 59, 10}));
    EXPECT_EQ(bean.start_coin_id, (std::vector<int>{100001, 100002, 7}));
    EXPECT_EQ(bean.difficult_coin_id, (std::vector<int>{100003, 100004, 100005}));
    // This list is empty by default, so appending gives just the values sent.
    EXPECT_EQ(bean.levelset.level, (std::vector<int>{3, 4}));
}

TEST(CommConfigBean, AFullRemoteConfigurationReadsBack) {
    // Apart from the lists, the values differ from the defaults, so a key that is not read, or not
    // written, shows up in the comparison. RewardRank also holds an empty inner list, which must
    // survive.
    const std::string full =
        R"({"adsconfig":{"Ctrl":"ByStart","ByLevel":5,"ByDay":2,"ByStart":3},"strategy":"B1","showInterIndex":2,)"
        R"("leveltime_Inter":1,"levelInter_time":90,"networkConfig":0,"offlineCtrl":2,"limitpack":3,"spin":true,)"
        R"("piggybank":true,"packctr":true,"guideprogram":true,"generaterow":true,"generaterate":true,)"
        R"("generatetype":"D","splash_inter":1,"home_back_inter":1,"home_back_time":30,)"
        R"("levelset":{"levelprogram":true,"level":[1,2]},"missionCtrl":true,"score":false,)"
        R"("OverallDifficultyReduced":{"IsOpen":true,"FailureCount":5,"IncreaseStepCount":1.5},"coin_level":true,)"
        R"("coin_level_start":[70],"difficult_coin_id":[1],"start_coin_id":[2],)"
        R"("coin_level_space":4,"feedback":false,"crtStore":false,"isShowScore":false,"popDelay":true,)"
        R"("mainUi_inter":true,"inter_Timing":false,"isBannerShow":false,"Adsloading":3.5,)"
        R"("RaceStart":{"Level":8,"Control":true,"RewardRank":[["1001_1","1005_50"],[]],)"
        R"("AiPassLevels":[{"speed":3,"level":2,"name":"Ann","allTime":600}],"PassLevel":[{"playerLevel":10,"level":5}]},)"
        R"("Cmp":{"IsOpen":true,"OpenLevel":4},"MoreGames":{"IsOpen":true,"URLS":["https://a.test/"]},)"
        R"("DailyChallenge":true,"isRefreshBannerTime":15,"StartProps":true,"notify":9,"BallSkin":2,"RvButton":6,)"
        R"("NoClearBallNum":3,"ContinuousBallNum":4})";
    std::string expected = full;
    // Changes the first place where the text occurs. If `from` is not found, std::string::replace
    // throws out_of_range, so a typing slip fails the test instead of passing unnoticed.
    const auto replace = [&](const std::string& from, const std::string& to) {
        expected.replace(expected.find(from), from.size(), to);
    };
    // These three lists are the ones with default entries, so they come back longer than they were
    // sent, for example [70] as [29,43,59,70]. The other lists start empty and return unchanged.
    replace(R"("coin_level_start":[70])", R"("coin_level_start":[29,43,59,70])");
    replace(R"("difficult_coin_id":[1])", R"("difficult_coin_id":[100003,100004,100005,1])");
    replace(R"("start_coin_id":[2])", R"("start_coin_id":[100001,100002,2])");
    EXPECT_EQ(ToJsonText(Read(full)), expected);
}

TEST(CommConfigBean, AWrongTypeFailsTheRecordAndLeavesItAsItWas) {
    CommConfigBean bean;
    std::string error;
    // The valid "strategy" stands before the wrong value, so an implementation that fills the bean
    // as it reads would leave "X" behind.
    EXPECT_FALSE(FromJsonText(R"({"strategy": "X", "adsconfig": {"ByLevel": "ten"}})", bean, &error));
    // The error names the full path of the bad value, which is what makes a fault in a long
    // configuration findable.
    EXPECT_NE(error.find("adsconfig.ByLevel"), std::string::npos) << error;
    EXPECT_EQ(ToJsonText(bean), kDefaultBean);
}

TEST(SkinConfig, DefaultsAndAServerValue) {
    // GetDiamond and BoxCd are null by default while the other two lists are empty, so a reader
    // has to check those two before using them.
    EXPECT_EQ(
        ToJsonText(SkinConfig{}),
        R"({"SkinLevel":12,"RvIndex":10,"GetCoin":[],"GetDiamond":null,"BoxCd":null,"DailyReward":[]})");
    SkinConfig skin;
    ASSERT_TRUE(
        FromJsonText(R"({"SkinLevel": 8, "GetCoin": [{"Probability": 50, "Coins": [10, 20]}],)"
                     R"( "GetDiamond": {"Diamond_get_times": 3, "Diamond_get_number": 5}, "BoxCd": [0, 30],)"
                     R"( "DailyReward": [{"rewardtype": 2, "rewardId": "3", "num": 1}]})",
                     skin));
    EXPECT_EQ(skin.SkinLevel, 8);
    // RvIndex is not in the text and keeps its default of 10.
    EXPECT_EQ(skin.RvIndex, 10);
    ASSERT_EQ(skin.GetCoin.size(), 1u);
    EXPECT_EQ(skin.GetCoin[0].Coins, (std::vector<int>{10, 20}));
    // Stops the test here if the record is absent, since the next lines dereference it.
    ASSERT_TRUE(skin.GetDiamond);
    EXPECT_EQ(skin.GetDiamond->Diamond_get_number, 5);
    // A field missing from a nested record that is present reads as 0.
    EXPECT_EQ(skin.GetDiamond->usual_get_number, 0);
    EXPECT_EQ(skin.BoxCd, (std::vector<int>{0, 30}));
    SkinConfig emptyList;
    ASSERT_TRUE(FromJsonText(R"({"BoxCd": []})", emptyList));
    EXPECT_EQ(emptyList.BoxCd, std::vector<int>{}) << "an empty list is kept, not taken for an absent one";
    ASSERT_EQ(skin.DailyReward.size(), 1u);
    EXPECT_EQ(skin.DailyReward[0].rewardId, "3");
}

TEST(GdprConfig, DefaultsAndAServerValue) {
    EXPECT_EQ(ToJsonText(GdprConfig{}), R"({"gdprctr":0,"gdprcheck":true})");
    GdprConfig gdpr;
    // The key differs from the field in case only, and the missing gdprcheck stays true instead of
    // turning false.
    ASSERT_TRUE(FromJsonText(R"({"GdprCtr": 2})", gdpr));
    EXPECT_EQ(gdpr.gdprctr, 2);
    EXPECT_TRUE(gdpr.gdprcheck);
}

}  // namespace
