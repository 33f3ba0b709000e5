/*
 * Checks how the ad layer chooses a network for each ad type, starts the networks and routes
 * requests, with a loopback backend serving the strategy text. The strategy tests set the tag,
 * call Convert and then read AdManager's state and the journals written by analytics and MAX. The
 * managers keep static state, so the table tests call NewRun for each case, which also moves the
 * journal baselines past older records. In the tables 1 is MAX, 2 IronSource, 3 AdMob, 4 AdMob
 * paired with MAX and 5 IronSource paired with MAX.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "ads/AdmobAdMgr.h"
#include "ads/IsAdManager.h"
#include "ads/MaxBannerAd.h"
#include "ads/MaxInterAd.h"
#include "ads/MaxManager.h"
#include "ads/MaxRewardAd.h"
#include "ads/RadicalAdMgr.h"
#include "ads/UnitPool.h"
#include "data/analytics/TgaManager.h"
#include "data/backend/CommHttpManager.h"
#include "data/backend/Config.h"
#include "data/backend/UserNetInfo.h"
#include "data/player/DataManager.h"
#include "framework/core/ProfileMgr.h"
#include "platform/core/Log.h"
#include "platform/sdk/AdmobSdk.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/MaxSdk.h"
#include "platform/sdk/PreBid.h"
#include "tests/data/GameServicesFixture.h"
#include "tests/framework/LogSwitch.h"

namespace {

using platform::AnalyticsService;
using platform::Json;
using P = AdStrategyPlatform;

// The ad layer of one run on the loopback backend, whose tag service holds the strategy.
class AdStrategyTest : public GameServicesTest {
  protected:
    AdStrategyTest() { NewRun(); }
    ~AdStrategyTest() override {
        ResetNetworks();
        AdManager::IsShowAdSet = true;
        // The listener captures this fixture, so it must be removed before the fixture is gone.
        platform::Log::RemoveListener(listener_);
    }

    // The flags are cleared before InitSdk, since values left by the former run would look like
    // networks already started. The baselines are read last, so records made during start-up are
    // left out of Tracked and AdShows.
    void NewRun() {
        Restart();
        ResetNetworks();
        TgaManager::Init();
        AdManager::InitSdk();
        trackedBefore_ = Journal(AnalyticsService::kJournalFile).size();
        adsBefore_ = Journal(platform::MaxSdk::kJournalFile).size();
    }
    // These flags are static and outlive a run within the test process, so NewRun and the
    // destructor both clear them.
    static void ResetNetworks() {
        MaxManager::_isNeedLoad = MaxManager::_isObtainedID = MaxManager::_isLoaded = false;
        MaxManager::_isInitComplete = MaxManager::_isSdkInitialized = false;
        AdmobAdMgr::Reset();
        MaxBannerAd::Instance().CurrentHeightRevenue = 0;
    }

    // The conversion data of `mediaSource` (none: no model) asks for the strategy; waits for the
    // networks to start, MAX's SDK answering and its replacement ids in.
    void Convert(std::optional<std::string> mediaSource) {
        AFModel model;
        model.media_source = mediaSource;
        // A missing source is passed as a null model, while an empty one is passed as a model with
        // empty text; the tables rely on both forms.
        AdManager::GetAdPlatform(mediaSource ? &model : nullptr);
        // The ids are awaited only when MAX is to load; with a strategy of AdMob alone it is not,
        // and its SDK answer is enough.
        StepUntil([] {
            return AdManager::IsInitialized() && MaxManager::_isSdkInitialized &&
                   (!MaxManager::_isNeedLoad || MaxManager::IsObtainedID());
        });
    }
    // Each of MAX's two pools has a unit that holds an ad.
    void MaxUnitsLoaded() {
        StepUntil([] {
            for (UnitPool* pool : {&MaxRewardAd::Instance().pool(), &MaxInterAd::Instance().pool()}) {
                const auto& units = pool->units();
                // An empty pool also satisfies none_of, so a pool without units counts as not
                // loaded and the wait goes on.
                if (std::none_of(units.begin(), units.end(), [](const auto& u) { return u->isLoadSuccess; }))
                    return false;
            }
            return true;
        });
    }
    void Strategy(const std::string& config) { backend.SetTag(AdManager::kPlatformTag, config); }

    // This run's analytics events of that name, and ad requests.
    std::vector<Json> Tracked(const std::string& name) const {
        std::vector<Json> found;
        const std::vector<Json> journal = Journal(AnalyticsService::kJournalFile);
        // Starts at the baseline taken by NewRun and keeps the journal's order, so back() of the
        // result is the newest event of this run.
        for (std::size_t i = trackedBefore_; i < journal.size(); ++i) {
            if (journal[i].value("call", "") == "track" && journal[i].value("name", "") == name)
                found.push_back(journal[i]["properties"]);
        }
        return found;
    }
    // Moves the ad baseline alone; analytics events are still counted from the start of the run.
    void ForgetAdShows() { adsBefore_ = Journal(platform::MaxSdk::kJournalFile).size(); }
    std::vector<Json> AdShows() const {
        const std::vector<Json> journal = Journal(platform::MaxSdk::kJournalFile);
        std::vector<Json> shows;
        for (std::size_t i = adsBefore_; i < journal.size(); ++i) {
            if (journal[i].value("call", "") == "show") shows.push_back(journal[i]);
        }
        return shows;
    }
    std::vector<int> InitErrors() const {
        std::vector<int> codes;
        for (const Json& properties : Tracked("ad_init_fail")) codes.push_back(properties["ad_init_Error"]);
        return codes;
    }
    // The order inter, rv, banner, mrec matches Entry's number arguments, so a table row can be
    // compared directly.
    std::vector<P> Types() const {
        return {AdManager::PlatformOf("inter"), AdManager::PlatformOf("rv"), AdManager::PlatformOf("banner"),
                AdManager::PlatformOf("mrec")};
    }

    // The debug log on, its ad lines kept.
    void KeepAdLog() {
        SetTestLogSwitch(true);
        // A second listener would record each line twice. The switch is turned on before this
        // return, so a repeated call still has that effect.
        if (listener_ >= 0) return;
        listener_ = platform::Log::AddListener([this](platform::LogLevel, std::string_view line) {
            if (line.find("广告-") != std::string_view::npos) adLog.emplace_back(line);
        });
    }
    bool Logged(std::string_view part) const {
        for (const std::string& line : adLog) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    std::vector<std::string> adLog;

  private:
    int listener_ = -1;
    std::size_t trackedBefore_ = 0;
    std::size_t adsBefore_ = 0;
};

// Builds one element of the Config list. The source goes in as it is, so it must be text that
// needs no JSON escaping.
std::string Entry(const std::string& source, int inter, int rv, int banner, int mrec) {
    return R"({"media_source":")" + source + R"(","inter_platform":)" + std::to_string(inter) +
           R"(,"reward_platform":)" + std::to_string(rv) + R"(,"banner_platform":)" + std::to_string(banner) +
           R"(,"mrec_platform":)" + std::to_string(mrec) + "}";
}

TEST_F(AdStrategyTest, StartUpStartsAmazonPreBiddingForMaxOnce) {
    // The fixture's constructor has already run InitSdk, so the test has only to read what
    // start-up wrote.
    const std::vector<Json> inits = Journal(platform::MaxSdk::kJournalFile, "prebid_init");
    ASSERT_EQ(inits.size(), 1u);
    const Json& init = inits[0];
    EXPECT_EQ(init["app_id"], Config::Current().amazonAppid);
    EXPECT_TRUE(init["test_mode"].get<bool>() && init["logging"].get<bool>() &&
                init["geolocation"].get<bool>());
    EXPECT_EQ(init["mraid_policy"], "custom");
    EXPECT_EQ(init["network"], "Max");
    EXPECT_EQ(init["mraid_versions"], Json::array({"1.0", "2.0", "3.0"}));
    EXPECT_EQ(Journal(platform::MaxSdk::kJournalFile, "prebid_geolocation").size(), 1u);
    EXPECT_TRUE(platform::PreBid::Current().initialized());
}

// A null or empty source is looked up as Organic, in exact case. The last matching entry wins,
// wherever a default stands; without a match the last Default serves, and without that every type
// is MAX. Error -101 stands for no text received, -102 for text without a readable Config list and
// -103 for neither a match nor a default.
TEST_F(AdStrategyTest, TheEntryOfTheMediaSourceElseTheDefaultSetsEveryType) {
    struct Case {
        const char* what;
        std::optional<std::string> tag;  // none: the tag service fails
        std::optional<std::string> mediaSource;
        std::vector<P> types;  // inter, rv, banner, mrec
        std::vector<int> errors;
    };
    // Four copies of MAX, the result expected whenever the strategy cannot be used.
    const std::vector<P> allMax(4, P::Max);
    const std::vector<Case> cases = {
        {"a later entry of the source wins",
         R"({"Config":[)" + Entry("Organic", 1, 1, 1, 1) + "," + Entry("Organic", 2, 3, 1, 1) + "]}",
         std::nullopt,
         {P::IronSource, P::Admob, P::Max, P::Max},
         {}},
        {"the default serves every other source",
         R"({"Config":[)" + Entry("Default", 5, 4, 1, 1) + "]}",
         "googleadwords_int",
         {P::IronSourceMax, P::AdmobMax, P::Max, P::Max},
         {}},
        {"a later default wins too",
         R"({"Config":[)" + Entry("Default", 2, 2, 2, 1) + "," + Entry("Default", 3, 3, 3, 1) + "]}",
         "x",
         {P::Admob, P::Admob, P::Admob, P::Max},
         {}},
        {"the match before the default",
         R"({"Config":[)" + Entry("fb", 3, 3, 3, 3) + "," + Entry("Default", 2, 2, 2, 2) + "]}",
         "fb",
         std::vector<P>(4, P::Admob),
         {}},
        {"an empty source is organic",
         R"({"Config":[)" + Entry("Organic", 2, 2, 2, 2) + "]}",
         "",
         std::vector<P>(4, P::IronSource),
         {}},
        {"the match is case-sensitive",
         R"({"Config":[)" + Entry("organic", 2, 2, 2, 2) + "]}",
         "Organic",
         allMax,
         {-103}},
        {"an entry without a source is skipped",
         R"({"Config":[{"inter_platform":3,"reward_platform":3},)" + Entry("Organic", 2, 1, 1, 1) + "]}",
         "Organic",
         {P::IronSource, P::Max, P::Max, P::Max},
         {}},
        {"no reply", std::nullopt, std::nullopt, allMax, {-101}},
        {"an empty tag", "", std::nullopt, allMax, {-101}},
        {"not JSON", "{oops", std::nullopt, allMax, {-102}},
        {"no Config list", R"({"Other":[]})", std::nullopt, allMax, {-102}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewRun();
        if (c.tag) Strategy(*c.tag);
        // A case without a tag makes the request itself fail, which is a different path from a tag
        // holding empty text, though both report -101.
        backend.SetFault(c.tag ? TestBackend::Fault::None : TestBackend::Fault::Status);
        Convert(c.mediaSource);
        // Cleared at once, so the next case starts its run on a working backend.
        backend.SetFault(TestBackend::Fault::None);
        EXPECT_EQ(Types(), c.types);
        EXPECT_EQ(InitErrors(), c.errors);
        // The start is reported exactly once in failed cases too, so starts and failures can be
        // compared.
        ASSERT_EQ(Tracked("ad_init_start").size(), 1u);
        if (c.errors.empty()) {
            EXPECT_EQ(InitErrors(), std::vector<int>{});
        } else {
            EXPECT_EQ(Tracked("ad_init_fail").back()["retry_count"], 0);
            EXPECT_EQ(AdManager::InitPlatforms(), std::set<P>{P::Max}) << "the defaults stay";
        }
    }
}

// Server values 0, 6 and -1 lie outside 1 to 5 and become MAX, while an override of 9 reaches both
// the chosen platform and the start set unchanged. A pair puts its two networks in the start set
// rather than itself: 4 gives AdMob and MAX.
TEST_F(AdStrategyTest, AServerValueIsCheckedButADebugOverrideIsTakenUnchanged) {
    struct Case {
        int server;
        int override;  // "TestAdPlatform_rv"; 0 none
        P chosen;
        std::set<P> started;
    };
    const std::vector<Case> cases = {
        {1, 0, P::Max, {P::Max}},
        {3, 0, P::Admob, {P::Admob}},
        {4, 0, P::AdmobMax, {P::Admob, P::Max}},
        {5, 0, P::IronSourceMax, {P::IronSource, P::Max}},
        {0, 0, P::Max, {P::Max}},
        {6, 0, P::Max, {P::Max}},
        {-1, 0, P::Max, {P::Max}},
        {1, 3, P::Admob, {P::Admob}},
        {1, 9, static_cast<P>(9), {static_cast<P>(9)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.server) + " with override " + std::to_string(c.override));
        NewRun();
        // Written for every case, 0 included, so an override from the case before cannot linger.
        // It has to be in place before Convert, which makes the choice.
        ProfileMgr::SaveInt("TestAdPlatform_rv", c.override);
        Strategy(R"({"Config":[)" + Entry("Organic", 0, c.server, 0, 0) + "]}");
        Convert(std::nullopt);
        EXPECT_EQ(AdManager::PlatformOf("rv"), c.chosen);
        std::set<P> started = c.started;
        started.insert(P::Max);  // the other three types' zero became MAX
        EXPECT_EQ(AdManager::InitPlatforms(), started);
    }
    // Tracked now covers the last case only, server 1 with override 9: rv reports the 9, and inter
    // reports the 1 that its server value 0 was turned into. The assert comes first because back()
    // needs a non-empty list.
    ASSERT_FALSE(Tracked("ad_init_success").empty());
    Json set = Tracked("ad_init_success").back();
    EXPECT_EQ(set["rv_platform"], 9);
    EXPECT_EQ(set["inter_platform"], 1);
}

// MAX's SDK starts in every case, yet it loads ads only when some type in the entry is 1, 4 or 5.
// With 3 for every type it starts without loading, and AdMob alone serves.
TEST_F(AdStrategyTest, TheStartSetDecidesWhichNetworksStartAndWhetherMaxLoads) {
    struct Case {
        std::string entry;
        bool maxLoads;
        bool adMob;
        bool ironSource;
    };
    const std::vector<Case> cases = {
        {Entry("Organic", 1, 1, 1, 1), true, false, false},
        {Entry("Organic", 1, 4, 1, 1), true, true, false},
        {Entry("Organic", 3, 3, 3, 3), false, true, false},
        {Entry("Organic", 2, 3, 1, 1), true, true, false},  // IronSource is never started beside AdMob
        {Entry("Organic", 5, 1, 1, 1), true, false, true},
        {Entry("Organic", 2, 2, 2, 2), false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        NewRun();
        KeepAdLog();
        // A line kept from the former case could make the IronSource check below pass or fail
        // wrongly.
        adLog.clear();
        Strategy(R"({"Config":[)" + c.entry + "]}");
        Convert(std::nullopt);
        EXPECT_TRUE(MaxManager::_isSdkInitialized) << "MAX always starts";
        EXPECT_EQ(MaxManager::_isLoaded, c.maxLoads);
        EXPECT_EQ(AdmobAdMgr::_isInitComplete, c.adMob);
        // IronSource's start is recognised by its log line, which is why the debug log has to be
        // on before Convert.
        EXPECT_EQ(Logged("广告-IronSource-sdk-Init"), c.ironSource);
        // IronSource alone, as in the last case, brings no success event; with MAX, AdMob or both
        // there is a single one.
        EXPECT_EQ(Tracked("ad_init_success").size(), c.maxLoads || c.adMob ? 1u : 0u)
            << "once every started network loads";
    }
}

// One check reports at most one code. Nothing to start, nothing started and the AdMob problems
// lead to the fall back, while MAX's own problems are reported and checked again later. The MAX
// SDK case clears the ids as well and still reports only -111, which shows that the SDK is
// examined before the ids.
TEST_F(AdStrategyTest, TheMinutesCheckReportsTheFirstProblemAndFallsBackToMaxWhereNeeded) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::optional<int> error;
        bool fallBack;
    };
    // Returns the set-up as a function instead of running it, because the table is built before
    // the loop calls NewRun and the set-up must act on the new run.
    const auto started = [this](std::set<P> set) {
        return [this, set] {
            for (const char* type : {"rv", "inter", "banner", "mrec"}) AdManager::SetAdPlatform(type, 0);
            // Writes straight into AdManager's own start set, so a case can choose the networks
            // without a strategy reply.
            const_cast<std::set<P>&>(AdManager::InitPlatforms()) = set;
            AdManager::InitOtherSdk();
            // Cases that clear a start-up flag do so after this wait; an SDK answer arriving later
            // would set the flag again and hide the problem.
            StepUntil([] { return MaxManager::_isSdkInitialized; });
        };
    };
    const std::vector<Case> cases = {
        {"nothing to start", [] { const_cast<std::set<P>&>(AdManager::InitPlatforms()).clear(); }, -104,
         true},
        {"not started", [] {}, -105, true},
        {"AdMob consent",
         [=] {
             started({P::Admob, P::Max})();
             AdmobAdMgr::_IsConsentComplete = false;
         },
         -121, true},
        {"AdMob ids",
         [=] {
             started({P::Admob})();
             AdmobAdMgr::_isObtainedID = false;
         },
         -122, true},
        {"AdMob start-up",
         [=] {
             started({P::Admob})();
             AdmobAdMgr::_isInitComplete = false;
         },
         -123, true},
        {"AdMob ready", started({P::Admob, P::Max}), std::nullopt, false},
        {"MAX SDK",
         [=] {
             started({P::Max})();
             MaxManager::_isSdkInitialized = false;
             MaxManager::_isObtainedID = false;
         },
         -111, false},
        {"MAX ids",
         [=] {
             started({P::Max})();
             MaxManager::_isObtainedID = false;
         },
         -112, false},
        {"MAX start-up",
         [=] {
             started({P::Max})();
             MaxManager::_isInitComplete = false;
         },
         -113, false},
        {"MAX ready", started({P::Max}), std::nullopt, false},
        {"IronSource alone is not checked", started({P::IronSource}), std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewRun();
        c.arrange();
        // The arranged start may have loaded MAX already; after this reset a true value can come
        // only from the check's fall back.
        MaxManager::_isLoaded = false;
        AdManager::CheckInit();
        if (c.fallBack) StepUntil([] { return MaxManager::_isLoaded; });  // once MAX's SDK has answered
        EXPECT_EQ(InitErrors(), c.error ? std::vector<int>{*c.error} : std::vector<int>{});
        if (c.error) {
            // The report carries the count from before the check, 0, and the count read below is
            // already 1.
            EXPECT_EQ(Tracked("ad_init_fail")[0]["retry_count"], 0) << "counted after the report";
        }
        EXPECT_EQ(AdManager::RetryCount(), 1);
        EXPECT_EQ(MaxManager::_isLoaded, c.fallBack) << "the fall back starts MAX with loading";
        if (c.fallBack) {
            EXPECT_EQ(Types(), std::vector<P>(4, P::Max));
            EXPECT_EQ(AdManager::InitPlatforms(), std::set<P>{P::Max});
            EXPECT_TRUE(MaxManager::_isObtainedID) << "forced";
        }
        // One second past the interval lets a re-armed check run once more, taking the count from
        // 1 to 2; after a fall back it stays at 1.
        engine().StepSeconds(AdManager::kCheckSeconds + 1);
        EXPECT_EQ(AdManager::RetryCount(), c.fallBack ? 1 : 2) << "re-armed unless it fell back";
    }
}

// The reply is held back until the check has fallen back to MAX and then let through, which puts
// the two events in a fixed order.
TEST_F(AdStrategyTest, AStrategyReplyAfterTheFallBackStillAppliesAndStartsTheNetworksAgain) {
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    // Requests for other tags pass at once; the one for the strategy waits until release is set.
    backend.OnRequest([&](const TestBackend::Received& received) {
        if (received.query.find(AdManager::kPlatformTag) == std::string::npos) return;
        std::unique_lock lock(mutex);
        released.wait(lock, [&] { return release; });
    });
    Strategy(R"({"Config":[)" + Entry("Organic", 3, 3, 1, 1) + "]}");
    AdManager::GetAdPlatform(nullptr);
    // The whole interval passes without a reply, so the check finds nothing started, reports -105
    // and starts MAX.
    engine().StepSeconds(AdManager::kCheckSeconds + 1);
    EXPECT_EQ(InitErrors(), std::vector<int>{-105});
    EXPECT_EQ(AdManager::InitPlatforms(), std::set<P>{P::Max});
    {
        // The flag is changed under the mutex, so the waiting handler cannot test it and then miss
        // the notification. The block ends before notify_all, which lets the woken handler take
        // the mutex straight away.
        const std::lock_guard lock(mutex);
        release = true;
    }
    released.notify_all();
    StepUntil([] { return AdManager::IsInitialized(); });
    EXPECT_EQ(AdManager::PlatformOf("rv"), P::Admob);
    // Inter and rv ask for AdMob while banner and mrec ask for MAX, so the late reply widens the
    // start set from one network to two.
    EXPECT_EQ(AdManager::InitPlatforms(), (std::set<P>{P::Max, P::Admob}));
    StepUntil([] { return AdmobAdMgr::_isInitComplete; });
    // Three further intervals would raise the count if a check were still armed.
    engine().StepSeconds(3 * AdManager::kCheckSeconds);
    EXPECT_EQ(AdManager::RetryCount(), 1) << "no further check";
    // The handler refers to locals of this test, so it is taken off before they go out of scope.
    backend.OnRequest(nullptr);
}

TEST_F(AdStrategyTest, ASecondConversionChangesNothing) {
    Strategy(R"({"Config":[)" + Entry("Organic", 2, 2, 2, 2) + "]}");
    Convert(std::nullopt);
    // The tag now says AdMob and the second model names another source, so acting on either would
    // show in the types or in the number of start events.
    Strategy(R"({"Config":[)" + Entry("Organic", 3, 3, 3, 3) + "]}");
    AFModel other;
    other.media_source = "fb";
    AdManager::GetAdPlatform(&other);
    Settle();
    // One start event and IronSource for all four types: both come from the first conversion.
    EXPECT_EQ(Tracked("ad_init_start").size(), 1u);
    EXPECT_EQ(Types(), std::vector<P>(4, P::IronSource));
}

// Ad requests of one kind go where the strategy says; a pair serves the higher ready revenue, MAX on
// a tie (nothing ready on either side is a tie at 0).
TEST_F(AdStrategyTest, ARequestGoesToTheNetworkOfItsTypeAndAPairToTheHigherRevenue) {
    struct Case {
        int platform;
        double otherRevenue;  // IronSource's ready revenue
        bool servedByMax;
    };
    // Platform 5 is tried twice. At revenue 0 the tie goes to MAX; at 0.02 IronSource wins and,
    // with no ad to show, answers false.
    const std::vector<Case> cases = {
        {1, 0, true}, {2, 0, false},    {3, 0, false}, {4, 0, true},
        {5, 0, true}, {5, 0.02, false}, {9, 0, false},  // routed to MAX, whose pools never started for a
                                                        // value it does not serve
    };
    UserNetInfo info;
    // Level 10 just meets the default interstitial gate, so a refusal below comes from the chosen
    // network and not from pacing.
    info.CurrentLevel = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform);
        NewRun();
        CommHttpManager::SaveUserInfo(info, false);
        platform::AdmobSdk::Current().script().units.fill = false;  // AdMob's side has nothing ready
        // The overrides replace the server's 1 for these two types. Only an override can bring in
        // the 9, since a server value outside the range becomes MAX.
        ProfileMgr::SaveInt("TestAdPlatform_inter", c.platform);
        ProfileMgr::SaveInt("TestAdPlatform_rv", c.platform);
        Strategy(R"({"Config":[)" + Entry("Organic", 1, 1, 1, 1) + "]}");
        Convert(std::nullopt);
        // The wait is limited to cases that MAX serves; for platform 9 its pools do not start, and
        // waiting for them could not succeed.
        if (c.servedByMax) MaxUnitsLoaded();
        ISInterAd::Instance().CurrentHeightRevenue = c.otherRevenue;
        ISRewardAd::Instance().CurrentHeightRevenue = c.otherRevenue;
        std::vector<bool> answers;
        AdManager::ShowInter(InterLocation::StartLevel, [&](bool shown) { answers.push_back(shown); });
        AdManager::ShowRv({RewardLocation::test, 1}, nullptr);
        if (!c.servedByMax) {
            EXPECT_EQ(answers, std::vector<bool>{false}) << "a network with nothing ready answers at once";
        }
        engine().StepSeconds(1.2);
        EXPECT_EQ(answers, std::vector<bool>{c.servedByMax});
        // Two shows are the interstitial and the rewarded video, both in MAX's journal; a request
        // that went elsewhere or found no pool leaves none there.
        EXPECT_EQ(AdShows().size(), c.servedByMax ? 2u : 0u);
    }
}

// With ads removed only interstitials and the banner stop; the switch off stops all but the
// debug entries.
TEST_F(AdStrategyTest, TheGatesOfEachAdType) {
    UserNetInfo info;
    info.CurrentLevel = 20;
    CommHttpManager::SaveUserInfo(info, false);
    // Lists the formats in the order they were shown, which for the full set is the order of the
    // four requests below.
    const auto formats = [this] {
        std::vector<std::string> shown;
        for (const Json& line : AdShows()) shown.push_back(line["format"]);
        return shown;
    };
    struct Case {
        const char* what;
        bool adsOn;
        bool switchOn;
        bool bannerShow;
        std::vector<std::string> shown;
    };
    const std::vector<Case> cases = {
        {"all on", true, true, true, {"interstitial", "rewarded", "mrec", "banner"}},
        {"ads removed", false, true, true, {"rewarded", "mrec"}},
        {"switch off", true, false, true, {}},
        {"no remote banner", true, true, false, {"interstitial", "rewarded", "mrec"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewRun();
        // Starts MAX directly, with no strategy request, since this test is about the gates alone.
        MaxManager::Init(true, true);
        MaxUnitsLoaded();
        // Shows journalled before this point are dropped, so the list holds only what the requests
        // below cause.
        ForgetAdShows();
        CommHttpManager::SaveUserInfo(info, false);
        // The gates are set after the units have loaded, so a missing show is due to its gate and
        // not to an empty pool.
        AdManager::SetIsPlayOpenAds(c.adsOn);
        AdManager::IsShowAdSet = c.switchOn;
        CommConfigBean config;
        config.isBannerShow = c.bannerShow;
        DataManager::SetCommConfig(config);
        std::vector<bool> answers;
        AdManager::ShowInter(InterLocation::OpenWin, [&](bool shown) { answers.push_back(shown); });
        AdManager::ShowRv({RewardLocation::test, 1}, nullptr);
        AdManager::ShowMREC(MrecLocation::Win);
        AdManager::ShowBanner();
        engine().StepSeconds(1.2);
        EXPECT_EQ(formats(), c.shown);
        EXPECT_EQ(answers.size(), 1u) << "answered exactly once";
        // The flag follows an interstitial that really showed, not the mere request: with ads
        // removed or the switch off it stays false.
        EXPECT_EQ(AdManager::IsPlayedInter, c.shown.size() > 0 && c.shown[0] == "interstitial");
        // The flag is static, so a true value would carry over into the next case.
        AdManager::IsPlayedInter = false;
    }
    EXPECT_EQ(ProfileMgr::GetInt("NoAdsBought"), 1);
}

// ByLevel, ByDay and ByStart each compare one figure with its limit, and reaching the limit is
// enough. Empty text accepts either the days or the level: at level 5 with limits of 9 days and
// level 5 it allows, with level 6 it refuses. Unknown text allows at once. Open extra placements
// replace all of this with their own level, so level 2 against 3 is refused even with unknown
// text.
TEST_F(AdStrategyTest, ThePacingOfInterstitials) {
    struct Case {
        const char* what;
        std::optional<int> radicalLevel;  // the extra placements open with this InterOpenLevel
        std::string ctrl;
        int byLevel, byDay, byStart;
        int level;
        bool allowed;
    };
    const std::vector<Case> cases = {
        {"default at 9", std::nullopt, "ByLevel", 10, 0, 0, 9, false},
        {"default at 10", std::nullopt, "ByLevel", 10, 0, 0, 10, true},
        {"by day", std::nullopt, "ByDay", 10, 2, 0, 1, false},
        {"by day reached", std::nullopt, "ByDay", 99, 1, 0, 1, true},
        {"by start", std::nullopt, "ByStart", 0, 0, 2, 50, false},
        {"by start reached", std::nullopt, "ByStart", 99, 99, 1, 1, true},
        {"empty: the days", std::nullopt, "", 99, 1, 0, 1, true},
        {"empty: else the level", std::nullopt, "", 5, 9, 0, 5, true},
        {"empty: neither", std::nullopt, "", 6, 9, 0, 5, false},
        {"unknown text", std::nullopt, "Sometimes", 99, 99, 99, 1, true},
        {"extra placements' level", 3, "ByLevel", 10, 0, 0, 3, true},
        {"extra placements' level not reached", 3, "Sometimes", 10, 0, 0, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewRun();
        // One login day and one start, so a limit of 1 is reached and a limit of 2 is not.
        DataManager::SetLoginDays(1);
        DataManager::SetLoginCount(1);
        UserNetInfo info;
        info.CurrentLevel = c.level;
        CommHttpManager::SaveUserInfo(info, false);
        CommConfigBean config;
        config.adsconfig = {c.ctrl, c.byLevel, c.byDay, c.byStart};
        DataManager::SetCommConfig(config);
        RadicalAdConfig radical;
        radical.IsOpen = c.radicalLevel.has_value();
        // The fallback of 10 has no effect while IsOpen is false: the unknown-text case is allowed
        // at level 1.
        radical.InterOpenLevel = c.radicalLevel.value_or(10);
        RadicalAdMgr::SetRadicalAdConfig(radical);
        EXPECT_EQ(AdManager::IsShowInterAd(), c.allowed);
    }
    // This fixture's destructor does not reset the extra placements, so the test does it itself.
    RadicalAdMgr::Reset();
}

// A pair is open to both of its networks: 4 opens rv to Max and AdMob, and 5 opens the banner to
// IronSource. The network name is matched in exact case, so "max" finds nothing.
TEST_F(AdStrategyTest, WhichNetworkServesATypeAndTheAdLogLine) {
    KeepAdLog();
    for (const char* type : {"inter", "rv"}) AdManager::SetAdPlatform(type, 4);
    AdManager::SetAdPlatform("banner", 5);
    AdManager::SetAdPlatform("mrec", 2);
    EXPECT_TRUE(AdManager::IsAdTypeOpen("rv", "Max"));
    EXPECT_TRUE(AdManager::IsAdTypeOpen("rv", "AdMob"));
    EXPECT_FALSE(AdManager::IsAdTypeOpen("rv", "IronSource"));
    EXPECT_TRUE(AdManager::IsAdTypeOpen("banner", "IronSource"));
    EXPECT_FALSE(AdManager::IsAdTypeOpen("banner", "AdMob"));
    EXPECT_FALSE(AdManager::IsAdTypeOpen("mrec", "Max"));
    EXPECT_FALSE(AdManager::IsAdTypeOpen("open", "Max")) << "a type without an entry";
    EXPECT_FALSE(AdManager::IsAdTypeOpen("rv", "max"));
    EXPECT_TRUE(AdManager::IsAdPlatformOpen(P::IronSource));

    AdManager::AdLog("Max", "rv", "CommonChest", "shown");
    // Reading back() of an empty list is undefined, so the test stops here if no line was kept.
    ASSERT_FALSE(adLog.empty());
    EXPECT_NE(adLog.back().find("<color=#00FFFFFF>广告-Max-rv-CommonChest"), std::string::npos)
        << adLog.back();
    EXPECT_NE(adLog.back().find("Msg==>shown"), std::string::npos);
    // The listener stays attached with the switch off, so a list that remains empty means the line
    // was never logged.
    SetTestLogSwitch(false);
    adLog.clear();
    AdManager::AdLog("Max", "rv", "CommonChest", "shown");
    EXPECT_TRUE(adLog.empty()) << "only with the debug log on";
}

}  // namespace
