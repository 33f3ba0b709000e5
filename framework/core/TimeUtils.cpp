/*
 * Reads a clock, turns instants into local wall time, and converts between wall times, second
 * counts and display text. An instant goes from Now through ToLocal; counts come from subtracting
 * LocalEpoch, and Unix2DateTime adds the same epoch back, so the offset cancels while the zone
 * stays the same. The installed clock is the state shared by the current-time calls.
 */
#include "framework/core/TimeUtils.h"

#include <charconv>
#include <cstdio>
#include <ctime>
#include <limits>
#include <optional>

#include "platform/core/Log.h"

namespace {

using namespace std::chrono;

TimeUtils::Clock& CurrentClock() {
    static TimeUtils::Clock clock;
    return clock;
}

system_clock::time_point Now() {
    const auto& clock = CurrentClock();
    return clock ? clock() : system_clock::now();
}

LocalDateTime ToLocal(system_clock::time_point instant) {
    // Rounding down keeps the remainder non-negative before 1970 as well: -250 ms becomes second
    // -1 plus 750 ms.
    const auto whole = floor<seconds>(instant);
    const std::time_t t = system_clock::to_time_t(whole);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 mean January 2024.
    const local_days day{year{tm.tm_year + 1900} / (tm.tm_mon + 1) / tm.tm_mday};
    return day + hours{tm.tm_hour} + minutes{tm.tm_min} + seconds{tm.tm_sec} +
           duration_cast<milliseconds>(instant - whole);
}

// Read on every use: the zone may change while the game runs.
LocalDateTime LocalEpoch() {
    // In a zone that stood at UTC+8 at that instant this is 08:00 on 1970-01-01; at UTC-5 it is
    // 19:00 on the day before.
    return ToLocal(system_clock::time_point{});
}

// The largest count the stored texts were ever meant to hold (100-nanosecond ticks in 64 bits).
constexpr int64_t kMaxStampSeconds = std::numeric_limits<int64_t>::max() / 10'000'000;

std::optional<int64_t> ParseWholeSeconds(std::string_view text) {
    // from_chars accepts a leading minus but not a plus.
    if (text.starts_with('+')) text.remove_prefix(1);
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects trailing characters, as in "12a"; empty text already fails in
    // from_chars.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    // The bound also protects the conversion to milliseconds in Unix2DateTime: 922337203685
    // seconds stay below 10^15 ms, far inside 64 bits.
    if (value > kMaxStampSeconds || value < -kMaxStampSeconds) return std::nullopt;
    return value;
}

std::string TwoDigits(int64_t value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

}  // namespace

void TimeUtils::SetClock(Clock clock) {
    CurrentClock() = std::move(clock);
}

LocalDateTime TimeUtils::GetNowDateTime() {
    return ToLocal(Now());
}

int64_t TimeUtils::GetCurrentTimeUnix() {
    // LocalDateTime ticks in milliseconds, so the raw count needs no conversion.
    return (GetNowDateTime() - LocalEpoch()).count();
}

int64_t TimeUtils::GetCurrentTimeSeconds() {
    return DateTime2Unix(GetNowDateTime());
}

int64_t TimeUtils::DateTime2Unix(LocalDateTime time) {
    return duration_cast<seconds>(time - LocalEpoch()).count();
}

LocalDateTime TimeUtils::Unix2DateTime(std::string_view timeStamp) {
    const auto stamp = ParseWholeSeconds(timeStamp);
    if (!stamp) {
        platform::Log::Error("TimeUtils::Unix2DateTime: \"" + std::string(timeStamp) +
                             "\" is not a whole number of seconds; using the epoch");
        return LocalEpoch();
    }
    return LocalEpoch() + seconds{*stamp};
}

std::string TimeUtils::SecondFormatHhMmSs(int64_t second) {
    if (second < 0) second = 0;
    const int64_t hours = second / 3600;
    // 3725 gives 1 hour, 125 / 60 = 2 minutes and 5 seconds: "01:02:05".
    return TwoDigits(hours) + ":" + TwoDigits(second % 3600 / 60) + ":" + TwoDigits(second % 60);
}

std::string TimeUtils::DateTimeText(LocalDateTime time, bool withMilliseconds) {
    using namespace std::chrono;
    // Floor, not truncation, keeps the time of day non-negative for dates before 1970.
    const auto day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{time - day};
    // A four-digit year takes 19 characters, the milliseconds 4 more and the terminator 1, which
    // leaves room for longer years.
    char text[32];
    const int length =
        std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                      static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                      static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                      static_cast<int>(clock.seconds().count()));
    if (withMilliseconds && length > 0) {
        std::snprintf(text + length, sizeof text - static_cast<size_t>(length), ".%03d",
                      static_cast<int>(clock.subseconds().count()));
    }
    return text;
}
