/*
 * Parses a JSON reward column into entries; empty text returns before the parser runs, so it is
 * not logged as malformed.
 */
#include "data/tables/RewardEntry.h"

#include <string>

#include "platform/core/Log.h"

std::vector<RewardEntry> ReadRewardEntries(std::string_view text, std::string_view where) {
    std::vector<RewardEntry> entries;
    if (text.empty()) return entries;
    std::string error;
    if (!platform::FromJsonText(text, entries, &error)) {
        platform::Log::Error("Reward of " + std::string(where) + " is malformed (" + error + "); no reward");
    }
    return entries;
}
