/*
 * Compares three text formatters with fixed expected results: countdown clocks, log excerpts and
 * shortened numbers. They are plain calls from input to text, so no engine is started, and only
 * the case of unreadable numbers looks at the log.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "framework/core/LogExcerpt.h"
#include "framework/core/StringAddUnit.h"
#include "framework/core/TimeUtils.h"
#include "platform/core/Log.h"

namespace {

TEST(DisplayFormatTest, CountdownText) {
    // 3725 seconds is 1 * 3600 + 2 * 60 + 5. Hours are padded to two digits but may grow to three,
    // and a negative time shows as zero.
    const struct {
        int64_t seconds;
        const char* text;
    } cases[] = {
        {0, "00:00:00"},     {3725, "01:02:05"},    {35999, "09:59:59"},
        {36000, "10:00:00"}, {360000, "100:00:00"}, {-5, "00:00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(TimeUtils::SecondFormatHhMmSs(c.seconds), c.text) << c.seconds;
}

TEST(DisplayFormatTest, LogExcerptKeepsPrintableBytesAndCutsTheRest) {
    using namespace std::string_literals;
    EXPECT_EQ(LogExcerpt("level 12: R is 4"), "level 12: R is 4");
    EXPECT_EQ(LogExcerpt("a\x01\x7f\xff\n\x1b[2J"s), "a\\x01\\x7f\\xff\\x0a\\x1b[2J");
    // The limit counts input bytes, not the longer escaped text. In the line below, 123 is 120
    // kept characters plus three dots.
    EXPECT_EQ(LogExcerpt("\0abcdef"s, 4), "\\x00abc...");
    EXPECT_EQ(LogExcerpt(std::string(10000, 'x')).size(), 123u);
}

TEST(DisplayFormatTest, NumberAbbreviation) {
    // Shortening starts at 10000 and rounds to whole units, so 10500 gives 11K. The unit is chosen
    // before rounding: 999999 stays in thousands and becomes 1,000K.
    const struct {
        const char* number;
        const char* text;
    } cases[] = {
        {"9999", "9999"},     {"10000", "10K"},        {"10500", "11K"},
        {"12345", "12K"},     {"99999", "100K"},       {"123456", "123K"},
        {"999999", "1,000K"}, {"1000000", "1M"},       {"1234567", "1M"},
        {"2147483647", "2B"}, {"1500000000000", "2T"}, {"123456789012345678901234567", "123ad"},
    };
    for (const auto& c : cases) EXPECT_EQ(StringAddUnit::Numdispose(c.number), c.text) << c.number;
    EXPECT_EQ(StringAddUnit::AddUnit(10500), "11K");
}

TEST(DisplayFormatTest, AbbreviationOfTextItCannotReadIsLoggedAndUnchanged) {
    // One text has a letter in it; the other has 28 digits, one more than the longest number in
    // the table above.
    for (const char* text : {"12a45", "1234567890123456789012345678"}) {
        platform::LogCapture log;
        EXPECT_EQ(StringAddUnit::Numdispose(text), text);
        EXPECT_TRUE(log.Contains("Numdispose")) << text;
    }
}

}  // namespace
