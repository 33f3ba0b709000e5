/*
 * Checks Md5Hex against digests from openssl, for the empty string, ASCII text and UTF-8 text,
 * with the hex digits in lower case.
 */
#include "platform/crypto/Md5.h"

#include <gtest/gtest.h>

namespace {

TEST(Md5Test, KnownDigestsInLowerCaseHex) {
    // printf '%s' "$text" | openssl md5
    EXPECT_EQ(platform::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(platform::Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(platform::Md5Hex("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
    EXPECT_EQ(platform::Md5Hex("你好"), "7eca689f0d3389d9dea66ae112e5cfd7");
}

}  // namespace
