/*
 * Looks a panel's name up by its number, so the table must keep the order of the enum.
 */
#include "framework/ui/PanelName.h"

#include <array>

std::string_view ToString(PanelName name) {
    static constexpr std::array<std::string_view, 4> kNames{"None", "PanelLoading", "PanelGame",
                                                            "PanelMapGame"};
    // A negative value turns into a huge index and fails the same range check.
    const auto index = static_cast<size_t>(name);
    return index < kNames.size() ? kNames[index] : std::string_view{};
}
