#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// A wall-clock date and time of the device's time zone, to the millisecond.
using LocalDateTime = std::chrono::local_time<std::chrono::milliseconds>;

// Device-local time and "Unix" counts. A "Unix" count is the local wall-clock time minus the local
// epoch, which is 1970-01-01 00:00:00 UTC expressed in local time with the zone's offset of that
// instant; converting a local time to a count and back therefore returns it on any one device.
// Counts are 64-bit (a 32-bit count of seconds overflows in 2038).
class TimeUtils {
  public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // Replaces the device clock (tests use a fixed or stepped one); an empty clock restores it.
    // The time zone is the process's (TZ).
    static void SetClock(Clock clock);

    static LocalDateTime GetNowDateTime();
    // Current "Unix" milliseconds and seconds.
    static int64_t GetCurrentTimeUnix();
    static int64_t GetCurrentTimeSeconds();
    static int64_t GetNowUnixTime() { return DateTime2Unix(GetNowDateTime()); }
    // "Unix" seconds of a local time, truncated toward zero.
    static int64_t DateTime2Unix(LocalDateTime time);
    // The local time of "Unix" seconds written as a whole decimal number. Other text (a hand-edited
    // preference) is logged and gives the local epoch.
    static LocalDateTime Unix2DateTime(std::string_view timeStamp);
    // "hh:mm:ss" with at least two digits per field (hours may have more); a negative count shows zero.
    static std::string SecondFormatHhMmSs(int64_t second);
    // "yyyy-MM-dd HH:mm:ss", with ".SSS" after it when asked.
    static std::string DateTimeText(LocalDateTime time, bool withMilliseconds = false);
};
