#include "framework/core/ComponentEx.h"

#include <string>

std::string ComponentEx::WithoutClone(std::string_view name) {
    constexpr std::string_view clone = "(Clone)";
    std::string result(name);
    for (size_t at = result.find(clone); at != std::string::npos; at = result.find(clone, at)) {
        result.erase(at, clone.size());
    }
    return result;
}
