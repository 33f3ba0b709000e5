#include "platform/crypto/Base64.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using platform::Base64Decode;
using platform::Base64Encode;

TEST(Base64Test, EncodesAndDecodesEveryPaddingLength) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {std::string("\xfb\xff\x00", 3), "+/8A"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(Base64Encode(bytes), text);
        EXPECT_EQ(Base64Decode(text), bytes) << text;
    }
}

TEST(Base64Test, AllByteValuesRoundTrip) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
    EXPECT_EQ(Base64Decode(Base64Encode(bytes)), bytes);
}

TEST(Base64Test, RejectsAnythingNotStrictlyStandard) {
    const char* const bad[] = {
        "Zg",        // length not a multiple of 4
        "Zm9vY",     // ditto
        "Zg=",       // ditto
        "Zm9v\n",    // line break
        "Zm 9v",     // space inside
        "Zm9-",      // URL-safe alphabet
        "Zm9_",      // ditto
        "Zm9\xc3",   // non-ASCII byte
        "Z===",      // too much padding
        "====",      // padding only
        "Zg==Zg==",  // padding in the middle
        "Z=g=",      // ditto
        "Zh==",      // non-zero bits under the padding
        "Zm9=",      // ditto
        "<html><body>502</body></html>",
    };
    for (const char* text : bad) EXPECT_FALSE(Base64Decode(text)) << text;
}

}  // namespace
