/*
 * Finds a text column by comparing its name with the names visited through VisitJsonFields.
 */
#include "data/tables/StrConfig.h"

#include <type_traits>

const std::string* StrConfig::GetColumn(std::string_view column) const {
    const std::string* found = nullptr;
    VisitJsonFields(*this, [&](const char* name, const auto& member) {
        // Skips Id, an int whose address could not be assigned to found.
        if constexpr (std::is_same_v<std::decay_t<decltype(member)>, std::string>) {
            if (!found && column == name) found = &member;
        }
    });
    return found;
}
