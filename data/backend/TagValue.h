#pragma once

#include <optional>
#include <string>
#include <string_view>

// The value of a tag reply, where objects and lists often arrive as quoted JSON text inside the JSON.
class TagValue {
  public:
    // Deeper nesting, quoted parts included, is refused: no remote setting needs it, and the walk over
    // the value recurses once per level.
    static constexpr int kMaxDepth = 64;

    // A value that parses has every string that itself parses as an object or a list replaced by that
    // object or list (again inside it), and is written compact; escapes in other strings survive, and a
    // value with nothing to replace is returned as it came. A value that does not parse gets the text
    // repair instead: every backslash removed, then every quote before "{" or "[" and after "}" or "]".
    // A value nesting deeper than kMaxDepth gives none, with the reason in `error` when set.
    static std::optional<std::string> Clean(std::string_view value, std::string* error = nullptr);
};
