#pragma once

#include <string>
#include <string_view>

// The value of a tag reply, where objects and lists often arrive as quoted JSON text inside the JSON.
class TagValue {
  public:
    // A value that parses has every string that itself parses as an object or a list replaced by that
    // object or list (again inside it), and is written compact; escapes in other strings survive, and a
    // value with nothing to replace is returned as it came. A value that does not parse gets the text
    // repair instead: every backslash removed, then every quote before "{" or "[" and after "}" or "]".
    static std::string Clean(std::string_view value);
};
