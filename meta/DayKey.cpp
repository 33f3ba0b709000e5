/*
 * Derives day keys and the time left in the day from one clock, TimeUtils.
 */
#include "meta/DayKey.h"

#include <chrono>
#include <cstdio>

#include "framework/core/TimeUtils.h"

std::string TodayDateText() {
    const auto day = std::chrono::floor<std::chrono::days>(TimeUtils::GetNowDateTime());
    const std::chrono::year_month_day date{day};
    char text[32];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d 00:00:00", static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(date.year()));
    return text;
}

std::chrono::milliseconds TimeUntilMidnight() {
    const auto now = TimeUtils::GetNowDateTime();
    // At 23:59:58.500 this leaves 1500 ms; exactly at midnight it is a full 24 hours, never zero.
    return std::chrono::floor<std::chrono::days>(now) + std::chrono::days(1) - now;
}

int64_t SecondsUntilMidnight() {
    // The cast truncates, so 1500 ms give 1 and the day's last second gives 0.
    return std::chrono::duration_cast<std::chrono::seconds>(TimeUntilMidnight()).count();
}
