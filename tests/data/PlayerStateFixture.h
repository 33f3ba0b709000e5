#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/player/DataManager.h"
#include "framework/core/Singleton.h"
#include "framework/core/TimeUtils.h"
#include "platform/data/TempFolder.h"
#include "platform/loop/Engine.h"
#include "support/TimeZoneScope.h"

// Writes a service argument the way the recorded lines show it.
inline std::string ServiceValueText(const std::any& value) {
    if (const auto* i = std::any_cast<int>(&value)) return std::to_string(*i);
    if (const auto* d = std::any_cast<double>(&value)) return std::to_string(static_cast<int64_t>(*d));
    if (const auto* s = std::any_cast<std::string>(&value)) return *s;
    if (std::any_cast<LocalDateTime>(&value)) return "<time>";
    return "<?>";
}

// The services of the player state, each call written as one line ("event coin_get Tga coin_number=5").
struct RecordedServices {
    std::vector<std::string> lines;
    int versionCode = 127;

    PlayerStateServices Installed() {
        PlayerStateServices s;
        s.sendEvent = [this](std::string_view name, DottingType type,
                             const PlayerStateServices::EventValues& v) {
            static constexpr const char* kTypes[] = {"None", "Af", "Tga", "Firebase", "Facebook"};
            std::string line = "event " + std::string(name) + " " + kTypes[static_cast<int>(type)];
            for (const auto& [key, value] : v) line += " " + key + "=" + ServiceValueText(value);
            lines.push_back(line);
        };
        s.UserSet = [this](std::string_view key, const std::any& v) { Add("set", key, ServiceValueText(v)); };
        s.UserSetOnce = [this](std::string_view key, const std::any& v) {
            Add("setonce", key, ServiceValueText(v));
        };
        s.UserAdd = [this](std::string_view key, double v) { Add("add", key, std::to_string(int64_t(v))); };
        s.sendAfEvent = [this](AfEventType type, double v) {
            Add("af", std::to_string(static_cast<int>(type)), std::to_string(int64_t(v)));
        };
        s.TrackFirst = [this](std::string_view name) { lines.push_back("first " + std::string(name)); };
        s.Flush = [this] { lines.push_back("flush"); };
        s.AppVersion = [] { return std::string("1.2.7"); };
        s.GetVersionCode = [this] { return versionCode; };
        return s;
    }

    bool Has(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // The recorded lines that start with `prefix`, in order.
    std::vector<std::string> Starting(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& line : lines) {
            if (line.starts_with(prefix)) found.push_back(line);
        }
        return found;
    }

  private:
    void Add(const char* kind, std::string_view key, const std::string& value) {
        lines.push_back(std::string(kind) + " " + std::string(key) + "=" + value);
    }
};

// An engine on a data folder of its own that can be restarted (a new run on the same folder), a
// device clock set by the test in a zone nine hours east of UTC, and recorded services.
class PlayerStateTest : public ::testing::Test {
  protected:
    PlayerStateTest() {
        SetNow(std::chrono::local_days{std::chrono::year{2024} / 3 / 10} + std::chrono::hours{9});
        Restart();
    }
    ~PlayerStateTest() override {
        engine_.reset();
        ResetSingletons();
        TimeUtils::SetClock({});
    }

    // The device's local time from now on.
    void SetNow(std::chrono::local_seconds local) {
        const auto instant = std::chrono::sys_seconds{local.time_since_epoch()} - std::chrono::hours{9};
        TimeUtils::SetClock([instant] { return instant; });
    }
    void SetNow(std::chrono::year_month_day day, int hour = 9) {
        SetNow(std::chrono::local_days{day} + std::chrono::hours{hour});
    }

    // Ends the run (the store is saved as at any frame end) and starts the next on the same folder.
    void Restart() {
        engine_.reset();
        ResetSingletons();
        engine_ = std::make_unique<platform::Engine>(platform::EngineOptions{.dataDir = folder_.path()});
        DataManager::SetServices(services_.Installed());
    }
    // A run with its start-up bookkeeping, as the loading panel does it.
    void Start() {
        Restart();
        DataManager::saveCreateTime();
        DataManager::SetLastLoginTime(TimeUtils::GetNowDateTime());
    }

    platform::Engine& engine() { return *engine_; }
    const std::filesystem::path& folder() const { return folder_.path(); }

    RecordedServices services_;

  private:
    TimeZoneScope zone_{"JST-9"};
    TempFolder folder_;
    std::unique_ptr<platform::Engine> engine_;
};
