#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

// The device's time zone (TZ) set for as long as this lives and given back after, so that local dates
// are the same on every machine.
class TimeZoneScope {
  public:
    explicit TimeZoneScope(const char* zone) {
        if (const char* current = std::getenv("TZ")) saved_ = current;
        Use(zone);
    }
    ~TimeZoneScope() {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    TimeZoneScope(const TimeZoneScope&) = delete;
    TimeZoneScope& operator=(const TimeZoneScope&) = delete;

    static void Use(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }

  private:
    std::optional<std::string> saved_;
};
