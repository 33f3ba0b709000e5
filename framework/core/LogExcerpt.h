#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Outside bytes as a log line may quote them: printable ASCII as it is, any other byte as \xNN, and at
// most `maxBytes` of the input, cut with "...". A damaged file can then neither flood the log nor put
// control characters or broken UTF-8 into it.
std::string LogExcerpt(std::string_view bytes, std::size_t maxBytes = 120);
