#pragma once

#include <string>
#include <string_view>

// Large numbers as short display text: 12345 shows as "12K", 2147483647 as "2B".
class StringAddUnit {
  public:
    static std::string AddUnit(int value) { return Numdispose(std::to_string(value)); }
    // Up to four characters are shown as they are. Longer ones keep their leading one to three digits,
    // rounded half up on the next digit, with the unit K, M, B, T, aa, ab, ac or ad.
    static std::string Numdispose(std::string_view num);
};
