#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Standard Base64 (A-Z a-z 0-9 + /, "=" padding, no line breaks) of bytes held in std::string.
std::string Base64Encode(std::string_view bytes);

// Strict: none for any character outside the alphabet (whitespace included), a length that is not a
// multiple of 4, misplaced or excess "=", or padding bits that are not zero.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace platform
