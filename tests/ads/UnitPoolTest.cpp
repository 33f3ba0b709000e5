/*
 * Runs the same cases against four UnitPool rule sets, two per network, with a fake SDK that
 * records loads, pre-bids and shows. The test plays the SDK's side: it initialises the pool, steps
 * the engine past the first-load delay, then reports fills, failures, rewards and closes through
 * the pool's callbacks. Choosing a unit rests on both the pool's own record of a fill and the
 * fake's `ready` set, so a test that wants a showable ad sets both. Back-off retries and answers
 * to closed shows need engine time, so the engine is stepped before they are checked.
 */
#include "ads/UnitPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "ads/AdmobPools.h"
#include "ads/MaxPools.h"
#include "data/analytics/TgaManager.h"
#include "platform/sdk/AnalyticsService.h"
#include "tests/data/GameServicesFixture.h"

namespace {

// The network's SDK as the pool sees it: what it was asked, and which units it reports ready.
struct FakeNetwork {
    std::set<std::string> ready;
    std::vector<std::string> loads, preBids, shows;

    // The closures keep this object's address, so the fake must outlive a pool using them and must
    // not move. Without a pre-bid, that function is left empty.
    UnitPoolNetwork Calls(bool preBid = true) {
        UnitPoolNetwork calls;
        calls.IsReady = [this](const std::string& id) { return ready.count(id) > 0; };
        calls.Load = [this](const std::string& id) { loads.push_back(id); };
        calls.Show = [this](const std::string& id) {
            shows.push_back(id);
            // A shown ad is used up; if it stayed ready, the fake would go on offering a unit that
            // holds nothing.
            ready.erase(id);
        };
        if (preBid) calls.PreBidLoad = [this](const std::string& id) { preBids.push_back(id); };
        return calls;
    }
};

// One network's pool of one ad type: the same cases run for each.
struct PoolKind {
    const char* name;
    UnitPoolRules (*rules)();
    bool preBid;                  // first loads go through the network's pre-bid
    std::vector<double> backOff;  // seconds before the reloads after 1, 2, 3, ... failures in a row
};

// Waits of the Max kinds double from 2 seconds and stop at 64; those of the AdMob kinds grow by 40
// and stop at 120. The last value is listed twice to check that the wait stays at its ceiling.
const PoolKind kKinds[] = {
    {"MaxRewarded", [] { return MaxPools::Rules("rv"); }, true, {2, 4, 8, 16, 32, 64, 64}},
    {"MaxInterstitial", [] { return MaxPools::Rules("inter"); }, true, {2, 4, 8, 16, 32, 64, 64}},
    {"AdMobRewarded", [] { return AdmobPools::Rules("rv"); }, false, {40, 80, 120, 120}},
    {"AdMobInterstitial", [] { return AdmobPools::Rules("inter"); }, false, {40, 80, 120, 120}},
};

AdUnitInfo Ad(double revenue, std::string creative) {
    AdUnitInfo info;
    info.networkName = "Net";
    info.revenue = revenue;
    info.creativeIdentifier = std::move(creative);
    return info;
}

class UnitPoolTest : public GameServicesTest, public ::testing::WithParamInterface<PoolKind> {
  protected:
    UnitPoolTest() : pool(GetParam().rules(), network.Calls(GetParam().preBid), {"a", "b", "c"}) {
        TgaManager::Init();
    }

    bool rewarded() const { return pool.rules().adType == "rv"; }
    // What the first loads went through: the pre-bid where the network has one.
    const std::vector<std::string>& firstLoads() const {
        return GetParam().preBid ? network.preBids : network.loads;
    }
    PoolUnit& unit(size_t index) { return *pool.units().at(index); }
    std::vector<std::string> Events() const {
        return Names(platform::AnalyticsService::kJournalFile, "track");
    }
    // Counts over the whole journal of the test, setup included, so the no-fill test compares
    // counts taken before and after a call.
    size_t CountEvents(const std::string& name) const {
        const std::vector<std::string> events = Events();
        return static_cast<size_t>(std::count(events.begin(), events.end(), name));
    }

  public:
    // Public, like Loaded below, because the arranging lambdas of the no-fill cases call it
    // through a UnitPoolTest reference, which protected access refuses even from inside a derived
    // test class.
    void Step(double seconds) { engine().StepSeconds(seconds); }
    // Initialised, every unit's first load started, and the first units holding ads of `revenues`.
    void Loaded(const std::vector<double>& revenues) { Loaded(pool, network, revenues); }
    void Loaded(UnitPool& some, FakeNetwork& calls, const std::vector<double>& revenues) {
        some.Initialize({});
        // Just past the longest first-load delay of 2 seconds, so the first loads are under way
        // for each kind. Units past the end of `revenues` stay loading.
        engine().StepSeconds(2.1);
        for (size_t i = 0; i < revenues.size(); ++i) {
            const std::string& id = some.units().at(i)->AdUnitId;
            some.OnLoaded(id, Ad(revenues[i], "creative-" + std::to_string(i)));
            calls.ready.insert(id);
        }
    }

  protected:
    // A show at `location` whose answers go to `answers`.
    void Show(std::vector<bool>& answers, const std::string& location = "test") {
        // An answer can arrive frames after Show, so the vector, held by reference, has to outlive
        // the pending show.
        pool.Show(location, [&answers](bool paid) { answers.push_back(paid); });
    }

    // Declared before the pool, whose closures point into it: members are built in this order and
    // destroyed in reverse.
    FakeNetwork network;
    UnitPool pool;
};

INSTANTIATE_TEST_SUITE_P(Networks, UnitPoolTest, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(UnitPoolTest, FirstLoadsComeAfterTheNetworksDelayThroughAPreBidWhereItHasOne) {
    const double delay = pool.rules().firstLoadSeconds;
    EXPECT_DOUBLE_EQ(delay, GetParam().name == std::string("AdMobInterstitial") ? 0 : 2);
    pool.Initialize({});
    // A second Initialize changes nothing: the ids stay a, b and c, and no replacement is
    // reported.
    pool.Initialize({"x"});
    if (delay > 0) {
        engine().StepSeconds(delay - 0.1);
        EXPECT_TRUE(firstLoads().empty());
    }
    engine().StepSeconds(0.2);
    EXPECT_EQ(firstLoads(), (std::vector<std::string>{"a", "b", "c"})) << "built-in units, in order";
    if (GetParam().preBid) {
        EXPECT_TRUE(network.loads.empty());
    }
    EXPECT_EQ(pool.CurAdUnitIdStr(), "a;b;c;");
    EXPECT_EQ(CountEvents("adunit_replace"), 0u);
    EXPECT_EQ(CountEvents("ad_request"), 3u);

    pool.OnLoadFailed("a", 204);
    engine().StepSeconds(GetParam().backOff.front() + 0.1);
    // With a pre-bid this list holds just the retry; without one it also holds the first load of
    // a, hence 2.
    EXPECT_EQ(std::count(network.loads.begin(), network.loads.end(), "a"), GetParam().preBid ? 1 : 2)
        << "later loads skip the pre-bid";
    EXPECT_EQ(network.preBids.size(), GetParam().preBid ? 3u : 0u);
}

TEST_P(UnitPoolTest, FiveServerIdsMakeFiveUnitsReportedAsAReplacement) {
    // Server ids take the place of the three built-in ones. The repeated s2 still gets a unit and
    // a first load of its own, so five ids give five loads but one replacement event.
    pool.Initialize({"s1", "s2", "s3", "s4", "s2"});
    ASSERT_EQ(pool.units().size(), 5u);
    EXPECT_EQ(pool.CurAdUnitIdStr(), "s1;s2;s3;s4;s2;") << "duplicates kept";
    engine().StepSeconds(2.1);
    EXPECT_EQ(firstLoads().size(), 5u);
    EXPECT_EQ(CountEvents("adunit_replace"), 1u);
}

TEST_P(UnitPoolTest, TheReadyUnitOfStrictlyHighestRevenueShowsTiesGoingToTheEarlierOne) {
    Loaded({0.002, 0.003, 0.003});
    EXPECT_DOUBLE_EQ(pool.CurrentHeightRevenue(), 0.003);
    std::vector<bool> answers;
    Show(answers);
    EXPECT_EQ(network.shows, std::vector<std::string>{"b"});
    EXPECT_EQ(unit(1).Revenue, 0) << "a shown unit holds no ad";
    EXPECT_FALSE(unit(1).isLoadSuccess);

    // Unit a still records 0.002 but is no longer ready, so it is passed over. Unit c is then the
    // only candidate and must be chosen although its revenue does not exceed 0.
    network.ready = {"c"};
    unit(2).Revenue = 0;
    EXPECT_DOUBLE_EQ(pool.CurrentHeightRevenue(), 0);
    Show(answers);
    EXPECT_EQ(network.shows, (std::vector<std::string>{"b", "c"})) << "a lone ready unit of revenue 0";
    network.ready.clear();
    EXPECT_DOUBLE_EQ(pool.CurrentHeightRevenue(), 0) << "units not ready count for nothing";
}

TEST_P(UnitPoolTest, FailuresBackOffByTheNetworksStepsAndAnAcceptedAdResetsIt) {
    pool.Initialize({});
    engine().StepSeconds(2.1);
    // First loads sent as pre-bids do not appear in `loads`, so the count for a starts at 0 there
    // and at 1 elsewhere.
    size_t loads = GetParam().preBid ? 0 : 1;
    for (const double delay : GetParam().backOff) {
        SCOPED_TRACE(delay);
        pool.OnLoadFailed("a", -1009);
        pool.OnLoadFailed("b", -1009);  // a second unit keeps its own count
        // Brackets each wait by 0.1 seconds: for a wait of 2, no new load at 1.9 and one at 2.1.
        engine().StepSeconds(delay - 0.1);
        EXPECT_EQ(std::count(network.loads.begin(), network.loads.end(), "a"), static_cast<long>(loads));
        engine().StepSeconds(0.2);
        EXPECT_EQ(std::count(network.loads.begin(), network.loads.end(), "a"), static_cast<long>(++loads));
    }
    EXPECT_EQ(pool.failErrorCode(), -1009);
    pool.OnLoaded("a", Ad(0.1, "fresh"));
    EXPECT_EQ(unit(0).delayReload, 0);
    pool.OnLoadFailed("a", 204);
    engine().StepSeconds(GetParam().backOff.front() + 0.1);
    EXPECT_EQ(std::count(network.loads.begin(), network.loads.end(), "a"), static_cast<long>(loads + 1));
}

TEST_P(UnitPoolTest, ARepeatedCreativeIsReportedButRejectedAndReloadedWhereTheNetworkAsks) {
    Loaded({0.3});
    std::vector<bool> answers;
    Show(answers);
    pool.OnLoaded("a", Ad(0.3, "creative-0"));
    if (!pool.rules().rejectRepeatedCreative) {
        EXPECT_TRUE(unit(0).isLoadSuccess) << "accepted as any other";
        EXPECT_DOUBLE_EQ(unit(0).Revenue, 0.3);
        return;
    }
    EXPECT_FALSE(unit(0).isLoadSuccess);
    EXPECT_TRUE(unit(0).isWaitReLoad);
    EXPECT_EQ(CountEvents("ad_fill"), 2u) << "both fills are reported";
    engine().StepSeconds(2.1);
    // The exact match relies on the first loads having gone through the pre-bid, which leaves the
    // retry as the only entry.
    EXPECT_EQ(network.loads, std::vector<std::string>{"a"});
    pool.OnLoaded("a", Ad(0.3, "creative-9"));
    EXPECT_TRUE(unit(0).isLoadSuccess);
    EXPECT_DOUBLE_EQ(unit(0).Revenue, 0.3);
}

TEST_P(UnitPoolTest, EachNoFillCodeTakesItsAction) {
    using Arrange = void (*)(UnitPoolTest&, UnitPool&, FakeNetwork&);
    struct Case {
        const char* name;
        std::vector<std::string> ids;
        Arrange arrange;
        int code;
        std::vector<std::string> loads;  // what the classification started loading
    };
    const std::vector<std::string> abc = {"a", "b", "c"};
    const Case cases[] = {
        {"not initialised",
         abc,
         [](UnitPoolTest&, UnitPool&, FakeNetwork&) {},
         UnitPool::kNotInitialized,
         {}},
        {"no units",
         {},
         [](UnitPoolTest&, UnitPool& p, FakeNetwork&) { p.Initialize({}); },
         UnitPool::kNoUnits,
         {}},
        {"all loading",
         abc,
         [](UnitPoolTest& t, UnitPool& p, FakeNetwork&) {
             p.Initialize({});
             t.Step(2.1);
         },
         UnitPool::kAllLoading,
         {}},
        {"all waiting",
         abc,
         [](UnitPoolTest& t, UnitPool& p, FakeNetwork& n) {
             t.Loaded(p, n, {});
             for (const char* id : {"a", "b", "c"}) p.OnLoadFailed(id, 204);
         },
         UnitPool::kAllWaiting,
         {}},
        {"all idle", abc, [](UnitPoolTest&, UnitPool& p, FakeNetwork&) { p.Initialize({}); },
         UnitPool::kAllIdle, abc},
        {"mixed",
         abc,
         [](UnitPoolTest& t, UnitPool& p, FakeNetwork& n) {
             t.Loaded(p, n, {});
             p.OnLoadFailed("a", 204);
         },
         UnitPool::kNoneLoaded,
         {}},
        // Accepted ads the SDK no longer reports ready are loaded again, or the pool would stay empty.
        {"loaded but expired",
         abc,
         [](UnitPoolTest& t, UnitPool& p, FakeNetwork& n) {
             t.Loaded(p, n, {0.1});
             n.ready.clear();
         },
         UnitPool::kLoadedNotReady,
         {"a"}},
        {"ready now",
         abc,
         [](UnitPoolTest& t, UnitPool& p, FakeNetwork& n) { t.Loaded(p, n, {0.1}); },
         UnitPool::kReadyNow,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeNetwork calls;
        // Calls() keeps its default of offering a pre-bid whatever the kind, so a load may land in
        // either list and the check below joins both.
        UnitPool some(GetParam().rules(), calls.Calls(), c.ids);
        c.arrange(*this, some, calls);
        // Sizes taken after the arranging cut off the loads that setup started, leaving those the
        // classification itself asked for.
        const size_t before = calls.loads.size(), bidsBefore = calls.preBids.size();
        const size_t suspends = CountEvents("ad_load_suspend");
        EXPECT_EQ(some.NotFindReadyAds(7), c.code);
        std::vector<std::string> started(calls.loads.begin() + static_cast<long>(before), calls.loads.end());
        started.insert(started.end(), calls.preBids.begin() + static_cast<long>(bidsBefore),
                       calls.preBids.end());
        EXPECT_EQ(started, c.loads);
        // The idle pool is initialised but not yet stepped to its first loads. It is the one case
        // reported as suspended, and the classification starts all three of its units.
        EXPECT_EQ(CountEvents("ad_load_suspend") - suspends, c.code == UnitPool::kAllIdle ? 1u : 0u);
    }
    // One event per classification, even for the case where a unit is ready now.
    EXPECT_EQ(CountEvents("ad_show_but_none"), std::size(cases));
}

TEST_P(UnitPoolTest, AShowWithoutAReadyUnitAnswersFalseAtOnceAndReportsItsInterval) {
    std::vector<bool> answers;
    Show(answers);
    EXPECT_EQ(answers, std::vector<bool>{false}) << "-100: the pool never started";
    Loaded({0.1});
    network.ready.clear();
    Show(answers);
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_EQ(CountEvents("ad_need_show"), 2u);
}

TEST_P(UnitPoolTest, EveryShowIsAnsweredOnceAndADuplicateEventFindsNothing) {
    Loaded({0.1, 0.2});
    const size_t loadsBefore = network.loads.size();
    std::vector<bool> first, second;
    Show(first);
    Show(second);
    EXPECT_EQ(first, std::vector<bool>{false}) << "replaced by the second request";
    // Unit b has the higher revenue and goes first; showing it uses it up, so the second request
    // gets a.
    ASSERT_EQ(network.shows, (std::vector<std::string>{"b", "a"}));
    pool.OnDisplayed("a", Ad(0.1, "creative-0"));
    pool.OnReceivedReward("a");
    pool.OnReceivedReward("a");
    pool.OnHidden("a");
    pool.OnHidden("a");
    pool.OnHidden("b");  // the replaced show's late close
    EXPECT_TRUE(second.empty()) << "paid two frames after the close, not within it";
    engine().StepFrames(1);
    EXPECT_TRUE(second.empty());
    engine().StepFrames(2);
    EXPECT_EQ(second, std::vector<bool>{true});
    EXPECT_EQ(first, std::vector<bool>{false});
    // The repeated close of a and the late close of b add no load; the subtraction leaves out what
    // setup loaded.
    EXPECT_EQ(network.loads.size() - loadsBefore, 1u) << "one reload per close";
}

TEST_P(UnitPoolTest, AFailedDisplayAnswersFalseOnceAndLoadsAgain) {
    Loaded({0.1});
    std::vector<bool> answers;
    Show(answers);
    const size_t before = network.loads.size();
    pool.OnDisplayFailed("a", -23);
    pool.OnDisplayFailed("a", -23);
    pool.OnHidden("a");
    // Answers after a close take a few frames, so stepping three would bring out a second one
    // caused by the repeated failure or the close.
    engine().StepFrames(3);
    EXPECT_EQ(answers, std::vector<bool>{false});
    if (pool.rules().displayFailLoadsAtOnce) {
        EXPECT_EQ(network.loads.size(), before + 1) << "at once, once";
        EXPECT_TRUE(unit(0).IsLoading);
    } else {
        EXPECT_TRUE(unit(0).isWaitReLoad);
        engine().StepSeconds(2.1);
        EXPECT_EQ(network.loads, std::vector<std::string>{"a"});
    }
    // The event is counted for each callback, while the answer and the reload come once per show.
    EXPECT_EQ(CountEvents("ad_show_fail"), 2u);
}

TEST_P(UnitPoolTest, ACloseBeforeTheRewardPaysARewardedVideoNothing) {
    Loaded({0.1});
    std::vector<bool> answers;
    Show(answers);
    // The close settles the outcome: a rewarded video without its reward is answered false, and
    // the late reward does not change that.
    pool.OnHidden("a");
    pool.OnReceivedReward("a");  // after the close: too late
    engine().StepFrames(3);
    if (rewarded()) {
        EXPECT_EQ(answers, std::vector<bool>{false});
    } else {
        EXPECT_EQ(answers, std::vector<bool>{true}) << "an interstitial continues after any close";
    }
}

// The close hook is the moment a network pays at the close itself; the answer still waits its frames.
TEST_P(UnitPoolTest, AnEarnedCloseRunsItsHookAtOnceAndAnswersFramesLater) {
    Loaded({0.1});
    std::vector<std::string> order;
    pool.Show(
        "test", [&order](bool paid) { order.push_back(paid ? "paid" : "unpaid"); },
        [&order] { order.push_back("at close"); });
    pool.OnReceivedReward("a");
    pool.OnHidden("a");
    EXPECT_EQ(order, std::vector<std::string>{"at close"});
    engine().StepFrames(3);
    EXPECT_EQ(order, (std::vector<std::string>{"at close", "paid"}));
    // A duration is expected for an interstitial whose rules ask for it, so both rewarded kinds
    // expect 0 events.
    const bool duration = !rewarded() && pool.rules().closeSendsDuration;
    EXPECT_EQ(CountEvents("ad_inter_time"), duration ? 1u : 0u) << "AdMob's close sends no duration";
}

}  // namespace
