/*
 * Pins the conversion between clock readings, second or millisecond counts and local date-times.
 * Counts run from the 1970 epoch as written in local time, so they can differ from true Unix time
 * when the zone's offset changes. A fixed time zone and a replaceable clock keep the expected
 * numbers independent of the machine.
 */
#include "framework/core/TimeUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "tests/framework/FreshEngine.h"

namespace {

using namespace std::chrono;

sys_seconds Utc(year_month_day day, hours h = {}, minutes m = {}, seconds s = {}) {
    return sys_days{day} + h + m + s;
}

// US Eastern rules: 1970-01-01 is UTC-5 (standard time), summer days UTC-4.
class TimeUtilsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Copied into a string because setenv can invalidate the pointer from getenv. An empty
        // optional records that TZ was unset, so TearDown removes it again.
        if (const char* zone = std::getenv("TZ")) saved_ = zone;
        UseZone("EST5EDT,M3.2.0,M11.1.0");
    }
    void TearDown() override {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    void UseZone(const char* zone) {
        setenv("TZ", zone, 1);
        // Makes the C library read the changed TZ; setting the variable alone may not reach its
        // local-time functions.
        tzset();
    }
    static void FixNow(system_clock::time_point now) {
        TimeUtils::SetClock([now] { return now; });
    }

    FreshEngine fresh;

  private:
    std::optional<std::string> saved_;
};

TEST_F(TimeUtilsTest, CountsStartAtTheEpochInLocalTime) {
    FixNow(Utc(2021y / January / 15, 12h));  // standard time, as at the epoch
    // Noon UTC less five hours is 07:00. Likewise count 0 is midnight UTC on 1 January, which is
    // 19:00 the day before.
    EXPECT_EQ(TimeUtils::GetNowDateTime(), local_days{2021y / January / 15} + 7h);
    EXPECT_EQ(TimeUtils::GetCurrentTimeSeconds(), Utc(2021y / January / 15, 12h).time_since_epoch().count());
    EXPECT_EQ(TimeUtils::Unix2DateTime("0"), local_days{1969y / December / 31} + 19h);
}

TEST_F(TimeUtilsTest, SummerCountsRunAheadByTheChangeOfOffset) {
    const auto now = Utc(2021y / July / 1, 12h) + milliseconds{250};
    FixNow(now);
    const int64_t trueMillis = duration_cast<milliseconds>(now.time_since_epoch()).count();
    // Noon UTC in July is 08:00 local (UTC-4), but the epoch is written in UTC-5. Subtracting the
    // two local times gives 3,600 s more than really elapsed.
    EXPECT_EQ(TimeUtils::GetCurrentTimeUnix(), trueMillis + 3'600'000);
    EXPECT_EQ(TimeUtils::GetCurrentTimeSeconds(), trueMillis / 1000 + 3600);
    EXPECT_EQ(TimeUtils::GetNowUnixTime(), TimeUtils::GetCurrentTimeSeconds());
}

TEST_F(TimeUtilsTest, LocalSecondsRoundTrip) {
    // The samples cover summer time, standard time and a date past 2038.
    for (const LocalDateTime local : std::vector<LocalDateTime>{
             local_days{2021y / July / 1} + 8h + 30min + 15s,
             local_days{1999y / December / 31} + 23h + 59min + 59s, local_days{2040y / March / 3} + 1h}) {
        const int64_t seconds = TimeUtils::DateTime2Unix(local);
        EXPECT_EQ(TimeUtils::Unix2DateTime(std::to_string(seconds)), local) << seconds;
    }
}

TEST_F(TimeUtilsTest, SecondsPast2038DoNotOverflow) {
    FixNow(Utc(2040y / January / 1));
    // Above the signed 32-bit limit of 2,147,483,647. January is standard time, so no extra hour
    // is added.
    EXPECT_EQ(TimeUtils::GetCurrentTimeSeconds(), 2'208'988'800);
    EXPECT_EQ(TimeUtils::GetNowUnixTime(), 2'208'988'800);
}

TEST_F(TimeUtilsTest, SecondsTruncateTowardZero) {
    const LocalDateTime epoch = TimeUtils::Unix2DateTime("0");
    EXPECT_EQ(TimeUtils::DateTime2Unix(epoch + milliseconds{1999}), 1);
    // -1.999 s becomes -1, where rounding down would give -2.
    EXPECT_EQ(TimeUtils::DateTime2Unix(epoch - milliseconds{1999}), -1);
}

TEST_F(TimeUtilsTest, TextThatIsNotWholeSecondsGivesTheEpochWithALogLine) {
    const LocalDateTime epoch = TimeUtils::Unix2DateTime("0");
    for (const char* text : {"", "abc", "12.5", "1e5", " 12", "12 ", "99999999999999999999"}) {
        // A new capture for each text, so a line logged for an earlier one cannot satisfy the
        // check.
        platform::LogCapture log;
        EXPECT_EQ(TimeUtils::Unix2DateTime(text), epoch) << text;
        EXPECT_TRUE(log.Contains("is not a whole number of seconds")) << text;
    }
    EXPECT_EQ(TimeUtils::Unix2DateTime("-60"), epoch - 60s);
}

}  // namespace
