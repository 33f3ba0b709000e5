#pragma once

#include <any>
#include <string>
#include <string_view>
#include <vector>

// Joins untyped values into log text.
class IEnumerableUtil {
  public:
    // Each item as prefix + its text + (with isShType) its type note + suffix, joined by separator;
    // "null" for a missing list. A text item is trimmed and noted "(string)"; a number or boolean
    // gets its full type name ("(System.Int32)", "(System.Boolean)"); a scene object or component
    // its name and no note; an empty item is "null"; any other value its type name and full type name.
    static std::string ListToString(const std::vector<std::any>* list, std::string_view separator = ">>>>",
                                    std::string_view prefix = {}, std::string_view suffix = {},
                                    bool isShType = true);
};
