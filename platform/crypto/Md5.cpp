/*
 * Hashes the bytes in one EVP_Digest call and spells the digest out high nibble first, so the byte
 * 0x0A becomes "0a" and leading zeros are kept.
 */
#include "platform/crypto/Md5.h"

#include <openssl/evp.h>

namespace platform {

std::string Md5Hex(std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(data.data(), data.size(), digest, &size, EVP_md5(), nullptr) != 1) return "";

    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(size * 2);
    for (unsigned int i = 0; i < size; ++i) {
        hex.push_back(kDigits[digest[i] >> 4]);
        hex.push_back(kDigits[digest[i] & 0xF]);
    }
    return hex;
}

}  // namespace platform
