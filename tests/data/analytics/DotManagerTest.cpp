/*
 * Checks how game events and user properties travel from the DotManager singleton to the
 * attribution, analytics and Firebase services. A test fires an event or sets a property, steps
 * frames where the work is deferred, then reads back the journal that a service keeps of its
 * calls, or the stored user properties. Events relayed through the backend take a longer way: the
 * test backend's reply names the events that are then sent on. The services have to be started
 * before events count, and again after a Restart(). Stored preferences and journals outlive that
 * restart, which the once-only test builds on.
 */
#include "data/analytics/DotManager.h"

#include <gtest/gtest.h>

#include "data/analytics/AFManager.h"
#include "data/analytics/DotSend.h"
#include "data/analytics/FirebaseUtils.h"
#include "data/analytics/TgaManager.h"
#include "data/backend/CommHttpManager.h"
#include "data/player/DataManager.h"
#include "framework/text/LanguageManager.h"
#include "platform/core/Log.h"
#include "platform/data/PreferenceStore.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/AttributionService.h"
#include "tests/data/GameServicesFixture.h"

namespace {

using platform::AnalyticsService;
using platform::AttributionService;
using platform::FirebaseServices;
using platform::Json;
using Strings = std::vector<std::string>;

// Base of the tests here: the constructor brings up analytics and attribution, so a test body can
// send at once. Firebase stays down unless a test starts it, because one test needs to see its
// events dropped before that.
class DotManagerTest : public GameServicesTest {
  protected:
    DotManagerTest() {
        LanguageManager::Instance();  // the scene's, as at start-up (this fixture has no language list)
        StartServices();
    }

    // The analytics and attribution services, as the start-up brings them up; Firebase on request.
    void StartServices(bool firebase = false) {
        TgaManager::Init();
        // Attribution starts with the same DistinctId that analytics events carry as
        // "#distinct_id", so both services know the player by one id.
        AFManager::Instance().Init(dot().DistinctId());
        if (!firebase) return;
        FirebaseUtils::InitializeFirebase();
        // Firebase start-up finishes over later frames. Without this wait, events sent straight
        // after it could still find no app and be dropped.
        StepUntil([] { return FirebaseUtils::FirebaseApp() != nullptr; });
    }
    DotManager& dot() { return DotManager::Instance(); }

    // These helpers return names in journal order, so comparing them with a list checks the order
    // of sending as well as the set of events.
    Strings AfEvents() const { return Names(AttributionService::kJournalFile, "event"); }
    Strings Tracked() const { return Names(AnalyticsService::kJournalFile, "track"); }
    Strings FirebaseEvents() const { return Names(FirebaseServices::kJournalFile, "log_event"); }
    // Needs at least one tracked event before it, since back() on an empty list is undefined.
    Json LastTracked() const { return Journal(AnalyticsService::kJournalFile, "track").back(); }
};

TEST_F(DotManagerTest, EachEventReachesTheServicesOfItsType) {
    // With no type given the event is not held back but goes to all started services, so "ev_none"
    // shows up in both journals below. "ev_facebook" shows up in none of the three.
    dot().sendEvent("ev_none");
    dot().sendEvent("ev_af", DottingType::Af);
    dot().sendEvent("ev_tga", DottingType::Tga);
    dot().sendEvent("ev_firebase", DottingType::Firebase);
    dot().sendEvent("ev_facebook", DottingType::Facebook);
    EXPECT_EQ(AfEvents(), (Strings{"ev_none", "ev_af"}));
    EXPECT_EQ(Tracked(), (Strings{"ev_none", "ev_tga"}));
    EXPECT_TRUE(FirebaseEvents().empty()) << "Firebase has not started: its events are dropped";
    // An event sent without values is journalled with an empty object, not with null.
    EXPECT_EQ(Journal(AttributionService::kJournalFile, "event")[0]["values"], Json::object());

    FirebaseUtils::InitializeFirebase();
    StepUntil([] { return FirebaseUtils::FirebaseApp() != nullptr; });
    dot().sendEvent("ev_none_later", DottingType::None, std::nullopt,
                    DotManager::FirebaseParameters{{"level", std::int64_t{3}}});
    dot().sendEvent("ev_firebase_later", DottingType::Firebase);
    // Only the two later events are here: those sent before the start were dropped, not queued for
    // it.
    EXPECT_EQ(FirebaseEvents(), (Strings{"ev_none_later", "ev_firebase_later"}));
    EXPECT_EQ(Journal(FirebaseServices::kJournalFile, "log_event")[0]["parameters"], (Json{{"level", 3}}));
}

TEST_F(DotManagerTest, AttributionGetsTextsWithoutEmptyKeysOrAbsentValuesWhileAnalyticsGetsThemAll) {
    // One event with mixed value types, an empty key and an empty std::any shows both treatments
    // at once. Attribution takes texts only, so 50 becomes "50", 0.5 becomes "0.5" and true
    // becomes "true", while the empty key and the empty value are left out.
    dot().sendEvent("coin_get", DottingType::None,
                    DotManager::EventValues{{"coin_location", std::string("shop")},
                                            {"coin_number", 50},
                                            {"", std::string("no key")},
                                            {"ratio", 0.5},
                                            {"missing", std::any()},
                                            {"first", true}});
    EXPECT_EQ(Journal(AttributionService::kJournalFile, "event")[0]["values"],
              (Json{{"coin_location", "shop"}, {"coin_number", "50"}, {"ratio", "0.5"}, {"first", "true"}}));
    // Analytics keeps the value types and drops nothing: 50 stays a number, the empty key stays,
    // and the empty std::any becomes null. The values sit among the super properties, so they are
    // looked up key by key instead of comparing the whole object.
    const Json sent = LastTracked()["properties"];
    EXPECT_EQ(sent["coin_location"], "shop");
    EXPECT_EQ(sent["coin_number"], 50);
    EXPECT_EQ(sent[""], "no key");
    EXPECT_TRUE(sent.contains("missing") && sent["missing"].is_null());
}

TEST_F(DotManagerTest, EveryAnalyticsEventCarriesFreshSuperProperties) {
    // Stored before the first event, because the consent state is read from the preferences into
    // "cmp_status" when the event is built.
    ProfileMgr::SaveBoolean("cmp_status_key", true);
    dot().sendEvent("first", DottingType::Tga);
    Json sent = LastTracked()["properties"];
    Strings keys;
    // The JSON object keeps its insertion order, so this comparison fixes the order of the super
    // properties as well as their names. A new property has to be added to the list at its exact
    // place.
    for (const auto& [key, value] : sent.items()) keys.push_back(key);
    EXPECT_EQ(keys, (Strings{"#distinct_id",
                             "#app_id",
                             "#os_version",
                             "#device_id",
                             "#app_version",
                             "#bundle_id",
                             "#device_model",
                             "#network_type",
                             "#screen_height",
                             "#screen_width",
                             "#system_language",
                             "channel",
                             "total_logindays",
                             "total_logintimes",
                             "latest_logintime_new",
                             "regtime",
                             "network_status",
                             "current_level",
                             "group",
                             "current_coin",
                             "max_level",
                             "level_version",
                             "cmp_status",
                             "music",
                             "sound",
                             "shake",
                             "current_language"}))
        << "no labels held, no purchase statistics stored";
    EXPECT_EQ(sent["#distinct_id"], dot().DistinctId());
    EXPECT_EQ(sent["#device_id"], dot().DeviceId());
    EXPECT_EQ(sent["#app_id"], "com.test.bubbles");
    EXPECT_EQ(sent["#app_version"], "1.2.7");
    EXPECT_EQ(sent["channel"], "Google");
    EXPECT_EQ(sent["current_coin"], 1000);
    EXPECT_EQ(sent["level_version"], "1.2.7.1");
    EXPECT_EQ(sent["regtime"], "2024-03-10 09:00:00.000") << "now in the device's zone while unregistered";
    EXPECT_EQ(sent["cmp_status"], true);
    EXPECT_EQ(sent["current_language"], LanguageManager::Instance().GetLanguage());

    // State is changed between two events with no call that refreshes the super properties. The
    // second event must show the new values, so they have to be gathered at each send and not kept
    // from the first.
    DataManager::SetGold(250, false);
    DataManager::SetTagLabelInfos({{7, "whale"}, {9, "new"}});
    CommHttpManager::GetUserInfo().CurrentLevel = 8;
    ProfileMgr::SaveInt("totalrecharge_times", 2);
    LanguageManager& language = LanguageManager::Instance();
    // ResetCountry("ar") picks from the country list, which is empty in this fixture, so two
    // entries are made by hand with just their short names.
    language.countrys.resize(2);
    language.countrys[0].ShortName = "en";
    language.countrys[1].ShortName = "ar";
    language.ResetCountry("ar");
    dot().SendTga("second", std::nullopt);
    sent = LastTracked()["properties"];
    EXPECT_EQ(sent["current_coin"], 250);
    EXPECT_EQ(sent["current_level"], 8);
    EXPECT_EQ(sent["max_level"], 8);
    // A label is sent as its id alone; the texts "whale" and "new" do not reach analytics.
    EXPECT_EQ(sent["label"], (Json{{{"tag_id", 7}}, {{"tag_id", 9}}}));
    EXPECT_EQ(sent["totalrecharge_times"], 2);
    EXPECT_EQ(sent["current_language"], "ar");
    // A purchase statistic appears once it is stored, as "totalrecharge_times" does here. One that
    // was not stored is left out, not sent as 0.
    EXPECT_FALSE(sent.contains("num_pay"));
}

TEST_F(DotManagerTest, AOnceOnlyEventGoesOneFrameLaterAndNeverAgainOnThisInstall) {
    dot().sendEventOnce("tutorial_done", DottingType::Tga);
    // The second call comes before the first event has gone out, so the mark must be written at
    // the call itself. If it were written with the send a frame later, both calls would pass the
    // check.
    dot().sendEventOnce("tutorial_done", DottingType::Tga);
    EXPECT_TRUE(Tracked().empty()) << "sent one frame later";
    // The mark is stored under the prefix plus the event name, with the key itself as its value.
    EXPECT_EQ(ProfileMgr::GetString("DotEventOnce_tutorial_done"), "DotEventOnce_tutorial_done");
    engine().StepFrames(2);
    EXPECT_EQ(Tracked(), Strings{"tutorial_done"});

    Restart();
    // The services are brought up again first, so that the silence below comes from the stored
    // mark and not from a service that is down. The single entry still expected is the one
    // journalled before the restart.
    StartServices();
    dot().sendEventOnce("tutorial_done", DottingType::Tga);
    engine().StepFrames(2);
    EXPECT_EQ(Tracked(), Strings{"tutorial_done"});
}

TEST_F(DotManagerTest, AttributionEventsAreRelayedAndTheReplyNamesTheEventsToSend) {
    // The backend decides what is sent: the game reports a key and a value, and the names in this
    // reply become the events.
    backend.SetData("/en/afevent/list", {{"event_name", {"af_rv_1", "af_rv_2"}}});
    CommHttpManager::GetUserInfo().CurrentLevel = 4;
    dot().sendAfEvent(AfEventType::RV, 2);
    StepUntil([&] { return AfEvents().size() == 2; });
    EXPECT_EQ(backend.Requests()[0].path, "/en/afevent/list");
    // The current level is added to the list after the event's own pair. Values are
    // floating-point, so 2 is written as 2.0.
    EXPECT_EQ(Json::parse(backend.Requests()[0].body)["list"],
              (Json{{{"key", "rv"}, {"val", 2.0}}, {{"key", "level"}, {"val", 4.0}}}));
    EXPECT_EQ(AfEvents(), (Strings{"af_rv_1", "af_rv_2"}));
    EXPECT_EQ(Tracked(), (Strings{"af_rv_1", "af_rv_2"}));

    backend.SetFault(TestBackend::Fault::Status);
    dot().sendAfEvent(AfEventType::coin_cost, 1);
    // The count includes the successful relay above, so 2 means the failing one has reached the
    // backend.
    StepUntilRequests(2);
    EXPECT_EQ(AfEvents().size(), 2u) << "a failed relay sends nothing";

    // Indexed by the enumerator's integer value, 0 to 11, so the order here has to follow the
    // declaration order of AfEventType.
    const Strings keys = {"inter",   "rv",    "inter_revenue",    "rv_revenue", "inter_click", "rv_click",
                          "session", "level", "coin_cost_number", "coin_cost",  "game_start",  "ad_revenue"};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(DotManager::AfEventKey(static_cast<AfEventType>(i)), keys[i]);
}

TEST_F(DotManagerTest, LevelProgressGoesToTheServicesOfItsLevel) {
    // An empty name list makes the relay add no events of its own, leaving just the level events
    // in the journals.
    backend.SetData("/en/afevent/list", {{"event_name", Json::array()}});
    Restart();
    StartServices(true);
    // The four levels cover the different routes: 50 reaches all three services, 150 and 60
    // attribution alone, and 1550 none of them.
    for (const int level : {150, 50, 1550, 60}) DotSend::LevelSave(level);
    engine().StepFrames(2);
    EXPECT_EQ(AfEvents(), (Strings{"level_150", "level_50", "level_60"}));
    EXPECT_EQ(Tracked(), Strings{"level_50"});
    EXPECT_EQ(FirebaseEvents(), Strings{"level_50"});
    // The last saved level wins, not the highest: 60 replaces 1550.
    EXPECT_EQ(AnalyticsService::Current().UserProperties()["latest_total_level"], 60);
    StepUntilRequests(4);
    const auto requests = backend.Requests();
    ASSERT_EQ(requests.size(), 4u);
    Strings relayed;
    // All four levels are relayed, even 1550, which produced no direct event. Only the first pair
    // of each body is compared.
    for (const auto& request : requests) relayed.push_back(Json::parse(request.body)["list"][0].dump());
    // Requests may arrive in any order, so they are sorted before comparing. The order is that of
    // text: 150.0 comes before 1550.0 because "0" sorts before "5" at the third digit.
    std::sort(relayed.begin(), relayed.end());
    EXPECT_EQ(relayed, (Strings{R"({"key":"level","val":150.0})", R"({"key":"level","val":1550.0})",
                                R"({"key":"level","val":50.0})", R"({"key":"level","val":60.0})"}));
}

TEST_F(DotManagerTest, UserPropertiesSetSetOnceAndAddAndTheirFailuresAreLogged) {
    dot().UserSet("latest_coin_number", 10);
    dot().UserSetOnce(
        DotManager::EventValues{{"create_time", TimeUtils::GetNowDateTime()}, {"reg_version", 127}});
    // The property already holds 127 from the call above, so this 130 must be ignored.
    dot().UserSetOnce("reg_version", 130);
    // Adding to a property that does not exist yet counts from zero: 5 and then -2.5 leave 2.5.
    dot().UserAdd("user_coin_amount", 5);
    dot().UserAdd("user_coin_amount", -2.5);
    EXPECT_EQ(AnalyticsService::Current().UserProperties(), (Json{{"latest_coin_number", 10},
                                                                  {"create_time", "2024-03-10 09:00:00.000"},
                                                                  {"reg_version", 127},
                                                                  {"user_coin_amount", 2.5}}));

    // From here the service's calls fail. The four calls below must return normally, since an
    // exception that got out would fail the test.
    AnalyticsService::Current().FailCalls("service down");
    platform::LogCapture log;
    dot().UserSet("a", 1);
    dot().UserSetOnce("a", 1);
    dot().UserAdd("a", 1);
    dot().sendEvent("lost", DottingType::Tga);
    EXPECT_TRUE(log.Contains("UserSet : service down"));
    EXPECT_TRUE(log.Contains("userSetOnce : service down"));
    EXPECT_TRUE(log.Contains("UserAdd : service down"));
    EXPECT_EQ(log.Lines().size(), 3u) << "an event's failure is swallowed without a log";
}

}  // namespace
