#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ChannelFixture.h"
#include "data/analytics/AFManager.h"
#include "data/analytics/DotManager.h"
#include "data/backend/CommHttpClient.h"
#include "data/player/GameDataServices.h"
#include "framework/core/Singleton.h"
#include "framework/core/TimeUtils.h"
#include "platform/android/AndroidDevice.h"
#include "platform/data/TempFolder.h"
#include "platform/json/Json.h"
#include "platform/loop/Engine.h"
#include "platform/sdk/SdkJournal.h"
#include "support/TestBackend.h"
#include "support/TimeZoneScope.h"

// The game's backend, analytics and attribution on one device: the loopback backend with its tag
// service, a channel record that points at them and carries the analytics keys, an Android device
// and an engine on a data folder that survives Restart (a new run of the installed game).
class GameServicesTest : public ::testing::Test {
  protected:
    static constexpr const char* kTgaAppId = "5ac1e0f2b7d94c6e8a3f1d2b9c7e6a01";
    static constexpr const char* kAfDevKey = "SecretDevKey7777777777";

    // `channel` adds fields to the channel record (ad unit ids, ...).
    explicit GameServicesTest(const platform::Json& channel = platform::Json::object())
        : channel_(backend.Url(), ChannelFixture::kKey, ChannelFields(channel)) {
        TimeUtils::SetClock(
            [] { return std::chrono::system_clock::time_point{std::chrono::seconds{1710061200}}; });
        Restart();
    }
    ~GameServicesTest() override {
        engine_.reset();
        ResetSingletons();
        AFManager::conversionReceiver = nullptr;
        TimeUtils::SetClock({});
    }

    // Ends the run (its preferences saved) and starts the next on the same data folder.
    void Restart() {
        engine_.reset();
        ResetSingletons();
        engine_ = std::make_unique<platform::Engine>(platform::EngineOptions{.dataDir = folder_.path()});
        GameDataServices::Install();
        CommHttpClient::Instance().TIMEOUT = 2;
    }

    // Steps frames, as the game loop does, until `done` holds or 10 s of real time have passed.
    void StepUntil(const std::function<bool()>& done) {
        using namespace std::chrono_literals;
        for (const auto deadline = std::chrono::steady_clock::now() + 10s;
             !done() && std::chrono::steady_clock::now() < deadline;) {
            engine_->Step();
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_TRUE(done()) << "nothing came within 10 s";
    }
    // Waits for the backend to have received `count` requests in all, then runs frames for a while
    // so their replies can arrive. Tests poll for an effect they expect; this is for showing none.
    void StepUntilRequests(std::size_t count) {
        StepUntil([&] { return backend.Requests().size() >= count; });
        Settle();
    }
    void Settle() {
        using namespace std::chrono_literals;
        for (const auto end = std::chrono::steady_clock::now() + 200ms;
             std::chrono::steady_clock::now() < end;) {
            engine_->Step();
            std::this_thread::sleep_for(1ms);
        }
    }

    platform::Engine& engine() { return *engine_; }
    const std::filesystem::path& folder() const { return folder_.path(); }

    // The journal entries of one stand-in whose "call" is `call`, over every run so far.
    std::vector<platform::Json> Journal(std::string_view file, const std::string& call = {}) const {
        std::vector<platform::Json> found;
        for (platform::Json& entry : platform::SdkJournal::Read(folder_.path() / file)) {
            if (call.empty() || entry.value("call", "") == call) found.push_back(std::move(entry));
        }
        return found;
    }
    // The names of the events each service was sent, in order.
    std::vector<std::string> Names(std::string_view file, const std::string& call) const {
        std::vector<std::string> names;
        for (const platform::Json& entry : Journal(file, call)) names.push_back(entry.value("name", ""));
        return names;
    }

    TestBackend backend{ChannelFixture::kKey};

  private:
    TimeZoneScope zone_{"UTC0"};
    TempFolder folder_;
    platform::AndroidDevice device_{{.dataFolder = folder_.path()}};
    platform::Json ChannelFields(const platform::Json& extra) {
        platform::Json fields = {{"debugTagUrl", backend.TagUrl()},
                                 {"appVersionName", "1.2.7"},
                                 {"tgaAppId", kTgaAppId},
                                 {"tgaServerUrl", "https://receiver.test"},
                                 {"afDevKey", kAfDevKey}};
        fields.update(extra);
        return fields;
    }
    ChannelFixture channel_;
    std::unique_ptr<platform::Engine> engine_;
};
