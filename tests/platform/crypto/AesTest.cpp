/*
 * Checks AES in CBC and ECB mode with padding, in both directions, against ciphertexts made by
 * openssl. Encrypt() and Decrypt() pick the mode from a table row, so one loop covers both modes
 * and all three key sizes. The other tests cover the edges: empty text, bad input that must give
 * an empty optional, and bytes that are not text.
 */
#include "platform/crypto/Aes.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/crypto/Base64.h"

namespace {

using platform::AesCbcDecrypt;
using platform::AesCbcEncrypt;
using platform::AesEcbDecrypt;
using platform::AesEcbEncrypt;

// The key's length selects the variant: 16, 24 or 32 bytes for AES-128, AES-192 or AES-256. The IV
// is one block of 16 bytes in each case.
constexpr const char* kKey16 = "0123456789abcdef";
constexpr const char* kKey24 = "0123456789abcdefghijklmn";
constexpr const char* kKey32 = "0123456789abcdefghijklmnopqrstuv";
constexpr const char* kIv = "3092718645207319";

std::string Hex(const std::string& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    // Unsigned, because a negative char would give a negative index after the shift. Byte 0x98
    // gives digits 9 and 8.
    for (const unsigned char b : bytes) {
        hex.push_back(kDigits[b >> 4]);
        hex.push_back(kDigits[b & 0xF]);
    }
    return hex;
}

// Made with the openssl command line; for CBC with the 16-byte key:
//   k=$(printf '%s' "$key" | xxd -p); v=$(printf '%s' "$iv" | xxd -p)
//   printf '%s' "$plain" | openssl enc -aes-128-cbc -K $k -iv $v | xxd -p
// likewise -aes-192-cbc / -aes-256-cbc, and -aes-<bits>-ecb without -iv.
struct Vector {
    bool cbc;
    const char* key;
    const char* plain;
    const char* cipherHex;
};
// Padding adds 1 to 16 bytes, so a 16-byte text takes two blocks (64 hex digits). In ECB its
// second block equals the ciphertext of the empty text, 3772..., since both encrypt the same
// padding block under the same key.
const Vector kVectors[] = {
    {true, kKey16, "", "98072d9b630f8d306a06eeb85cd3925b"},
    {true, kKey16, "hello", "21e36ecbece9ef458d753b18b5e08a4b"},
    {true, kKey16, "0123456789ABCDEF", "98a8c593725f2b5eeda28471b77fc04caf5a8cf1bcd7b0a2b92f733dd308743d"},
    {true, kKey24, "hello", "6c52c1672f4b0ba1b30963c88634b2fe"},
    {true, kKey32, "hello", "aa925360614dc9829c4ae67a265ca917"},
    {true, kKey32, "你好,世界", "a143cc492877db98451b2e3f5dba6213"},
    {false, kKey16, "", "377222e061a924c591cd9c27ea163ed4"},
    {false, kKey16, "hello", "674c7ef38e78cabd9cec9c125823a639"},
    {false, kKey16, "0123456789ABCDEF", "f2d11f0627a8d83b5191f4f9590923d0377222e061a924c591cd9c27ea163ed4"},
    {false, kKey24, "hello", "f867ede298d667901ee15d12d7745e48"},
    {false, kKey32, "hello", "877aea6460dadc9c08ceb2262454da68"},
    {false, kKey32, "你好,世界", "1bb3bf26246b08a9e27ac460be7e291e"},
};

std::optional<std::string> Encrypt(const Vector& v, std::string_view plain) {
    return v.cbc ? AesCbcEncrypt(v.key, kIv, plain) : AesEcbEncrypt(v.key, plain);
}

std::optional<std::string> Decrypt(const Vector& v, std::string_view cipher) {
    return v.cbc ? AesCbcDecrypt(v.key, kIv, cipher) : AesEcbDecrypt(v.key, cipher);
}

TEST(AesTest, MatchesOpensslVectorsBothWays) {
    for (const Vector& v : kVectors) {
        SCOPED_TRACE(std::string(v.cbc ? "cbc " : "ecb ") + v.key + " [" + v.plain + "]");
        const auto cipher = Encrypt(v, v.plain);
        ASSERT_TRUE(cipher);
        EXPECT_EQ(Hex(*cipher), v.cipherHex);
        EXPECT_EQ(Decrypt(v, *cipher), v.plain);
    }
}

// Base64 turns each 3 bytes into 4 characters: 16 bytes make 6 groups, or 24 characters, the last
// group holding one byte and ending in ==.
TEST(AesTest, EmptyTextIsOnePaddingBlockOf24Base64Chars) {
    // printf '' | openssl enc -aes-128-cbc -K <key hex> -iv <iv hex> | base64
    EXPECT_EQ(platform::Base64Encode(AesCbcEncrypt(kKey16, kIv, "").value()), "mActm2MPjTBqBu64XNOSWw==");
}

TEST(AesTest, BadKeyIvOrCiphertextGivesNone) {
    // 32 bytes long: one block of text and one of padding. The cuts below leave 31 bytes, no whole
    // number of blocks, or 16, a whole block without its padding.
    const std::string block = AesCbcEncrypt(kKey16, kIv, "0123456789ABCDEF").value();
    const std::string ecbBlock = AesEcbEncrypt(kKey16, "0123456789ABCDEF").value();
    EXPECT_FALSE(AesCbcEncrypt("0123456789", kIv, "x"));
    EXPECT_FALSE(AesCbcDecrypt("0123456789", kIv, block));
    EXPECT_FALSE(AesEcbEncrypt("0123456789abcdefg", "x"));
    EXPECT_FALSE(AesEcbDecrypt("", ecbBlock));
    EXPECT_FALSE(AesCbcEncrypt(kKey16, "short iv", "x"));
    EXPECT_FALSE(AesCbcDecrypt(kKey16, "", block));
    EXPECT_FALSE(AesCbcDecrypt(kKey16, kIv, ""));
    EXPECT_FALSE(AesCbcDecrypt(kKey16, kIv, block.substr(0, 31)));
    EXPECT_FALSE(AesEcbDecrypt(kKey16, ecbBlock.substr(1)));
    // The first block alone decrypts to "0123456789ABCDEF", whose last byte is no valid padding.
    EXPECT_FALSE(AesCbcDecrypt(kKey16, kIv, block.substr(0, 16)));
    EXPECT_FALSE(AesEcbDecrypt(kKey16, ecbBlock.substr(0, 16)));
}

TEST(AesTest, BinaryBytesRoundTrip) {
    // The explicit length keeps the zero bytes; built from the literal alone, the string would end
    // at the first one.
    const std::string bytes("\0\x01\xff\x80 zero\0", 10);
    EXPECT_EQ(AesCbcDecrypt(kKey24, kIv, AesCbcEncrypt(kKey24, kIv, bytes).value()), bytes);
    EXPECT_EQ(AesEcbDecrypt(kKey32, AesEcbEncrypt(kKey32, bytes).value()), bytes);
}

}  // namespace
