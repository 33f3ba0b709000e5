#pragma once

#include <string>
#include <string_view>

// The envelope of everything exchanged with the backend: AES-CBC with PKCS7 padding under the channel
// record's key, Base64 outside. The IV is fixed because the server relies on it (it also travels in
// the "iv" header). Main thread only: the key is read from the channel record on every call.
class AesCbcUtil {
  public:
    static constexpr std::string_view IV = "3092718645207319";

    // The Base64 envelope text of `content`; "" on any failure (a key that is not 16, 24 or 32 bytes).
    static std::string Encrypt(std::string_view content);
    // The text inside an envelope; "" on any failure (not Base64, not whole blocks, bad padding, bad key).
    static std::string Decipher(std::string_view content);
};
