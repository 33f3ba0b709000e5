#pragma once

#include <string>
#include <string_view>

namespace platform {

// Percent-encodes every byte but the unreserved characters of a URL (A-Z a-z 0-9 - _ . ~), with
// upper-case hex digits, so any text (Base64 with its "+", "/" and "=" included) can stand as one
// query value.
std::string EscapeUrl(std::string_view text);

}  // namespace platform
