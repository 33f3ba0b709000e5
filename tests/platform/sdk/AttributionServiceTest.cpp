/*
 * Runs the attribution service against a stepped engine and checks what reaches a listener, the
 * journal, the log and the files on disk. A test initialises the service with callbacks that
 * append to a Heard, starts it, then steps the engine, because replies are handed over on a later
 * frame and not inside the call. The service is fetched through Current(), and fetched again after
 * a restart of the run, which keeps what was saved. The Heard behind the callbacks has to outlive
 * the frames that may still deliver to it.
 */
#include "platform/sdk/AttributionService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SdkRun.h"
#include "platform/core/Log.h"
#include "platform/json/Json.h"
#include "platform/scene/SceneObject.h"

using platform::AttributionService;
using platform::Json;
using Reply = AttributionService::Reply;

namespace {

constexpr const char* kDevKey = "TestDevKey123456789012";

// The listener's calls, each as "<callback> <text>".
struct Heard {
    std::vector<std::string> calls;

    // The callbacks hold this object's address, so it must not move or go away while a reply can
    // still arrive. The four entries fill the service's listener by position: conversion success,
    // conversion failure, app open, app-open failure.
    AttributionService::Listener Listener() {
        const auto note = [this](const char* name) {
            return [this, name](const std::string& text) { calls.push_back(std::string(name) + " " + text); };
        };
        return {note("success"), note("fail"), note("open"), note("open_failure")};
    }
};

class AttributionServiceTest : public ::testing::Test {
  protected:
    // Asking to wait after StartSDK still works, because the conversion data goes out on a later
    // frame and both calls happen before the next step. With the wait on and no id set, the data
    // stays back until the test sets one.
    AttributionService& Started(Heard& heard, bool waitForCustomerId = false, bool setCustomerId = true) {
        AttributionService& service = AttributionService::Current();
        service.InitSDK(kDevKey, "com.test.bubbles", platform::kUnbound, heard.Listener());
        if (setCustomerId) service.SetCustomerUserId("distinct-1");
        service.StartSDK();
        service.WaitForCustomerUserId(waitForCustomerId);
        return service;
    }

    SdkRun run;
};

TEST_F(AttributionServiceTest, TheOrganicAnswerArrivesOnceAfterTheStartAndKnowsTheFirstLaunch) {
    Heard heard;
    // Held as a pointer so that it can be set to the service of the second run after the restart.
    AttributionService* service = &Started(heard);
    EXPECT_TRUE(heard.calls.empty()) << "nothing is called back inside the start";
    run.engine().StepFrames(3);
    ASSERT_EQ(heard.calls.size(), 1u);
    // The recorded text is the callback's name, a space and the payload, so cutting "success " (8
    // characters) leaves the JSON. The second launch below cuts the same 8.
    const Json first = *platform::ParseJson(heard.calls[0].substr(std::string("success ").size()));
    EXPECT_EQ(first["af_status"], "Organic");
    EXPECT_TRUE(first["is_first_launch"].get<bool>());
    const std::string installId = service->GetAppsFlyerId();

    // The restart stands for a second launch: the install id has to come back unchanged while the
    // first-launch flag turns false, so both depend on state that outlasts the engine.
    run.Restart();
    Heard again;
    service = &Started(again);
    run.engine().Step();
    ASSERT_EQ(again.calls.size(), 1u);
    EXPECT_FALSE(platform::ParseJson(again.calls[0].substr(8))->at("is_first_launch").get<bool>());
    EXPECT_EQ(service->GetAppsFlyerId(), installId);
}

TEST_F(AttributionServiceTest, ScriptedRepliesReachTheirCallbacks) {
    Heard heard;
    AttributionService& service = AttributionService::Current();
    // Scripted before the start, so the conversion answer is this failure instead of the organic
    // one. No customer id is set, which does not hold it back as nobody asked to wait.
    service.ScriptConversion(Reply::ConversionDataFail, "timeout");
    service.InitSDK(kDevKey, "com.test.bubbles", platform::kUnbound, heard.Listener());
    service.StartSDK();
    service.Deliver(Reply::AppOpenAttribution, R"({"link":"x"})");
    service.Deliver(Reply::AppOpenAttributionFailure, "bad link");
    run.engine().Step();
    EXPECT_EQ(heard.calls,
              (std::vector<std::string>{"fail timeout", R"(open {"link":"x"})", "open_failure bad link"}));
    EXPECT_EQ(SdkRun::Calls(service.Journal(), "reply").size(), 3u);
}

TEST_F(AttributionServiceTest, ARepliesCallbacksStopWithTheirOwner) {
    Heard heard;
    AttributionService& service = AttributionService::Current();
    platform::SceneObject* owner = platform::SceneObject::Create("Owner");
    service.InitSDK(kDevKey, "com.test.bubbles", *owner, heard.Listener());
    service.StartSDK();
    service.Deliver(Reply::AppOpenAttribution, "first");
    run.engine().Step();
    // The callbacks were bound to this object at InitSDK, so destroying it silences the listener
    // while the service goes on journalling replies.
    platform::Destroy(owner);
    service.Deliver(Reply::AppOpenAttribution, "second");
    run.engine().Step();
    EXPECT_EQ(heard.calls.back(), "open first");
    EXPECT_EQ(SdkRun::Calls(service.Journal(), "reply").back().value("text", ""), "second")
        << "the reply itself still comes";
}

TEST_F(AttributionServiceTest, WaitingForTheCustomerIdHoldsTheConversionData) {
    Heard heard;
    AttributionService& service = Started(heard, true, false);
    // Several frames pass, more than an answer normally needs, so the silence comes from the wait
    // and not from the usual delay.
    run.engine().StepFrames(3);
    EXPECT_TRUE(heard.calls.empty());
    service.SetCustomerUserId("distinct-1");
    run.engine().Step();
    EXPECT_EQ(heard.calls.size(), 1u);
}

TEST_F(AttributionServiceTest, WithoutADeveloperKeyTheClientStaysOffAndTheKeyIsNeverWritten) {
    Heard heard;
    platform::LogCapture log;
    AttributionService& off = AttributionService::Current();
    off.InitSDK("", "com.test.bubbles", platform::kUnbound, heard.Listener());
    off.StartSDK();
    run.engine().StepFrames(2);
    EXPECT_TRUE(heard.calls.empty());
    EXPECT_TRUE(log.Contains("without a developer key"));

    // The same run is initialised a second time, now with a key, which shows that a refused start
    // does not block a later one.
    AttributionService& service = Started(heard);
    service.SetIsDebug(true);
    service.SetOutOfStore("Google");
    service.SendEvent("level_60", {{"level", "60"}});
    run.engine().Step();
    const auto events = SdkRun::Calls(service.Journal(), "event");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["values"], (Json{{"level", "60"}}));
    EXPECT_EQ(run.AllFiles().find(kDevKey), std::string::npos);
    // The capture was opened before the first InitSDK, so this search covers both starts and the
    // debug setting.
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find(kDevKey), std::string::npos) << line;
}

}  // namespace
