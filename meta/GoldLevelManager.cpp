/*
 * Decides when a gold level may be offered, then follows one from start to end, keeping its marks
 * in saved preferences and sending its events to analytics. EnterGoldLevel has to come first: it
 * saves the entry type, settles the level id and starts the clock, and EndGoldLevel reads all
 * three before clearing the saved type. That saved type outlives a restart of the app, while the
 * clock, the coins and the entry kept for a replay do not. A completed gold level also holds back
 * the next offer, through the count that IsOpenLevelManager checks.
 */
#include "meta/GoldLevelManager.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "data/analytics/DotManager.h"
#include "data/backend/CommHttpManager.h"
#include "data/player/DataManager.h"
#include "framework/core/ListEx.h"
#include "framework/core/ProfileMgr.h"
#include "framework/core/TimeUtils.h"
#include "meta/DayKey.h"

namespace {

constexpr std::string_view kEnterType = "GoldChallengeType";
constexpr std::string_view kStartCount = "GoldChallengeCount";
constexpr std::string_view kEndCount = "GoldChallengeEndCount";
constexpr std::string_view kGuide = "GoldLevelGuide";

// The marks are saved as the words "true" and "false"; any case reads.
bool ReadFlag(std::string_view key) {
    // A key never written reads as "false", so an unset mark needs no special case. Lowering the
    // text matters because SetIsGuide writes capitalised words; the unsigned char keeps
    // std::tolower defined for bytes above 127.
    std::string text = ProfileMgr::GetString(key, "false");
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text == "true";
}

std::string LevelKey(int level) {
    return "GoldLevelChallenged_" + std::to_string(level);
}

// The date is part of the key, so a new day reads an unwritten key and yesterday's mark lapses
// without a reset.
std::string TodayKey() {
    return "TodayGoldLevelChallenged_" + TodayDateText();
}

}  // namespace

GoldLevelManager::GoldLevelManager() : mConfig(DataManager::CommConfig()) {}

bool GoldLevelManager::IsUnlockGoldLevel() const {
    // Both limits are exclusive: login day 2 at level 12 is the earliest that passes.
    return mConfig.coin_level && DataManager::LoginDays() > 1 && curLevel() > 11;
}

int GoldLevelManager::curLevel() const {
    return CommHttpManager::CurrentLevel();
}

int GoldLevelManager::EnterType() const {
    return ProfileMgr::GetInt(kEnterType);
}
void GoldLevelManager::SetEnterType(int type) {
    ProfileMgr::SaveInt(kEnterType, type);
}
int GoldLevelManager::GoldChallengeCount() const {
    return ProfileMgr::GetInt(kStartCount);
}
void GoldLevelManager::SetGoldChallengeCount(int count) {
    ProfileMgr::SaveInt(kStartCount, count);
}
int GoldLevelManager::GoldChallengeEndCount() const {
    return ProfileMgr::GetInt(kEndCount);
}
void GoldLevelManager::SetGoldChallengeEndCount(int count) {
    ProfileMgr::SaveInt(kEndCount, count);
}

bool GoldLevelManager::TodayGoldLevelChallenged() const {
    return ReadFlag(TodayKey());
}
void GoldLevelManager::SetTodayChallenged() {
    ProfileMgr::SaveString(TodayKey(), "true");
}
bool GoldLevelManager::IsChallenged(int level) const {
    return ReadFlag(LevelKey(level));
}
void GoldLevelManager::SetChallenged(int level) {
    ProfileMgr::SaveString(LevelKey(level), "true");
}
bool GoldLevelManager::IsGuide() const {
    return ReadFlag(kGuide);
}
void GoldLevelManager::SetIsGuide(bool shown) {
    ProfileMgr::SaveString(kGuide, shown ? "True" : "False");
}

bool GoldLevelManager::IsOpenLevelManager(int level) const {
    if (mConfig.coin_level_start.empty()) return false;
    // With coin_level_space at 3, two wins since the last completed gold level refuse and three go
    // on to the list check. After a restart IsPlayGoldlevel is false again, so no gap applies.
    if (IsPlayGoldlevel && GoldlevelAfterCount < mConfig.coin_level_space) return false;
    const auto& starts = mConfig.coin_level_start;
    return std::find(starts.begin(), starts.end(), level) != starts.end() && !IsChallenged(level);
}

void GoldLevelManager::EnterGoldLevel(int type, bool isReset) {
    // The win dialog's replay passes the current level; the replayed gold level's own entry decides
    // which mark its end sets.
    if (isReset && lastEnterType_ != 0) type = lastEnterType_;
    // Kept apart from the saved type because EndGoldLevel sets that one to 0 before a replay can
    // ask for it.
    lastEnterType_ = type;
    IsResetGame = isReset;
    CurrentGoldCount = 0;
    isChallengedGoldLeve = true;
    SetEnterType(type);
    // A replay skips the draw and keeps goldLevelId. The empty check also protects front(), which
    // needs at least one drawn id.
    if (!isReset) {
        const std::vector<int>& ids = type == kHomeEntry ? mConfig.start_coin_id : mConfig.difficult_coin_id;
        goldLevelId = ids.empty() ? kFallbackLevel : ListEx::Random(ids, 1).front();
    }
    DotManager& dot = DotManager::Instance();
    dot.UserAdd("user_coin_level_pass", 1);
    // Sent before the count goes up: a stored 0 reports game_first as 1, and the next start,
    // reading 1, reports 0.
    dot.sendEvent("coin_level_start", DottingType::Tga,
                  DotManager::EventValues{{"coin_level_type", type},
                                          {"game_first", GoldChallengeCount() <= 0 ? 1 : 0},
                                          {"coin_level_id", goldLevelId}});
    SetGoldChallengeCount(GoldChallengeCount() + 1);
    timer = TimeUtils::GetCurrentTimeUnix();
}

void GoldLevelManager::EndGoldLevel(bool isComplete) {
    isChallengedGoldLeve = false;
    // Read once up front, since the marks and the event need it and the last step clears it.
    const int type = EnterType();
    if (type != kHomeEntry) SetChallenged(type);
    if (type == kHomeEntry && isComplete) SetTodayChallenged();
    // A gold level left unfinished does not restart the gap before the next offer.
    if (isComplete) {
        IsPlayGoldlevel = true;
        GoldlevelAfterCount = 0;
    }
    // Whole seconds only: 95,400 ms gives 95.
    const int64_t seconds = (TimeUtils::GetCurrentTimeUnix() - timer) / 1000;
    DotManager& dot = DotManager::Instance();
    dot.sendEvent("coin_level_finish", DottingType::Tga,
                  DotManager::EventValues{{"coin_level_type", type},
                                          {"game_first", GoldChallengeEndCount() <= 0 ? 1 : 0},
                                          {"coin_level_balls_left", RemainingBalls},
                                          {"coin_brokenline_show", MeetLineTrue > 0 ? 1 : 0},
                                          {"coin_level_get", isComplete ? CurrentGoldCount : 0},
                                          {"coin_game_steps_extra", RemainBubbleShoot},
                                          {"coin_game_time", static_cast<int>(seconds)},
                                          {"coin_level_finish_type", finish_type},
                                          {"coin_level_id", goldLevelId}});
    if (isComplete) dot.UserAdd("user_coin_level_pass", 1);
    SetGoldChallengeEndCount(GoldChallengeEndCount() + 1);
    SetEnterType(0);
}
