#include "data/tables/AesSimple.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AesSimple, LowersEveryUtf16UnitByTheShift) {
    struct Case {
        std::string miwen;
        int n;
        std::string expected;
    };
    const Case cases[] = {
        {R"({"R":3})", 0, R"({"R":3})"},
        {"}$T$<5", 2, R"({"R":3)"},
        {"\xC3\xA9", 1, "\xC3\xA8"},                  // é -> è
        {"\xE4\xB8\x8D", 0x4E0D - 0x41, "A"},         // 不 -> A
        {"A", -1, "B"},                               // a negative shift raises
        {"\x01", 2, "\xEF\xBF\xBF"},                  // 1 - 2 wraps to U+FFFF
        {"\xF0\x9F\x98\x80", 0, "\xF0\x9F\x98\x80"},  // a pair left whole stays one character
        {"\xF0\x9F\x98\x80", 1, "\xF0\x9F\x87\xBF"},  // each unit shifts: D83D DE00 -> D83C DDFF
        {"\xEE\x80\x80", 0x400, "\xEF\xBF\xBD"},      // U+E000 lands on a lone surrogate
        {"a\xFF"
         "b",
         0,
         "a\xEF\xBF\xBD"
         "b"},  // a byte that is not UTF-8
    };
    for (const Case& c : cases)
        EXPECT_EQ(AesSimple::jiemi(c.miwen, c.n), c.expected) << c.miwen << " " << c.n;
}

}  // namespace
