#pragma once

#include <cstdint>
#include <string_view>

// The panels by name: a value's name is also its panel class's, its template's ("Panel/" + name)
// and its scene object's. None is never switched to.
enum class PanelName : int32_t { None = 0, PanelLoading = 1, PanelGame = 2, PanelMapGame = 3 };

// The value's name; "" for a value outside the list.
std::string_view ToString(PanelName name);
