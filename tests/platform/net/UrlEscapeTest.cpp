/*
 * Checks URL escaping byte by byte against a table of texts and their expected forms.
 */
#include "platform/net/UrlEscape.h"

#include <gtest/gtest.h>

namespace {

TEST(UrlEscape, KeepsOnlyUnreservedCharactersAndEncodesEveryOtherByte) {
    struct Case {
        const char* text;
        const char* escaped;
    };
    const Case cases[] = {
        {"", ""},
        {"AZaz09-_.~", "AZaz09-_.~"},
        {"ab+/cd==", "ab%2B%2Fcd%3D%3D"},  // the Base64 specials
        {"key=tag&user_id=a b", "key%3Dtag%26user_id%3Da%20b"},
        {"%", "%25"},
        {"\xE6\x9C\xAA", "%E6%9C%AA"},  // UTF-8 bytes one by one, upper-case hex
        {"\n\x7F", "%0A%7F"},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::EscapeUrl(c.text), c.escaped) << c.text;
    // The explicit length carries the zero byte along; a plain C string would end after "a".
    EXPECT_EQ(platform::EscapeUrl(std::string_view("a\0b", 3)), "a%00b");
}

}  // namespace
