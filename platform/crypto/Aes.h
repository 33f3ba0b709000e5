#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// AES with PKCS7 padding. Bytes travel in std::string. A key of 16, 24 or 32 bytes selects AES-128,
// -192 or -256; the CBC IV is 16 bytes. Any failure (key or IV of another length, ciphertext that is
// not whole blocks, bad padding) gives none.
std::optional<std::string> AesCbcEncrypt(std::string_view key, std::string_view iv, std::string_view plain);
std::optional<std::string> AesCbcDecrypt(std::string_view key, std::string_view iv, std::string_view cipher);
std::optional<std::string> AesEcbEncrypt(std::string_view key, std::string_view plain);
std::optional<std::string> AesEcbDecrypt(std::string_view key, std::string_view cipher);

}  // namespace platform
