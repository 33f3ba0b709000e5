#pragma once

#include <string>
#include <string_view>

namespace platform {

// The MD5 of the bytes as 32 lower-case hex digits; "" only if the crypto library offers no MD5.
std::string Md5Hex(std::string_view data);

}  // namespace platform
