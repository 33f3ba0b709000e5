/*
 * Checks conversion between UTF-8, UTF-16 and code points, with valid text that must survive the
 * round trip and malformed input that must turn into replacement characters.
 */
#include "platform/render/Utf.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(UtfTest, ConvertsBothWaysAndCountsUtf16Units) {
    // Sequences of 1, 2, 3 and 4 bytes. The last needs a surrogate pair, which makes 5 UTF-16
    // units from 4 characters.
    const std::string text = "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80";  // a, e acute, a CJK sign, an emoji
    const std::u16string units = Utf8ToUtf16(text);
    EXPECT_EQ(units, (std::u16string{u'a', 0x00E9, 0x4E2D, 0xD83D, 0xDE00}));
    EXPECT_EQ(Utf16Length(text), 5u);
    EXPECT_EQ(Utf16ToUtf8(units), text);
    EXPECT_EQ(Utf16ToCodePoints(units), (std::u32string{U'a', 0x00E9, 0x4E2D, 0x1F600}));
}

TEST(UtfTest, MalformedBytesReadAsOneReplacementEach) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"a stray continuation byte", "\x80"},           {"an overlong two-byte form", "\xC0\xAF"},
        {"an overlong three-byte form", "\xE0\x80\xAF"}, {"an overlong four-byte form", "\xF0\x80\x80\xAF"},
        {"an encoded surrogate", "\xED\xA0\x80"},        {"a cut-off sequence", "\xE4\xB8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::u16string units = Utf8ToUtf16(c.bytes);
        ASSERT_FALSE(units.empty());
        EXPECT_EQ(units.front(), 0xFFFD);
        EXPECT_EQ(units.size(), c.bytes.size()) << "one replacement per byte, so no valid text is swallowed";
    }
    // The unit after the high surrogate is not a low one, so it is kept as a character of its own.
    EXPECT_EQ(Utf16ToUtf8(std::u16string{0xD800, u'x'}), "\xEF\xBF\xBDx") << "a lone surrogate is replaced";
}

}  // namespace
