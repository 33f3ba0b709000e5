#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The character shift that unscrambles the level files shipped with the game.
class AesSimple {
  public:
    // Lowers every UTF-16 unit of `miwen` by `n`, wrapping modulo 2^16; the result has as many units as
    // the input. A unit that ends up a lone surrogate, and input that is not UTF-8, come out as U+FFFD.
    static std::string jiemi(std::string_view miwen, int32_t n);
};
