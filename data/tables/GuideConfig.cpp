/*
 * Filters the tutorial rows by strategy text, and by level or bubble kind where asked. Two of the
 * lookups hand out pointers into the shared table, which stop being valid once Init reads it
 * again.
 */
#include "data/tables/GuideConfig.h"

namespace {

bool NamesAStrategy(std::string_view strategy) {
    return strategy.find_first_of("ABCDE") != std::string_view::npos;
}

// A substring test, not a letter-by-letter one: "AC" does not match "ABC", though "BC" does.
bool AppliesTo(const GuideConfig& row, std::string_view strategy) {
    return row.GenerateType.find(strategy) != std::string::npos;
}

}  // namespace

std::optional<std::vector<const GuideConfig*>> GuideConfig::GetGuideConfigByStretagy(
    std::string_view strategy) {
    // An empty text is found in every GenerateType, so without this check it would select every
    // row.
    if (!NamesAStrategy(strategy)) return std::nullopt;
    std::vector<const GuideConfig*> rows;
    for (const GuideConfig& row : Datas()) {
        if (AppliesTo(row, strategy)) rows.push_back(&row);
    }
    return rows;
}

bool GuideConfig::IsExitGuideById(int level, std::string_view strategy) {
    for (const GuideConfig& row : Datas()) {
        if (row.Level == level && AppliesTo(row, strategy)) return true;
    }
    return false;
}

const GuideConfig* GuideConfig::GetGuideConfigByBubbleId(int kind, std::string_view strategy) {
    if (!NamesAStrategy(strategy)) return nullptr;
    for (const GuideConfig& row : Datas()) {
        if (row.BubbleId == kind && AppliesTo(row, strategy)) return &row;
    }
    return nullptr;
}
