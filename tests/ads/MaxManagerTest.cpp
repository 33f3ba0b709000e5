/*
 * Checks how MAX comes up and when it pays. MaxManager starts the rewarded and interstitial pools
 * once two things are in, in either order: the SDK's start-up and the end of the ad id request,
 * whether that succeeds or fails. The pools then wait two seconds, pre-bid each unit and load it.
 * A rewarded video pays shortly after its close, and only once. Tests step time until a condition
 * holds and read the SDK's journal, the tracked events and the files in the test's folder.
 */
#include "ads/MaxManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdManager.h"
#include "ads/MaxInterAd.h"
#include "ads/MaxRewardAd.h"
#include "data/analytics/TgaManager.h"
#include "data/backend/Config.h"
#include "data/player/DataManager.h"
#include "framework/core/IMsgReceiver.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/MyUtilities.h"
#include "platform/data/Files.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/MaxSdk.h"
#include "tests/ads/RewardEar.h"
#include "tests/data/GameServicesFixture.h"

using platform::Json;
using platform::MaxSdk;

namespace {

constexpr const char* kTag = "GetMaxReplaceAdIds";

class MaxManagerTest : public GameServicesTest {
  protected:
    MaxManagerTest() { TgaManager::Init(); }
    ~MaxManagerTest() override { MaxManager::Reset(); }

    // The strategy's defaults give every ad type to MAX, which starts with its SDK taking `initSeconds`.
    void Start(double initSeconds = 0.5) {
        MaxSdk::Current().script().initSeconds = initSeconds;
        AdManager::InitSdk();
        // The first flag asks for the ad units; a later test passes false for it. The id request
        // is a separate call, so either answer may come first.
        MaxManager::Init(true, false);
        MaxManager::GetReplaceID();
    }
    // False also while just one pool has started, so a test that wants neither started has to ask
    // each pool by itself.
    bool PoolsStarted() const {
        return MaxRewardAd::Instance().pool().IsInit() && MaxInterAd::Instance().pool().IsInit();
    }
    // Covers the entries directly in the folder, not those in subfolders; an entry that yields no
    // bytes adds nothing.
    std::string AllFilesText() const {
        std::string all;
        for (const auto& entry : std::filesystem::directory_iterator(folder())) {
            all += platform::ReadFileBytes(entry.path()).value_or("");
        }
        return all;
    }

    // An empty format takes the lines of every format and those that carry none.
    std::vector<Json> Sdk(const std::string& call, const std::string& format = {}) const {
        std::vector<Json> found;
        for (const Json& line : Journal(MaxSdk::kJournalFile, call)) {
            if (format.empty() || line.value("format", "") == format) found.push_back(line);
        }
        return found;
    }
    // The first loads of both pools, each through its pre-bid, have been asked of the SDK.
    void StepUntilLoaded(size_t loads = 6) {
        // Six is three built-in units in each pool; with five server ids for rewarded videos the
        // sum is 5 + 3 = 8.
        StepUntil(
            [&] { return Sdk("load", "rewarded").size() + Sdk("load", "interstitial").size() >= loads; });
    }
    size_t Tracked(const std::string& name) const {
        size_t count = 0;
        for (const std::string& event : Names(platform::AnalyticsService::kJournalFile, "track"))
            count += event == name;
        return count;
    }
};

// The settings have to reach the SDK before initialize, hence the exact order of the first six
// calls. The key is handed to the SDK, yet may turn up in no file of the folder.
TEST_F(MaxManagerTest, TheSdkStartsWithItsSettingsAndNeverShowsItsKey) {
    AdManager::Install();
    MaxSdk::Current().script().country = "FR";
    Start();
    StepUntil([] { return MaxManager::IsInitComplete(); });
    // The SDK's own calls; Amazon's pre-bidding, started first, shares its journal.
    std::vector<Json> lines;
    for (const Json& line : Journal(MaxSdk::kJournalFile)) {
        if (!line.value("call", "").starts_with("prebid")) lines.push_back(line);
    }
    std::vector<std::string> calls;
    for (const Json& line : lines) calls.push_back(line["call"]);
    const std::vector<std::string> start(calls.begin(), calls.begin() + 6);
    EXPECT_EQ(start,
              (std::vector<std::string>{"set_invoke_events_on_main_thread", "set_user_id",
                                        "set_verbose_logging", "set_muted", "set_sdk_key", "initialize"}));
    EXPECT_EQ(lines[1]["user_id"], DotManager::Instance().DistinctId());
    EXPECT_EQ(lines[3]["muted"], true);
    ASSERT_EQ(Sdk("set_data_processing_options").size(), 1u);
    EXPECT_EQ(Sdk("set_data_processing_options")[0]["options"], Json::array({"LDU"}));
    EXPECT_TRUE(Sdk("show_mediation_debugger").empty());
    EXPECT_EQ(AllFilesText().find(Config::Current().maxSdkKey), std::string::npos);
    EXPECT_EQ(MyUtilities::GetCountryCode(), "FR") << "MAX's country, with no login country";
}

// Start-up is done first here, and the id request is the one waited for. Its failure opens the way
// too, so a dead server delays the units but does not keep them from starting.
TEST_F(MaxManagerTest, TheUnitsStartOnTheIdReplyAfterTheStartUp) {
    backend.SetFault(TestBackend::Fault::Stall);  // the reply fails after the client's time-out
    Start(0);
    StepUntil([] { return MaxManager::_isInitComplete; });
    EXPECT_FALSE(MaxManager::IsObtainedID());
    EXPECT_FALSE(PoolsStarted()) << "no reply yet";
    StepUntil([this] { return PoolsStarted(); });
}

// A start-up of 3 s lets the id reply come first; the pools must still wait for the SDK.
TEST_F(MaxManagerTest, TheUnitsStartOnTheStartUpAfterTheIdReply) {
    Start(3);
    StepUntil([] { return MaxManager::IsObtainedID(); });
    EXPECT_FALSE(MaxManager::_isInitComplete);
    EXPECT_FALSE(PoolsStarted());
    StepUntil([this] { return PoolsStarted(); });
}

// The second Init comes before start-up is complete and overrides the wish for units made in
// Start. Settle leaves room for a pool that would start late.
TEST_F(MaxManagerTest, UnitsAreNotStartedWhenNotNeeded) {
    Start();
    MaxManager::Init(false, true);
    StepUntil([] { return MaxManager::IsInitComplete(); });
    Settle();
    EXPECT_FALSE(MaxRewardAd::Instance().pool().IsInit());
    EXPECT_FALSE(MaxInterAd::Instance().pool().IsInit());
}

TEST_F(MaxManagerTest, FirstLoadsComeTwoSecondsAfterTheStartEachAfterOnePreBid) {
    Start();
    StepUntil([] { return MaxRewardAd::Instance().pool().IsInit(); });
    const double started = engine().time().unscaledTime();
    StepUntilLoaded();
    std::vector<Json> bids;
    for (const Json& bid : Journal(MaxSdk::kJournalFile, "prebid")) {
        // A height of 480 picks the pre-bids of the rewarded and interstitial units; a banner's is
        // 50 or 90 high.
        if (bid["height"] == 480) bids.push_back(bid);
    }
    ASSERT_EQ(bids.size(), 6u) << "one per unit";
    // The 0.1 s of slack allows for the start being noticed only between steps.
    EXPECT_GE(bids[0]["t"].get<double>(), started + 1.9);
    EXPECT_EQ(Sdk("load", "rewarded").size(), 3u);
    EXPECT_EQ(Sdk("set_local_extra_parameter", "rewarded").size(), 3u);
    EXPECT_EQ(Sdk("set_local_extra_parameter", "rewarded")[0]["key"], "amazon_ad_response");
    StepUntil([&] { return Tracked("ad_fill") >= 6; });
}

// Each list is taken by itself: five ids replace the three rewarded units, in the server's order,
// while the empty list leaves the interstitials alone. The replacement is tracked as one event,
// not one per id.
TEST_F(MaxManagerTest, TheServerIdsReplaceTheBuiltInUnits) {
    backend.SetTag(kTag, R"({"idList":{"rewardIds":["r1","r2","r3","r4","r5"],"interIds":[]}})");
    Start();
    StepUntilLoaded(8);
    std::vector<std::string> units;
    for (const Json& line : Sdk("load", "rewarded")) units.push_back(line["unit"]);
    EXPECT_EQ(units, (std::vector<std::string>{"r1", "r2", "r3", "r4", "r5"}));
    EXPECT_EQ(Sdk("load", "interstitial").size(), 3u) << "an empty list keeps the built-in ones";
    EXPECT_EQ(Tracked("adunit_replace"), 1u);
}

TEST_F(MaxManagerTest, AnEarnedVideoPaysOnceTwoFramesAfterItsClose) {
    Start();
    // Revenue above 0 marks a loaded video; an earlier show would have nothing to play.
    StepUntil([] { return MaxRewardAd::Instance().CurrentHeightRevenue() > 0; });
    RewardEar ear;
    int paid = 0;
    // The SDK repeats its callbacks; paying on both would make the sum of amounts 10 instead of 5.
    MaxSdk::Current().script().units.duplicates = 2;
    MaxRewardAd::Instance().ShowRewardedAd({RewardLocation::rvCoins, 5},
                                           [&](const Reward& r) { paid += r.Amount; });
    StepUntil([] { return MaxSdk::Current().page() == nullptr; });
    EXPECT_EQ(paid, 0) << "not within the close";
    engine().StepFrames(3);
    EXPECT_EQ(paid, 5);
    EXPECT_EQ(ear.heard, 1);
    EXPECT_EQ(DataManager::SkinShowIndex(), 1);
}

}  // namespace

namespace {

// Whether MAX reports the reward before the close decides the whole payment, and the wrapper keeps the
// show's callback only until it is paid.
TEST_F(MaxManagerTest, AVideoPaysOnlyWhenMaxRewardedItBeforeTheClose) {
    Start();
    StepUntil([] { return MaxRewardAd::Instance().CurrentHeightRevenue() > 0; });
    // The paying case comes last, so it also shows that the callbacks left from the two unpaid
    // shows add nothing.
    for (const auto& [timing, pays] :
         {std::pair{MaxSdk::RewardTiming::Never, false}, std::pair{MaxSdk::RewardTiming::AfterClose, false},
          std::pair{MaxSdk::RewardTiming::BeforeClose, true}}) {
        SCOPED_TRACE(static_cast<int>(timing));
        // A show uses up its video, so each case waits for the reload.
        StepUntil([] { return MaxRewardAd::Instance().CurrentHeightRevenue() > 0; });
        RewardEar ear;
        const int shownBefore = DataManager::SkinShowIndex();
        int paid = 0;
        MaxSdk::Current().script().units.reward = timing;
        MaxRewardAd::Instance().ShowRewardedAd({RewardLocation::rvCoins, 5}, [&](const Reward&) { ++paid; });
        StepUntil([] { return MaxSdk::Current().page() == nullptr; });
        engine().StepFrames(3);
        EXPECT_EQ(paid, pays ? 1 : 0);
        EXPECT_EQ(ear.heard, pays ? 1 : 0);
        EXPECT_EQ(DataManager::SkinShowIndex(), shownBefore + (pays ? 1 : 0));
        EXPECT_EQ(static_cast<bool>(MaxRewardAd::Instance()._receiveRewardAction), !pays)
            << "a paid show's callback is dropped";
    }
}

}  // namespace
