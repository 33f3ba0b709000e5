#include <gtest/gtest.h>

#include <thread>

#include "data/analytics/AFManager.h"
#include "data/analytics/FirebaseUtils.h"
#include "data/analytics/TgaManager.h"
#include "data/backend/CommHttpManager.h"
#include "data/backend/Config.h"
#include "data/player/DataManager.h"
#include "platform/core/Log.h"
#include "platform/data/Files.h"
#include "platform/data/PreferenceStore.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/AttributionService.h"
#include "tests/data/GameServicesFixture.h"
#include "tests/framework/LogSwitch.h"

namespace {

using platform::AnalyticsService;
using platform::AttributionService;
using platform::FirebaseServices;
using platform::Json;
using Reply = AttributionService::Reply;
using Strings = std::vector<std::string>;

// There is no media_source here on purpose of the tests below: the stored properties then carry a
// placeholder, while the model handed on leaves the field empty.
constexpr const char* kConversion =
    R"({"af_status":"Non-organic","campaign":"spring","campaign_id":"c-9","af_adset":"set","af_adset_id":"s-1",)"
    R"("af_ad":"ad","ad_id":"a-1","af_siteid":"site","is_first_launch":true})";

class AnalyticsStartupTest : public GameServicesTest {
  protected:
    // What the app shell's SDK start-up does, then the loading panel's start-up bookkeeping.
    void StartUp() {
        TgaManager::Init();
        AFManager::Instance().Init(DotManager::Instance().DistinctId());
        FirebaseUtils::InitializeFirebase();
        // This sends the first start's events, so it comes after the services are started.
        // Attribution takes them at once; Firebase is still waiting for its dependency check and
        // gets them by replay.
        DataManager::saveCreateTime();
    }

    Strings Calls(std::string_view journal) const {
        Strings calls;
        for (const Json& entry : Journal(journal)) calls.push_back(entry.value("call", ""));
        return calls;
    }
};

TEST_F(AnalyticsStartupTest, TheServicesStartInOrderWithTheirSettingsAndIds) {
    StartUp();
    const std::string deviceId = DotManager::Instance().DeviceId();
    const std::string distinctId = DotManager::Instance().DistinctId();

    const auto analytics = Journal(AnalyticsService::kJournalFile);
    // Fatal, because the entries 0 to 2 are indexed right below.
    ASSERT_GE(analytics.size(), 3u);
    EXPECT_EQ(analytics[0],
              (Json{{"call", "start"}, {"server_url", "https://receiver.test"}, {"instance", 1}}));
    // The analytics account is the device id, whereas attribution is given the distinct id as its
    // customer id.
    EXPECT_EQ(analytics[1], (Json{{"call", "login"}, {"account_id", deviceId}}));
    EXPECT_EQ(analytics[2],
              (Json{{"call", "enable_auto_track"}, {"events", 51}, {"properties", Json::object()}}));

    Strings calls = Calls(AttributionService::kJournalFile);
    // Cuts off the events that follow the start-up calls. Had there been fewer than nine calls,
    // resize would pad with empty strings and the comparison would still fail.
    calls.resize(9);
    EXPECT_EQ(calls,
              (Strings{"set_is_debug", "init", "set_customer_user_id", "start", "wait_for_customer_user_id",
                       "set_out_of_store", "collect", "collect", "collect"}));
    EXPECT_EQ(Names(AttributionService::kJournalFile, "event"), (Strings{"Reg", "first_open_app"}))
        << "then the first start's events of the start-up bookkeeping";
    const auto attribution = Journal(AttributionService::kJournalFile);
    // The indexes follow the order checked above: 1 is init, 2 set_customer_user_id, 4
    // wait_for_customer_user_id and 5 set_out_of_store.
    EXPECT_EQ(attribution[1]["app_id"], "com.test.bubbles");
    const AFManager& af = AFManager::Instance();
    EXPECT_EQ(af.devKey, Config::Current().afDevKey);
    EXPECT_EQ(af.appID, "com.test.bubbles");
    EXPECT_EQ(af.UWPAppID, af.appID);
    EXPECT_TRUE(af.getConversionData);
    EXPECT_EQ(attribution[2]["id"], distinctId);
    EXPECT_EQ(attribution[4]["wait"], true);
    EXPECT_EQ(attribution[5]["source"], "Google");

    EXPECT_EQ(Calls(FirebaseServices::kJournalFile).front(), "check_dependencies");
    EXPECT_EQ(FirebaseUtils::FirebaseApp(), nullptr) << "the check's answer waits for the main thread";
}

TEST_F(AnalyticsStartupTest, FirebaseReadyOnTheMainThreadReplaysTheStartUpEvents) {
    StartUp();
    // The worker is done long before the next frame; nothing of its continuation has run yet.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(FirebaseUtils::FirebaseApp(), nullptr);
    // Stepping frames is what lets the continuation run on the main thread and set the app.
    StepUntil([] { return FirebaseUtils::FirebaseApp() != nullptr; });

    // The same start-up reaches attribution as "Reg" and "first_open_app"; the second event has a
    // different name here.
    EXPECT_EQ(Names(FirebaseServices::kJournalFile, "log_event"), (Strings{"Reg", "Start"}))
        << "the first start's events, replayed once Firebase is ready";
    const auto crash = Journal(FirebaseServices::kJournalFile, "crashlytics_user_id");
    ASSERT_EQ(crash.size(), 1u);
    EXPECT_EQ(crash[0]["id"], DotManager::Instance().DeviceId());
    EXPECT_EQ(Journal(FirebaseServices::kJournalFile, "subscribe").size(), 2u);

    platform::LogCapture log;
    FirebaseServices::Current().DeliverToken("push-token-123");
    FirebaseServices::Current().DeliverMessage({"sender-7", {}});
    EXPECT_TRUE(log.Contains("Received Registration Token: "));
    EXPECT_TRUE(log.Contains("Received a new message from: sender-7"));
    // The line announcing the token is logged, but the token's value must stay out of it.
    EXPECT_FALSE(log.Contains("push-token-123"));

    // Once Firebase is ready an event is journalled directly, with no frame stepped in between.
    DotManager::Instance().sendEvent("after_ready");
    EXPECT_EQ(Names(FirebaseServices::kJournalFile, "log_event").back(), "after_ready");
}

TEST_F(AnalyticsStartupTest, AFailedDependencyCheckKeepsFirebaseOffForTheRun) {
    // Scripted before StartUp, since the check begins there.
    FirebaseServices::Current().ScriptDependencyStatus(
        FirebaseServices::DependencyStatus::UnavailableMissing);
    platform::LogCapture log;
    StartUp();
    // The app stays null in this case and gives no signal to wait for, so the logged error marks
    // the moment the answer was handled.
    StepUntil(
        [&] { return log.Contains("Could not resolve all Firebase dependencies: UnavailableMissing"); });
    // A few more frames give a mistaken late replay the chance to show up before the journal is
    // checked for being empty.
    engine().StepFrames(3);
    DotManager::Instance().sendEvent("later");
    EXPECT_EQ(FirebaseUtils::FirebaseApp(), nullptr);
    EXPECT_TRUE(Journal(FirebaseServices::kJournalFile, "log_event").empty()) << "no replay, no event";
    EXPECT_TRUE(Journal(FirebaseServices::kJournalFile, "crashlytics_user_id").empty());
}

TEST_F(AnalyticsStartupTest, ConversionDataBecomesTheChannelPropertiesAndReachesTheAdLayer) {
    // Compared as text, so the order of the keys and the uneven spacing count too.
    EXPECT_EQ(
        AFManager::Channel_properties(),
        R"({"MediaSource": "","Campaign": "","CampaignId": "","AfAdset": "","AfAdsetId": "","AfAd": "","AdId":"","AfSiteid":""})");
    EXPECT_FALSE(engine().preferences().HasKey("channel_properties")) << "the default is not stored";

    std::vector<AFModel> handed;
    // The receiver refers to a local of this test; the fixture's destructor sets it back to null.
    AFManager::conversionReceiver = [&](const AFModel& model) { handed.push_back(model); };
    AttributionService::Current().ScriptConversion(Reply::ConversionDataSuccess, kConversion);
    StartUp();
    StepUntil([&] { return !handed.empty(); });

    // af_status leads and the absent media source becomes the placeholder. is_first_launch is not
    // stored and reaches the receiver through the model alone.
    const std::string stored =
        R"({"af_status":"Non-organic","MediaSource":"未知","Campaign":"spring","CampaignId":"c-9",)"
        R"("AfAdset":"set","AfAdsetId":"s-1","AfAd":"ad","AdId":"a-1","AfSiteid":"site"})";
    EXPECT_EQ(AFManager::Channel_properties(), stored);
    EXPECT_EQ(ProfileMgr::GetString("channel_properties"), stored);
    EXPECT_EQ(AnalyticsService::Current().UserProperties()["MediaSource"], "未知");
    EXPECT_EQ(AnalyticsService::Current().UserProperties()["af_status"], "Non-organic");
    EXPECT_TRUE(handed[0].is_first_launch);
    EXPECT_FALSE(handed[0].media_source);

    // The login of this run sends what is stored now.
    bool loggedIn = false;
    // The result of the login does not matter here, only that its callback came, because the check
    // is on the body the backend received. There channel_properties is a string holding JSON, so
    // it is compared whole with the stored text.
    CommHttpManager::Login([&](bool, const std::string&, std::optional<LoginResponse>) { loggedIn = true; });
    StepUntil([&] { return loggedIn; });
    for (const auto& request : backend.Requests()) {
        if (request.path == "/en/user/login") {
            EXPECT_EQ(Json::parse(request.body)["channel_properties"], stored);
        }
    }
}

TEST_F(AnalyticsStartupTest,
       ALaterRunOverwritesTheChannelPropertiesButTheUserPropertiesKeepTheirFirstValues) {
    AttributionService::Current().ScriptConversion(
        Reply::ConversionDataSuccess, R"({"af_status":"Non-organic","media_source":"network_a"})");
    StartUp();
    // The default properties have no af_status, so its presence shows that the conversion data has
    // arrived.
    StepUntil([] { return Json::parse(AFManager::Channel_properties()).contains("af_status"); });

    Restart();
    AttributionService::Current().ScriptConversion(Reply::ConversionDataSuccess,
                                                   R"({"af_status":"Organic","media_source":"network_b"})");
    StartUp();
    // af_status is already stored from the first run and would end the wait at once, so this one
    // waits for the new value itself.
    StepUntil([] { return Json::parse(AFManager::Channel_properties())["MediaSource"] == "network_b"; });
    // Another run without a start-up shows that network_b was read back from the data folder and
    // not from memory.
    Restart();
    EXPECT_EQ(Json::parse(AFManager::Channel_properties())["MediaSource"], "network_b");
    EXPECT_EQ(AnalyticsService::Current().UserProperties()["MediaSource"], "network_a");
    EXPECT_EQ(AnalyticsService::Current().UserProperties()["af_status"], "Non-organic");
}

TEST_F(AnalyticsStartupTest, ConversionFailuresAndUnreadableDataChangeNothing) {
    int handed = 0;
    AFManager::conversionReceiver = [&](const AFModel&) { ++handed; };
    AttributionService::Current().ScriptConversion(Reply::ConversionDataFail, "network error");
    StartUp();
    // Valid JSON but an array, so it passes parsing and must be refused for its type.
    AttributionService::Current().Deliver(Reply::ConversionDataSuccess, "[1,2]");
    AttributionService::Current().Deliver(Reply::AppOpenAttribution, R"({"link":"x"})");
    // Opened after the deliveries and still in time for the message, because they are handled in
    // the frames stepped next.
    platform::LogCapture log;
    engine().StepFrames(3);
    EXPECT_TRUE(log.Contains("conversion data is not a JSON object"));
    EXPECT_EQ(handed, 0);
    EXPECT_FALSE(engine().preferences().HasKey("channel_properties"));
    EXPECT_FALSE(AnalyticsService::Current().UserProperties().contains("MediaSource"));
}

TEST_F(AnalyticsStartupTest, TheServiceKeysAreNeverLoggedNorWritten) {
    // Logging is switched on so that there are lines to search, and the check that the log is not
    // empty keeps the loop over it from passing on nothing.
    SetTestLogSwitch(true);
    platform::LogCapture log;
    StartUp();
    DotManager::Instance().sendEvent("with_log");
    StepUntil([] { return FirebaseUtils::FirebaseApp() != nullptr; });
    engine().StepFrames(3);
    ASSERT_FALSE(log.Lines().empty());
    for (const std::string& line : log.Lines()) {
        EXPECT_EQ(line.find(kTgaAppId), std::string::npos) << line;
        EXPECT_EQ(line.find(kAfDevKey), std::string::npos) << line;
    }
    // Puts the preferences on disk first, so that the walk through the data folder covers them
    // along with the journals.
    engine().preferences().Save();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder())) {
        if (!entry.is_regular_file()) continue;
        const std::string bytes = platform::ReadFileBytes(entry.path()).value_or("");
        EXPECT_EQ(bytes.find(kTgaAppId), std::string::npos) << entry.path();
        EXPECT_EQ(bytes.find(kAfDevKey), std::string::npos) << entry.path();
    }
}

}  // namespace
