/*
 * Checks what the game reports when an ad is shown, clicked or earns money. MaxConfig turns an
 * impression into a max_ilrd event, eCPM threshold events, a Firebase event and backend requests,
 * while DotSend keeps show and click counters in the profile and sends events at certain counts.
 * The tests make these calls and read back the analytics journal, the Firebase journal and the
 * requests the loopback backend received. Analytics events can be read right after the call, but
 * requests need the engine stepped until they arrive. Journals grow through a whole test, so tests
 * with several cases remember where each case began or take the latest entry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "ads/MaxConfig.h"
#include "data/analytics/AFManager.h"
#include "data/analytics/DotManager.h"
#include "data/analytics/DotSend.h"
#include "data/analytics/FirebaseUtils.h"
#include "data/analytics/TgaManager.h"
#include "data/backend/CommHttpManager.h"
#include "framework/core/ProfileMgr.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/FirebaseServices.h"
#include "tests/data/GameServicesFixture.h"

namespace {

using platform::AnalyticsService;
using platform::FirebaseServices;
using platform::Json;
using Strings = std::vector<std::string>;

// The revenue reports of one run, with the analytics services and Firebase up and the loopback
// backend answering the lifetime-value requests with nothing to report unless a test says so.
class ImpressionRevenueTest : public GameServicesTest {
  protected:
    // The canned answers are set before the services start. Firebase comes up asynchronously, so
    // the constructor steps until its app exists; without that wait a test could report before
    // Firebase can log. None of this leaves a backend request behind, which the banner test relies
    // on when it expects an empty list.
    ImpressionRevenueTest() {
        backend.SetData("/en/ad_imp/revenue", {{"value", 0}, {"threshold_value", Json::array()}});
        backend.SetData("/en/iaa/v3", Json::object());
        backend.SetData("/en/afevent/list", {{"event_name", Json::array()}});
        TgaManager::Init();
        AFManager::Instance().Init(DotManager::Instance().DistinctId());
        FirebaseUtils::InitializeFirebase();
        StepUntil([] { return FirebaseUtils::FirebaseApp() != nullptr; });
    }

    // The events the analytics service was sent, with their properties.
    std::vector<Json> Tracked() const { return Journal(AnalyticsService::kJournalFile, "track"); }
    Strings TrackedNames() const { return Names(AnalyticsService::kJournalFile, "track"); }
    // Returns the first event of that name, so later ones with the same name stay unseen. A
    // missing event records a failure and yields an empty object, so the test goes on and its
    // comparisons fail too.
    Json Properties(const std::string& name) const {
        for (const Json& entry : Tracked()) {
            if (entry.value("name", "") == name) return entry["properties"];
        }
        ADD_FAILURE() << "no " << name;
        return Json::object();
    }
    // The search at position 0 is a starts-with test, and the names keep the order of sending. A
    // prefix also takes longer names: "max_ilrd" covers "max_ilrd_over5" as well, so Count is the
    // one to use for an exact name.
    Strings Matching(const std::string& prefix) const {
        Strings found;
        for (const std::string& name : TrackedNames()) {
            if (name.rfind(prefix, 0) == 0) found.push_back(name);
        }
        return found;
    }
    std::size_t Count(const std::string& name) const {
        // Held in a local because TrackedNames builds a new vector on each call, and begin and end
        // must belong to the same one.
        const Strings names = TrackedNames();
        return static_cast<std::size_t>(std::count(names.begin(), names.end(), name));
    }
    // Takes the first request to the path. Both a missing request and a body that does not parse
    // come back as JSON null.
    Json Body(const std::string& path) {
        for (const TestBackend::Received& received : backend.Requests()) {
            if (received.path == path) return platform::ParseJson(received.body).value_or(nullptr);
        }
        return nullptr;
    }

    static MediumAdInfo Impression(MaxAdFormat format, double revenue) {
        MediumAdInfo info;
        info.AdFormat = format;
        info.Revenue = revenue;
        info.AdPlatform = "Max";
        info.NetworkName = "TestNet";
        return info;
    }
};

TEST_F(ImpressionRevenueTest, BannersAreReportedInFivesWithTheirSum) {
    // Four banners are only gathered, 0.007 so far; nothing may be sent for them yet.
    for (const double revenue : {0.001, 0.002, 0.001, 0.003})
        MaxConfig::sendIlrd(Impression(MaxAdFormat::BANNER, revenue));
    EXPECT_TRUE(Matching("max_ilrd").empty());
    EXPECT_TRUE(backend.Requests().empty()) << "no counter, no lifetime-value request";

    // The fifth completes the group: 0.001 + 0.002 + 0.001 + 0.003 + 0.002 = 0.009, reported once
    // as a single impression with the sum as its revenue.
    MaxConfig::sendIlrd(Impression(MaxAdFormat::BANNER, 0.002));
    StepUntilRequests(3);  // ad_revenue and the two lifetime-value requests
    EXPECT_EQ(Count("max_ilrd"), 1u);
    EXPECT_EQ(Count("Ad_Impression_Revenue"), 1u);
    EXPECT_EQ(Properties("max_ilrd")["publisher_revenue"], "0.009");
    EXPECT_EQ(Properties("max_ilrd")["af_revenue"], "0.009");
    EXPECT_EQ(Properties("max_ilrd")["adunit_format"], "MaxAdFormat{label='BANNER'}");
    EXPECT_TRUE(Matching("max_ilrd_over").empty()) << "e = 9";
    const Strings firebase = Names(FirebaseServices::kJournalFile, "log_event");
    EXPECT_EQ(std::count(firebase.begin(), firebase.end(), "ad_impression"), 1);
    EXPECT_NEAR(Body("/en/ad_imp/revenue")["ad_imp_rv"].get<double>(), 0.009, 1e-6);
    EXPECT_NEAR(Body("/en/iaa/v3")["price"].get<double>(), 0.009, 1e-6);
}

TEST_F(ImpressionRevenueTest, ThresholdsFollowTheImpressionsEcpmInOrder) {
    struct Case {
        MaxAdFormat format;
        double revenue;
        Strings thresholds;
    };
    // The thresholds compare the revenue times 1000. 0.035 is 35 and sends each listed step up to
    // 30, and 0.2 is 200 and sends all twelve up to 150. 0.007 is 7 and sends nothing although it
    // is above 5, while 0.01 is 10 and sends both over5 and over10.
    const std::vector<Case> cases = {
        {MaxAdFormat::REWARDED,
         0.035,
         {"max_ilrd_over5", "max_ilrd_over10", "max_ilrd_over15", "max_ilrd_over20", "max_ilrd_over30"}},
        {MaxAdFormat::INTER, 0.007, {}},
        {MaxAdFormat::MREC, 0.01, {"max_ilrd_over5", "max_ilrd_over10"}},
        {MaxAdFormat::OPENAPP,
         0.2,
         {"max_ilrd_over5", "max_ilrd_over10", "max_ilrd_over15", "max_ilrd_over20", "max_ilrd_over30",
          "max_ilrd_over40", "max_ilrd_over50", "max_ilrd_over60", "max_ilrd_over80", "max_ilrd_over100",
          "max_ilrd_over120", "max_ilrd_over150"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.revenue);
        // Marks where this case's events begin, since the journal still holds those of the earlier
        // cases.
        const std::size_t before = Tracked().size();
        MaxConfig::sendIlrd(Impression(c.format, c.revenue));
        Strings sent;
        const std::vector<Json> tracked = Tracked();
        for (std::size_t i = before; i < tracked.size(); ++i) {
            const std::string name = tracked[i]["name"];
            if (name.rfind("max_ilrd_over", 0) != 0) continue;
            sent.push_back(name);
            // Every threshold event carries the impression's own eCPM, not the step it passed:
            // over5 and over30 both say 35 for a revenue of 0.035.
            EXPECT_NEAR(tracked[i]["properties"]["value"].get<double>(), c.revenue * 1000, 1e-9);
            EXPECT_EQ(tracked[i]["properties"]["currency"], "USD");
        }
        EXPECT_EQ(sent, c.thresholds);
    }
}

TEST_F(ImpressionRevenueTest, ANegativeRevenueReportsZeroEverywhere) {
    // A rewarded impression is reported at once, without gathering, and sends one request more
    // than a banner group does. The loss must become 0 in each channel, so the checks below go
    // through analytics, the backend and Firebase.
    MaxConfig::sendIlrd(Impression(MaxAdFormat::REWARDED, -0.5));
    StepUntilRequests(4);  // rv_revenue, ad_revenue and the two lifetime-value requests
    EXPECT_EQ(Properties("max_ilrd")["publisher_revenue"], "0");
    EXPECT_EQ(Body("/en/ad_imp/revenue")["ad_imp_rv"], 0);
    EXPECT_EQ(Body("/en/iaa/v3")["price"], 0);
    for (const TestBackend::Received& received : backend.Requests()) {
        if (received.path != "/en/afevent/list") continue;
        EXPECT_EQ(platform::ParseJson(received.body).value_or(nullptr)["list"][0]["val"], 0) << received.body;
    }
    for (const Json& entry : Journal(FirebaseServices::kJournalFile, "log_event")) {
        if (entry.value("name", "") == "ad_impression") {
            EXPECT_EQ(entry["parameters"]["value"], 0);
        }
    }
}

TEST_F(ImpressionRevenueTest, EachNetworksImpressionIsReportedInOneShape) {
    platform::MaxImpression max;
    max.AdUnitIdentifier = "max-unit";
    max.NetworkName = "AppLovin";
    max.NetworkPlacement = "np";
    max.Placement = "pl";
    max.Revenue = 0.004;

    platform::AdMobResponseInfo served;
    served.ResponseId = "resp-1";
    // The adapter's fields are told apart by their values in the expected event: the class name
    // becomes adunit_name, "Meta" the network, "src-9" the ad placement and "inst-3" the network
    // placement.
    served.LoadedAdapterResponseInfo =
        platform::AdMobAdapterResponse{"com.x.Adapter", "Meta", "src-9", "inst-3", "", {}};
    served.ResponseExtras = {{"mediation_group_name", "group-a"}};
    // AdMob pays in micros, so 2500 is reported as 0.0025, whereas MAX's 0.004 is taken as it
    // stands.
    platform::AdMobAdValue paid{2500, "EUR", "Estimated"};
    // Has a response id but no adapter; the adapter's names must then be reported as empty text.
    platform::AdMobResponseInfo unnamed;
    unnamed.ResponseId = "resp-2";

    // No revenue is set, so the report must say "0".
    platform::IronSourceImpression ironSource;
    ironSource.AdUnit = "rewarded_video";
    ironSource.AdNetwork = "ironSource";
    ironSource.InstanceId = "i-1";
    ironSource.Placement = "DefaultRewarded";
    ironSource.AuctionId = "auction-7";
    ironSource.Country = "DE";

    // The expected object names only the keys to check, so a case may leave out properties it says
    // nothing about.
    struct Case {
        const char* what;
        std::function<void()> send;
        Json expected;
    };
    // The lambdas hold references to the impressions above and run later in the loop, so those
    // locals must stay alive and unchanged until it ends.
    const std::vector<Case> cases = {
        {"MAX",
         [&] { MaxConfig::sendIlrd(max, MaxAdFormat::INTER); },
         {{"adunit_id", "max-unit"},
          {"adunit_name", ""},
          {"network_name", "AppLovin"},
          {"network_placement_id", "np"},
          {"ad_placement", "pl"},
          {"ad_platform", "Max"},
          {"country", ""},
          {"publisher_revenue", "0.004"},
          {"adunit_format", "MaxAdFormat{label='INTER'}"},
          {"group_name", ""},
          {"PrecisionType", ""},
          {"af_currency", "USD"}}},
        {"AdMob",
         [&] { MaxConfig::sendIlrd("admob-unit", served, paid, MaxAdFormat::REWARDED); },
         {{"adunit_id", "admob-unit"},
          {"adunit_name", "com.x.Adapter"},
          {"network_name", "Meta"},
          {"network_placement_id", "inst-3"},
          {"ad_placement", "src-9"},
          {"CreativeIdentifier", "resp-1"},
          {"ad_platform", "AdMob"},
          {"country", "EUR"},
          {"group_name", "group-a"},
          {"PrecisionType", "Estimated"},
          {"publisher_revenue", "0.0025"},
          {"adunit_format", "MaxAdFormat{label='REWARDED'}"}}},
        {"AdMob without an adapter",
         [&] { MaxConfig::sendIlrd("admob-unit", unnamed, paid, MaxAdFormat::INTER); },
         {{"adunit_name", ""},
          {"network_name", ""},
          {"ad_placement", ""},
          {"CreativeIdentifier", "resp-2"},
          {"publisher_revenue", "0.0025"}}},
        {"IronSource",
         [&] { MaxConfig::sendIlrd(ironSource); },
         {{"adunit_id", "rewarded_video"},
          {"network_name", "ironSource"},
          {"network_placement_id", "i-1"},
          {"ad_placement", "DefaultRewarded"},
          {"CreativeIdentifier", "auction-7"},
          {"ad_platform", "IronSource"},
          {"country", "DE"},
          {"publisher_revenue", "0"},
          {"adunit_format", "MaxAdFormat{label='REWARDED'}"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.send();
        Json sent;
        // Each hit overwrites the one before, which leaves the latest event, the one this case has
        // just sent. Properties() would return the first case's event every time.
        for (const Json& entry : Tracked()) {
            if (entry.value("name", "") == "max_ilrd") sent = entry["properties"];
        }
        for (const auto& [key, value] : c.expected.items()) EXPECT_EQ(sent[key], value) << key;
    }
    // Changed only after the loop, because the IronSource case refers to this same object and
    // expects a rewarded video.
    ironSource.AdUnit = "interstitial";
    MaxConfig::sendIlrd(ironSource);
    Json last;
    for (const Json& entry : Tracked()) {
        if (entry.value("name", "") == "max_ilrd") last = entry["properties"];
    }
    EXPECT_EQ(last["adunit_format"], "MaxAdFormat{label='INTER'}") << "any other unit is an interstitial";
    EXPECT_TRUE(Matching("max_ilrd_over").empty()) << "an impression without revenue reports 0";
}

TEST_F(ImpressionRevenueTest, TheLifetimeValueRepliesNameTheirEvents) {
    struct Case {
        Json revenueReply;
        Json v3Reply;
        Strings events;
    };
    // A value of 3 picks the third threshold, 0.3, and names the Top30Percent event. A value of 0
    // names none, and neither does 4 when only two thresholds came. In the other reply, keys and
    // values pair up by position: "ltv_b" has no value and 2.5 has no key, so both are dropped.
    const std::vector<Case> cases = {
        {{{"value", 0}, {"threshold_value", {1, 2, 3}}}, Json::object(), {}},
        {{{"value", 3}, {"threshold_value", {0.1, 0.2, 0.3, 0.4, 0.5}}},
         Json::object(),
         {"AdLTV_OneDay_Top30Percent"}},
        {{{"value", 4}, {"threshold_value", {0.1, 0.2}}}, Json::object(), {}},
        {{{"value", 0}},
         {{"key", {"ltv_a", "ltv_b"}}, {"val", {0.5}}, {"V4key", {"v4_a"}}, {"V4val", {1.5, 2.5}}},
         {"ltv_a", "v4_a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.revenueReply.dump() + c.v3Reply.dump());
        // Both answers have to be in place before sendTaiJi asks for them.
        backend.SetData("/en/ad_imp/revenue", c.revenueReply);
        backend.SetData("/en/iaa/v3", c.v3Reply);
        const std::size_t requests = backend.Requests().size();
        const std::size_t before = Tracked().size();
        MaxConfig::sendTaiJi(0.01);
        // Counts from this case's start, as earlier requests stay in the list; each call sends one
        // request to either path.
        StepUntilRequests(requests + 2);
        Strings sent;
        const std::vector<Json> tracked = Tracked();
        // Gathers every event since the start of the case, so an unexpected one fails the
        // comparison as well.
        for (std::size_t i = before; i < tracked.size(); ++i) sent.push_back(tracked[i]["name"]);
        EXPECT_EQ(sent, c.events);
    }
    // Only one case sends this event, so the first match is the right one. The chosen threshold
    // appears under both value and _valueToSum.
    Json ltv = Properties("AdLTV_OneDay_Top30Percent");
    EXPECT_NEAR(ltv["value"].get<double>(), 0.3, 1e-6);
    EXPECT_NEAR(ltv["_valueToSum"].get<double>(), 0.3, 1e-6);
    EXPECT_EQ(ltv["currency"], "USD");
    EXPECT_NEAR(Properties("v4_a")["value"].get<double>(), 1.5, 1e-6);
}

TEST_F(ImpressionRevenueTest, ClicksAreCountedAndReportedAtTheirListedCounts) {
    // The show comes before the clicks, as ad_click is sent for the first click after a show.
    DotSend::InterShow("OpenWin", "unit", "Max");
    for (int click = 1; click <= 31; ++click) DotSend::InterClick("OpenWin", "unit", "Max", "creative");
    Strings expected;
    // Every count up to 10 reports, then only 20 and 30, so 31 clicks make twelve events; click 31
    // is still stored in the counter.
    for (const int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 30})
        expected.push_back("inter_click_over" + std::to_string(n));
    EXPECT_EQ(Matching("inter_click_over"), expected);
    EXPECT_EQ(Count("ad_click"), 1u) << "only the show's first click";
    EXPECT_EQ(Matching("ad_click_over"), Strings{"ad_click_over1"});
    EXPECT_EQ(Properties("ad_click")["ad_type"], "inter");
    EXPECT_EQ(ProfileMgr::GetInt(DotSend::KEY_CLICK_INTER_NUM), 31);

    // Six rewarded clicks stored: the next show's first click sums 31 + 7.
    ProfileMgr::SaveInt(DotSend::KEY_CLICK_INTER_NUM, 0);
    ProfileMgr::SaveInt(DotSend::KEY_AD_CLICK_RV_NUM, 6);
    // A new show lets the next click count as a first one again. With the interstitial counter at
    // 0 and six rewarded clicks stored, that click makes the total 7 and sends ad_click_over7. The
    // second click raises the rewarded count to 8 but sends neither ad_click nor ad_click_over.
    DotSend::RvShow("CommonChest", "unit", "Max");
    DotSend::RvClick("CommonChest", "unit", "Max", "creative");
    DotSend::RvClick("CommonChest", "unit", "Max", "creative");
    EXPECT_EQ(Matching("ad_click_over"), (Strings{"ad_click_over1", "ad_click_over7"}));
    EXPECT_EQ(Matching("RV_click_over"), (Strings{"RV_click_over7", "RV_click_over8"}));

    // A banner click goes straight to AdClick with no show before it and is still counted: the
    // third ad_click, after one interstitial and one rewarded.
    DotSend::AdClick("", "banner", "unit", "Max", "creative");
    EXPECT_EQ(Count("ad_click"), 3u);
    EXPECT_EQ(Matching("ad_click_over").size(), 2u) << "a banner click sends no ad_click_over";
}

TEST_F(ImpressionRevenueTest, TheDaysSecondInterstitialAndTheShowCounts) {
    // inter2_show belongs to the second show alone, so it appears once. The numbered show events
    // stop short of the total: twelve shows give ten of them, while the stored counter goes on to
    // 12.
    for (int show = 1; show <= 12; ++show) DotSend::InterShow("StartLevel", "unit", "Max");
    EXPECT_EQ(Count("inter2_show"), 1u);
    EXPECT_EQ(Count("ad_inter_show"), 12u);
    EXPECT_EQ(Matching("ad_intershow_over").size(), 10u);
    EXPECT_EQ(Count("ad_show"), 12u);
    EXPECT_EQ(Properties("ad_show")["ad_location"], "StartLevel");
    EXPECT_EQ(ProfileMgr::GetInt("key_show_inter_num"), 12);
    EXPECT_EQ(Journal(AnalyticsService::kJournalFile, "time_event").size(), 12u);
}

TEST_F(ImpressionRevenueTest, RevenueTextsAreDecimalsOfFifteenDigits) {
    struct Case {
        double value;
        const char* text;
    };
    // Rounding to fifteen digits removes binary noise: 0.1 + 0.2 prints "0.3", and the five banner
    // revenues print "0.009". Large and small values never use an exponent, 1e-30 is too small to
    // leave a digit, and NaN becomes "0" so that no report carries it.
    const std::vector<Case> cases = {
        {0.009, "0.009"},
        {0.001 + 0.002 + 0.001 + 0.003 + 0.002, "0.009"},
        {1e-7, "0.0000001"},
        {123.456, "123.456"},
        {1e16, "10000000000000000"},
        {0, "0"},
        {-0.25, "-0.25"},
        {0.1 + 0.2, "0.3"},
        {1e-30, "0"},
        {std::numeric_limits<double>::quiet_NaN(), "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(MaxConfig::FormatDouble(c.value), c.text) << c.value;
    // Rounds to five decimals, so 0.123455 becomes 0.12346.
    EXPECT_DOUBLE_EQ(MaxConfig::FormatToDecimal(0.123455), 0.12346);
    // Text in exponent form is converted, 1.5E-3 to 0.0015, while the plain decimal "0.0015"
    // yields 0, so a caller cannot use this as a general number parser.
    EXPECT_DOUBLE_EQ(MaxConfig::ChangeDataToD("1.5E-3"), 0.0015);
    EXPECT_DOUBLE_EQ(MaxConfig::ChangeDataToD("0.0015"), 0);
}

}  // namespace
