#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The named sorting layers of the current engine, drawn in list order: "Default" first, then "UI",
// then those added. A layer's id is its place in the list. Without an engine the two built-in ones stand.
class SortingLayers {
  public:
    static constexpr int kDefault = 0;

    // The id of a named layer; an unknown name logs a warning and gives "Default".
    static int IdOf(std::string_view name);
    static const std::string& NameOf(int id);
    // Appends a layer drawn above all existing ones; an existing name keeps its place.
    static int Add(std::string_view name);
    static const std::vector<std::string>& All();
};

}  // namespace platform
