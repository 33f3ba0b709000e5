/*
 * Checks the AES-CBC and Base64 envelope used for backend traffic against cipher texts computed
 * with the openssl tool. A ChannelFixture supplies the key, and AesCbcUtil reads it at the call,
 * so a fixture has to be alive around each use. Failures of either direction come back as the
 * empty text, not as an exception.
 */
#include "data/backend/AesCbcUtil.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/data/ChannelFixture.h"

namespace {

// Computed with: printf '%s' "$text" | openssl enc -aes-<bits>-cbc -K <hex of key> -iv <hex of IV> -base64 -A
struct Vector {
    const char* key;
    const char* plain;
    const char* cipher;
};
// The key's length picks the cipher: 16, 24 and 32 bytes give AES-128, AES-192 and AES-256. The
// 16-byte text fills its block exactly, so padding adds a second one and the cipher text grows to
// 32 bytes.
const Vector kVectors[] = {
    {"bubbles-test-key", "", "b3fcvTK3HOT5bSdHNF9j1w=="},
    {"bubbles-test-key", R"({"message":"success","code":0,"data":{"ID":7}})",
     "H3VX6fCqeXLd/zp8eVm+u4fDOPzdjgqbdAwcd+h9HqIat0Bpxe2pLRJ40uDPAfi9"},
    {"bubbles-test-key", "key=tag&user_id=dev-1&app_id=11", "89u0NTLSHvDUOt5hlIs+WEad34PuB7w0S4VnVuwQx7Q="},
    {"bubbles-test-key", "0123456789abcdef", "zqWjijwu6Ecbop4C2MeqSsG39Tz7TSiizRdkXUqma9Q="},
    {"bubbles-test-key", "没有空格", "bDTIRdafWXrb4aimfUmIiQ=="},
    {"bubbles-test-key-24bytes", "abc", "egssY37EukXl+INy+17BjQ=="},
    {"bubbles-test-key-of-32-bytes-len", "abc", "FR4K7zui0dzYjmytIJ39SQ=="},
};

TEST(AesCbcUtil, MatchesTheCommandLineToolBothWays) {
    for (const Vector& v : kVectors) {
        SCOPED_TRACE(std::string(v.key) + " / " + v.plain);
        ChannelFixture channel("http://backend.test/", v.key);
        EXPECT_EQ(AesCbcUtil::Encrypt(v.plain), v.cipher);
        EXPECT_EQ(AesCbcUtil::Decipher(v.cipher), v.plain);
        EXPECT_EQ(AesCbcUtil::Encrypt(v.plain), v.cipher) << "the same text always gives the same envelope";
    }
}

TEST(AesCbcUtil, TheEmptyTextIsOneWholePaddingBlock) {
    ChannelFixture channel;
    const std::string cipher = AesCbcUtil::Encrypt("");
    // 16 bytes of padding make 24 Base64 characters: five full groups of three bytes, then one
    // byte that ends in "==".
    EXPECT_EQ(cipher.size(), 24u);
    EXPECT_TRUE(cipher.ends_with("=="));
}

TEST(AesCbcUtil, FailuresGiveTheEmptyText) {
    ChannelFixture channel;
    struct Case {
        const char* name;
        std::string content;
    };
    // "YWJj" is valid Base64 but gives three bytes, which is no multiple of the 16-byte block.
    const Case cases[] = {
        {"an HTML error page", "<html><body>502 Bad Gateway</body></html>"},
        {"Base64 with a line break", "b3fcvTK3HOT5\nbSdHNF9j1w=="},
        {"not whole blocks", "YWJj"},
        {"empty", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(AesCbcUtil::Decipher(c.content), "") << c.name;
}

TEST(AesCbcUtil, AnEnvelopeUnderAnotherKeyFailsItsPadding) {
    // A wrong key can leave valid padding by chance, about once in 256 tries, so another key or
    // text here has to be tried out first.
    ChannelFixture channel("http://backend.test/", "another-key-16by");
    EXPECT_EQ(AesCbcUtil::Decipher("zqWjijwu6Ecbop4C2MeqSsG39Tz7TSiizRdkXUqma9Q="), "");
}

TEST(AesCbcUtil, AKeyOfAnotherLengthFailsBothWays) {
    // Ten bytes fit no AES key size.
    ChannelFixture channel("http://backend.test/", "ten-chars!");
    EXPECT_EQ(AesCbcUtil::Encrypt("abc"), "");
    EXPECT_EQ(AesCbcUtil::Decipher("b3fcvTK3HOT5bSdHNF9j1w=="), "");
}

TEST(AesCbcUtil, TheKeyIsReadAgainOnEveryCall) {
    auto channel = std::make_unique<ChannelFixture>("http://backend.test/", "bubbles-test-key");
    const std::string cipher = AesCbcUtil::Encrypt("abc");
    // The old fixture must be gone before the next is built; otherwise its clean-up would run
    // after the new one's set-up.
    channel.reset();
    channel = std::make_unique<ChannelFixture>("http://backend.test/", "another-key-16by");
    EXPECT_NE(AesCbcUtil::Encrypt("abc"), cipher);
}

}  // namespace
