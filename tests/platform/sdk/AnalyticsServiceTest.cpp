/*
 * Tests AnalyticsService from its start through event tracking, user properties and stored state.
 * Calls return a result with ok() and an error text, and the journal shows which ones were taken
 * and with what data. Started() has to come before any call that should succeed, and again after
 * run.Restart(), since each run must be started anew. Ids, user properties and the record of first
 * events carry over between runs.
 */
#include "platform/sdk/AnalyticsService.h"

#include <gtest/gtest.h>

#include <fstream>

#include "SdkRun.h"
#include "platform/core/Log.h"

using platform::AnalyticsService;
using platform::Json;

namespace {

constexpr const char* kAppId = "0123456789abcdef0123456789abcdef";

class AnalyticsServiceTest : public ::testing::Test {
  protected:
    // Checks the start with EXPECT because the ASSERT macros return without a value and so cannot
    // be used in a function that returns one.
    AnalyticsService& Started() {
        AnalyticsService& service = AnalyticsService::Current();
        EXPECT_TRUE(service.Start({kAppId, "https://receiver.test"}).ok());
        return service;
    }

    SdkRun run;
};

TEST_F(AnalyticsServiceTest, CallsBeforeAStartAreRefusedAndNotJournaled) {
    AnalyticsService& service = AnalyticsService::Current();
    platform::LogCapture log;
    EXPECT_EQ(service.Track("early", Json::object(), kAppId).error, "not started");
    EXPECT_FALSE(service.UserSet({{"a", 1}}).ok());
    // This start is refused too, so the service stays unstarted and the journal must still be
    // empty below.
    EXPECT_FALSE(service.Start({"", "https://receiver.test"}).ok());
    EXPECT_TRUE(log.Contains("refused"));
    EXPECT_TRUE(service.Journal().empty());

    Started();
    // An app id other than the started one is refused, so the journal ends up with one track line
    // and not two.
    EXPECT_FALSE(service.Track("other project", Json::object(), "ffffffffffffffffffffffffffffffff").ok());
    EXPECT_TRUE(service.Track("mine", Json::object(), kAppId).ok());
    EXPECT_EQ(SdkRun::Calls(service.Journal(), "track").size(), 1u);
}

TEST_F(AnalyticsServiceTest, AnEventCarriesSuperPropertiesItsDurationAndItsOwnProperties) {
    AnalyticsService& service = Started();
    ASSERT_TRUE(service.Login("device-1", kAppId).ok());
    // level is 3 here and 4 on the first event, so the merged properties show which source takes
    // precedence.
    ASSERT_TRUE(service.SetSuperProperties({{"channel", "Google"}, {"level", 3}}, kAppId).ok());
    // The timer is bound to the event name. The next Track of that name reports the elapsed time
    // as #duration and uses the timer up.
    ASSERT_TRUE(service.TimeEvent("level_end", kAppId).ok());
    run.engine().StepSeconds(2.0);
    ASSERT_TRUE(service.Track("level_end", {{"level", 4}, {"won", true}}, kAppId).ok());
    ASSERT_TRUE(service.Track("level_end", Json::object(), kAppId).ok());

    const auto tracks = SdkRun::Calls(service.Journal(), "track");
    ASSERT_EQ(tracks.size(), 2u);
    EXPECT_EQ(tracks[0]["account_id"], "device-1");
    EXPECT_EQ(tracks[0]["distinct_id"], service.GetDistinctId());
    const Json& sent = tracks[0]["properties"];
    EXPECT_EQ(sent["channel"], "Google");
    EXPECT_EQ(sent["level"], 4) << "the event's own value wins";
    EXPECT_EQ(sent["won"], true);
    // Engine time advances frame by frame, so the duration is compared with 0.05 s to spare.
    EXPECT_NEAR(sent["#duration"].get<double>(), 2.0, 0.05);
    EXPECT_FALSE(tracks[1]["properties"].contains("#duration")) << "a timer serves one event";
}

TEST_F(AnalyticsServiceTest, TheServerKeepsUserPropertiesFirstEventsAndIdsAcrossRuns) {
    // A pointer can be turned to the new run's service after the restart, which a reference could
    // not.
    AnalyticsService* service = &Started();
    const std::string deviceId = service->GetDeviceId();
    const std::string distinctId = service->GetDistinctId();
    EXPECT_EQ(deviceId.size(), 16u);
    EXPECT_EQ(distinctId.size(), 36u);
    EXPECT_TRUE(service->UserSetOnce({{"source", "ads"}}).ok());
    EXPECT_TRUE(service->UserSet({{"coins", 10}}).ok());
    EXPECT_TRUE(service->UserAdd({{"spent", 5}}).ok());
    EXPECT_TRUE(service->TrackFirst("First_Reg", Json::object()).ok());

    run.Restart();
    service = &Started();
    EXPECT_EQ(service->GetDeviceId(), deviceId);
    EXPECT_EQ(service->GetDistinctId(), distinctId);
    EXPECT_TRUE(service->UserSetOnce({{"source", "organic"}, {"first_day", 1}}).ok());
    EXPECT_TRUE(service->UserSet({{"coins", 20}}).ok());
    EXPECT_TRUE(service->UserAdd({{"spent", 2.5}}).ok());
    EXPECT_FALSE(service->UserAdd({{"spent", "lots"}}).ok()) << "add takes numbers only";
    // A repeated first event is still accepted. The difference appears only in the journal, where
    // its line has kept set to false.
    EXPECT_TRUE(service->TrackFirst("First_Reg", Json::object()).ok());

    // source stays at ads because it was already set, coins is replaced by 20, spent is 5 + 2.5 =
    // 7.5 with the refused text adding nothing, and first_day is new.
    EXPECT_EQ(service->UserProperties(),
              (Json{{"source", "ads"}, {"coins", 20}, {"spent", 7.5}, {"first_day", 1}}));
    // The journal covers both runs, so the line from before the restart comes first.
    const auto firsts = SdkRun::Calls(service->Journal(), "track_first");
    ASSERT_EQ(firsts.size(), 2u);
    EXPECT_TRUE(firsts[0]["kept"].get<bool>());
    EXPECT_FALSE(firsts[1]["kept"].get<bool>());
    EXPECT_EQ(run.AllFiles().find(kAppId), std::string::npos) << "the app id is never written";
}

TEST_F(AnalyticsServiceTest, ScriptedFailuresChangeNothingUntilLifted) {
    AnalyticsService& service = Started();
    // From here on calls return this text as their error and store nothing, until the second
    // FailCalls below.
    service.FailCalls("backend down");
    EXPECT_EQ(service.UserSet({{"a", 1}}).error, "backend down");
    EXPECT_EQ(service.Track("x", Json::object(), kAppId).error, "backend down");
    EXPECT_TRUE(service.UserProperties().empty());
    service.FailCalls("");
    EXPECT_TRUE(service.UserSet({{"a", 1}}).ok());
    EXPECT_EQ(service.UserProperties(), (Json{{"a", 1}}));
}

TEST_F(AnalyticsServiceTest, ADamagedStateFileStartsAfreshWithALog) {
    // The temporary stream is closed at the end of this statement, so the broken content is in the
    // file before the restart.
    std::ofstream(run.folder() / AnalyticsService::kStateFile) << "{not json";
    run.Restart();
    // The capture begins after the restart and still has to see the message, so the damage is
    // noticed when the service is fetched or started.
    platform::LogCapture log;
    AnalyticsService& service = Started();
    EXPECT_TRUE(log.Contains("is damaged"));
    // A device id of the usual 16 characters shows that the service made new state and went on
    // working.
    EXPECT_EQ(service.GetDeviceId().size(), 16u);
}

}  // namespace
