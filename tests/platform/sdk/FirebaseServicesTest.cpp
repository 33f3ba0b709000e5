/*
 * Tests the gate that the dependency check puts in front of event logging, and the delivery of
 * push tokens and messages. The check finishes on a worker thread, so the fixture waits for the
 * continuation before a test goes on, whereas push deliveries reach their subscribers inside the
 * call. Events logged before an available result, or after a failed one, stay out of the journal.
 */
#include "platform/sdk/FirebaseServices.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "SdkRun.h"
#include "platform/core/Log.h"

using platform::FirebaseServices;
using Status = FirebaseServices::DependencyStatus;

namespace {

class FirebaseServicesTest : public ::testing::Test {
  protected:
    // Runs a check and waits for its continuation; the thread it ran on and the status it got.
    std::pair<std::thread::id, Status> Check(FirebaseServices& firebase) {
        // The flag is atomic and is stored last in the continuation, so once the loop sees it true
        // the plain writes to thread and status are visible too. The wait also keeps these locals
        // alive for as long as the continuation uses them.
        std::atomic<bool> done{false};
        std::thread::id thread;
        Status status{};
        firebase.CheckAndFixDependenciesAsync(platform::kUnbound, [&](Status s) {
            thread = std::this_thread::get_id();
            status = s;
            done = true;
        });
        while (!done) std::this_thread::yield();
        run.engine().Step();  // joins the finished worker
        return {thread, status};
    }

    SdkRun run;
};

TEST_F(FirebaseServicesTest, TheCheckCompletesOnAWorkerAndOpensTheEvents) {
    FirebaseServices& firebase = FirebaseServices::Current();
    platform::LogCapture log;
    // Refused and not queued: the journal below holds just the two events logged after the check.
    firebase.LogEvent("too_early");
    EXPECT_TRUE(log.Contains("refused"));

    const auto [thread, status] = Check(firebase);
    EXPECT_NE(thread, std::this_thread::get_id());
    EXPECT_EQ(status, Status::Available);
    firebase.LogEvent("Start");
    // One parameter of each kind: a 64-bit integer, a double and a string. They keep their kinds
    // in the journal, so 4 comes back as a number and not as text.
    firebase.LogEvent("level_end",
                      {{"level", std::int64_t{4}}, {"score", 1.5}, {"mode", std::string("daily")}});

    const auto events = SdkRun::Calls(firebase.Journal(), "log_event");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["name"], "Start");
    EXPECT_EQ(events[1]["parameters"], (platform::Json{{"level", 4}, {"score", 1.5}, {"mode", "daily"}}));
}

TEST_F(FirebaseServicesTest, AFailedCheckKeepsEventsOut) {
    FirebaseServices& firebase = FirebaseServices::Current();
    // Has to be set before the check runs, as this is the status the continuation will get.
    firebase.ScriptDependencyStatus(Status::UnavailableMissing);
    EXPECT_EQ(Check(firebase).second, Status::UnavailableMissing);
    EXPECT_EQ(FirebaseServices::NameOf(Status::UnavailableMissing), "UnavailableMissing");
    firebase.LogEvent("Start");
    EXPECT_TRUE(SdkRun::Calls(firebase.Journal(), "log_event").empty());
    // The check itself is journalled although it failed, so the missing events can be traced to
    // its status.
    EXPECT_EQ(SdkRun::Calls(firebase.Journal(), "dependencies_checked")[0]["status"], "UnavailableMissing");
}

TEST_F(FirebaseServicesTest, PushDeliveriesReachSubscribersAndTheTokenIsNeverWritten) {
    FirebaseServices& firebase = FirebaseServices::Current();
    std::string token;
    std::string from;
    firebase.SubscribeTokenReceived(platform::kUnbound, [&](const std::string& t) { token = t; });
    firebase.SubscribeMessageReceived(platform::kUnbound,
                                      [&](const FirebaseServices::Message& m) { from = m.from; });
    // Nothing steps the engine between the deliveries and the checks, so subscribers are called
    // before each delivery returns.
    firebase.DeliverToken("secret-push-token");
    firebase.DeliverMessage({"sender-42", {{"k", "v"}}});
    EXPECT_EQ(token, "secret-push-token");
    EXPECT_EQ(from, "sender-42");
    EXPECT_EQ(run.AllFiles().find("secret-push-token"), std::string::npos);
}

TEST_F(FirebaseServicesTest, AnEngineThatGoesJoinsAPendingCheck) {
    std::atomic<bool> called{false};
    FirebaseServices::Current().CheckAndFixDependenciesAsync(platform::kUnbound,
                                                             [&](Status) { called = true; });
    // There is no wait for the flag here. The restart must not return before the worker has run
    // its continuation, which writes to a local of this test.
    run.Restart();
    EXPECT_TRUE(called);
}

}  // namespace
