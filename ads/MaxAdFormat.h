#pragma once

#include <string_view>

// The format of a paid impression, whichever network served it.
enum class MaxAdFormat { INTER = 0, REWARDED = 1, BANNER = 2, OPENAPP = 3, MREC = 4 };

std::string_view ToString(MaxAdFormat format);
