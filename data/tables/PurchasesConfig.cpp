/*
 * Splits each pack text at its first underscore into an item id and an optional count, skipping
 * entries without a readable id.
 */
#include "data/tables/PurchasesConfig.h"

#include <algorithm>
#include <charconv>

std::vector<PurchasesConfig::PackEntry> PurchasesConfig::PackEntries() const {
    std::vector<PackEntry> entries;
    for (const std::string& entry : propIds) {
        // Without an underscore find gives npos, which min cuts to the length: "1001" yields split
        // 4 and no count, "1001_3" split 4 and count 3.
        const std::size_t split = std::min(entry.find('_'), entry.size());
        const char* idEnd = entry.data() + split;
        PackEntry parsed;
        if (split == 0 || std::from_chars(entry.data(), idEnd, parsed.id).ptr != idEnd) continue;
        if (split < entry.size()) {
            const char* countEnd = entry.data() + entry.size();
            int count = 0;
            if (std::from_chars(idEnd + 1, countEnd, count).ptr == countEnd && idEnd + 1 != countEnd)
                parsed.count = count;
        }
        entries.push_back(parsed);
    }
    return entries;
}
