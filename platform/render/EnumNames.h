#pragma once

#include <array>
#include <string_view>

namespace platform {

// The names of an enumeration's values in order, as templates write them; specialised next to each
// enumeration that templates set:
//   template <> struct EnumNames<Mode> { static constexpr std::array<std::string_view, 2> kNames{"A", "B"};
//   };
template <class E>
struct EnumNames;

}  // namespace platform
