/*
 * Encrypt enciphers and then encodes; Decipher undoes the two in reverse order. An empty result
 * can also stand for an empty text, so a caller cannot tell it from a failure.
 */
#include "data/backend/AesCbcUtil.h"

#include <optional>

#include "data/backend/Config.h"
#include "platform/crypto/Aes.h"
#include "platform/crypto/Base64.h"

std::string AesCbcUtil::Encrypt(std::string_view content) {
    const std::optional<std::string> cipher = platform::AesCbcEncrypt(Config::appKey(), IV, content);
    return cipher ? platform::Base64Encode(*cipher) : std::string();
}

std::string AesCbcUtil::Decipher(std::string_view content) {
    const std::optional<std::string> cipher = platform::Base64Decode(content);
    if (!cipher) return {};
    return platform::AesCbcDecrypt(Config::appKey(), IV, *cipher).value_or(std::string());
}
