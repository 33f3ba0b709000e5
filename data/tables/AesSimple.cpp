#include "data/tables/AesSimple.h"

#include <string>

#include "platform/render/Utf.h"

std::string AesSimple::jiemi(std::string_view miwen, int32_t n) {
    // Shifted surrogates that still pair join into one code point; any other stands alone as U+FFFD.
    std::u16string units = platform::Utf8ToUtf16(miwen);
    const auto shift = static_cast<char16_t>(static_cast<uint32_t>(n));
    for (char16_t& unit : units) unit = static_cast<char16_t>(unit - shift);
    return platform::Utf16ToUtf8(units);
}
