#pragma once

#include <cstddef>
#include <string>

namespace platform {

// Fresh random ids for the stand-in SDKs, from the system's random source (never the seeded one, so
// two installs do not share an id).
std::string RandomUuid();              // lower-case RFC 4122 version 4
std::string RandomHex(std::size_t n);  // n lower-case hex digits
std::string RandomDigits(std::size_t n);

}  // namespace platform
