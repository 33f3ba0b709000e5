/*
 * Keeps a list of level numbers without duplicates and writes it back whole, as a JSON array,
 * after each change. Access goes through FailList, which loads the stored text first; SetFail and
 * RemoveFail depend on that before they touch failList_ directly.
 */
#include "play/FailLevelMgr.h"

#include <algorithm>
#include <string>

#include "framework/core/DebugUtils.h"
#include "framework/core/ProfileMgr.h"
#include "platform/json/Json.h"

namespace {

constexpr const char* kSaveKey = "FAIL_LEVEL_LIST_KEY";

std::vector<int> ReadStored() {
    const std::string text = ProfileMgr::GetString(kSaveKey);
    if (text.empty()) return {};
    const auto json = platform::ParseJson(text);
    std::vector<int> levels;
    // One item that is not an integer discards the whole list, not just that item.
    const bool valid =
        json && json->is_array() &&
        std::all_of(json->begin(), json->end(), [](const auto& item) { return item.is_number_integer(); });
    if (!valid) {
        DebugUtils::LogError(
            {std::string("The failed-level list is not a list of levels; starting empty: "), text});
        return {};
    }
    for (const auto& item : *json) {
        const int level = item.template get<int>();
        // Repeats are dropped in first-seen order: a stored [3,5,3] is read as 3, 5.
        if (std::find(levels.begin(), levels.end(), level) == levels.end()) levels.push_back(level);
    }
    return levels;
}

}  // namespace

const std::vector<int>& FailLevelMgr::FailList() {
    if (!failList_) failList_ = ReadStored();
    return *failList_;
}

bool FailLevelMgr::CheckLevelFail(int level) {
    const auto& list = FailList();
    return std::find(list.begin(), list.end(), level) != list.end();
}

void FailLevelMgr::SetFail(int level) {
    // The check also loads the list, which makes the dereference below valid; a level already
    // listed causes no write.
    if (CheckLevelFail(level)) return;
    failList_->push_back(level);
    Save();
}

void FailLevelMgr::RemoveFail(int level) {
    if (!CheckLevelFail(level)) return;
    std::erase(*failList_, level);
    Save();
}

void FailLevelMgr::Save() {
    platform::Json json = platform::Json::array();
    for (int level : FailList()) json.push_back(level);
    ProfileMgr::SaveString(kSaveKey, platform::DumpJson(json));
}
