/*
 * Draws text from the system's random device one character at a time, and shapes 32 such hex
 * digits into a UUID.
 */
#include "platform/sdk/SdkIds.h"

#include <random>

namespace platform {
namespace {

std::string RandomOf(std::string_view alphabet, std::size_t n) {
    std::random_device device;
    // Both bounds are inclusive, hence the minus one.
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string text;
    for (std::size_t i = 0; i < n; ++i) text += alphabet[pick(device)];
    return text;
}

}  // namespace

std::string RandomHex(std::size_t n) {
    return RandomOf("0123456789abcdef", n);
}

std::string RandomDigits(std::size_t n) {
    return RandomOf("0123456789", n);
}

std::string RandomUuid() {
    std::string id = RandomHex(32);
    id[12] = '4';                                                            // version 4: random
    // The digit's value, masked to its low two bits, picks evenly among four: 'e' is 14, 14 & 3 is
    // 2, giving 'a'.
    id[16] = "89ab"[std::string_view("0123456789abcdef").find(id[16]) & 3];  // RFC 4122 variant
    return id.substr(0, 8) + "-" + id.substr(8, 4) + "-" + id.substr(12, 4) + "-" + id.substr(16, 4) + "-" +
           id.substr(20);
}

}  // namespace platform
