/*
 * Keeps the race window and the running race in the preferences and derives progress from them on
 * demand. A window's start fixes its end and the next start, and IsResetTime moves them on once
 * the end has passed. ResetRace builds a race and CheckAIOver reads it back, which has to happen
 * before rivals are asked for. The player's progress is the levels gained since the race was
 * built; a rival's follows from the time since PassTime. Finishing order and last progress stay in
 * memory, filled by the race rows.
 */
#include "meta/race/RaceManager.h"

#include <algorithm>
#include <chrono>

#include "data/analytics/DotManager.h"
#include "data/backend/CommHttpManager.h"
#include "data/player/DataManager.h"
#include "framework/core/DebugUtils.h"
#include "framework/core/IOperateMgr.h"
#include "framework/core/ListEx.h"
#include "framework/core/ProfileMgr.h"
#include "meta/race/RaceRules.h"
#include "platform/core/Log.h"
#include "platform/json/JsonRecord.h"
#include "platform/loop/Engine.h"
#include "platform/ui/Text.h"
#include "shell/DebugOptions.h"

namespace {

// Times are stored as 32-bit whole "Unix" seconds; 0 or absent is unset.
int Stored(LocalDateTime time) {
    return static_cast<int>(TimeUtils::DateTime2Unix(time));
}
LocalDateTime FromStored(int seconds) {
    return TimeUtils::Unix2DateTime(std::to_string(seconds));
}
int64_t SecondsUntil(LocalDateTime time) {
    // Negative once the time has passed. The cast cuts towards zero, so less than a second either
    // way counts as 0.
    return std::chrono::duration_cast<std::chrono::seconds>(time - TimeUtils::GetNowDateTime()).count();
}
std::string SecondsText(LocalDateTime time) {
    return std::to_string(TimeUtils::DateTime2Unix(time));
}

}  // namespace

const RaceClass& RaceManager::raceClass() {
    return DataManager::CommConfig().RaceStart;
}

bool RaceManager::IsRaceDebug() {
    return DebugOptions::Current().IsRaceDebug;
}

bool RaceManager::IsUnlockRace() {
    const RaceClass& race = raceClass();
    // IsResetTime stands last because it can roll the window over; the tests before it prevent
    // that while the race is switched off or out of the player's reach.
    return race.Control && CommHttpManager::CurrentLevel() > race.Level && GetPassLevel() > 0 &&
           IsResetTime();
}

bool RaceManager::IsResetTime() {
    const int64_t left = SecondsUntil(ActiveOverTime());
    if (left < 0) {
        // Has to come before RaceUnlockTime, which reads this start and overwrites the next one. A
        // window begun on the 1st ends at 00:00 on the 4th; the first call after that moves the
        // start to 00:00 on the 5th and the end to 00:00 on the 8th. Each such call moves on by
        // one window.
        ProfileMgr::SaveInt(kUnlockTimeKey, ProfileMgr::GetInt(kNextUnlockTimeKey));
        const LocalDateTime start = RaceUnlockTime();
        const LocalDateTime end = RaceRules::MidnightAfter(start, RaceRules::kWindowDays);
        SetActiveOverTime(end);
        DebugUtils::Log(platform::Color{1, 1, 1, 1},
                        {std::string("RaceActive RaceUnlockTime"), "RacenlockTime= " + SecondsText(start),
                         "ActiveOverTime = " + SecondsText(end)});
    }
    return left > 0;
}

LocalDateTime RaceManager::RaceUnlockTime() {
    int start = ProfileMgr::GetInt(kUnlockTimeKey);
    if (start == 0) {
        ProfileMgr::SaveBoolean(kFirstRaceKey, true);
        start = Stored(TimeUtils::GetNowDateTime());
        ProfileMgr::SaveInt(kUnlockTimeKey, start);
    }
    const LocalDateTime time = FromStored(start);
    // IsResetTime later copies this value into the start, so it has to follow every change of the
    // start.
    ProfileMgr::SaveInt(kNextUnlockTimeKey,
                        Stored(RaceRules::MidnightAfter(time, RaceRules::kNextWindowDays)));
    return time;
}

void RaceManager::SetRaceUnlockTime(LocalDateTime time) {
    ProfileMgr::SaveInt(kUnlockTimeKey, Stored(time));
}

LocalDateTime RaceManager::ActiveOverTime() {
    if (const int end = ProfileMgr::GetInt(kOverTimeKey); end != 0) return FromStored(end);
    const LocalDateTime end = RaceRules::MidnightAfter(RaceUnlockTime(), RaceRules::kWindowDays);
    SetActiveOverTime(end);
    return end;
}

void RaceManager::SetActiveOverTime(LocalDateTime time) {
    ProfileMgr::SaveInt(kOverTimeKey, Stored(time));
}

LocalDateTime RaceManager::PassTime() {
    if (const int start = ProfileMgr::GetInt(kPassTimeKey); start != 0) return FromStored(start);
    return RaceUnlockTime();
}

void RaceManager::SetPassTime(LocalDateTime time) {
    ProfileMgr::SaveInt(kPassTimeKey, Stored(time));
}

int RaceManager::PlayerLevel() const {
    return ProfileMgr::GetInt(kPlayerLevelKey);
}

void RaceManager::SetPlayerLevel(int level) {
    ProfileMgr::SaveInt(kPlayerLevelKey, level);
}

int RaceManager::PlayerPassLevel() const {
    return CommHttpManager::CurrentLevel() - PlayerLevel();
}

int RaceManager::GetPassLevel() const {
    return RaceRules::GoalFor(raceClass().PassLevel, CommHttpManager::CurrentLevel());
}

int RaceManager::AiPassLevel(int index) {
    if (index < 0 || index >= static_cast<int>(aiInfoClasses.size())) return 0;
    // The sign is turned to get the seconds since the start: 1500 of them are 25 minutes, or 1500
    // units in race-debug mode. A start still ahead gives no positive value, and RivalProgress
    // answers 0.
    const int64_t seconds = -SecondsUntil(PassTime());
    const int64_t elapsed = IsRaceDebug() ? seconds : seconds / 60;
    return RaceRules::RivalProgress(aiInfoClasses[index], elapsed);
}

bool RaceManager::HasRacer(int key) const {
    const int index = RaceRules::RivalIndex(key);
    // The player is tested apart, since key 2 also maps to rival index 2 and would otherwise
    // depend on the number of rivals.
    return RaceRules::IsPlayer(key) || (index >= 0 && index < static_cast<int>(aiInfoClasses.size()));
}

int RaceManager::RacerProgress(int key) {
    return RaceRules::IsPlayer(key) ? PlayerPassLevel() : AiPassLevel(RaceRules::RivalIndex(key));
}

void RaceManager::AddPass(int key) {
    // A key's position in mAllPass gives its place, so a key may neither repeat nor move.
    if (std::ranges::find(mAllPass, key) == mAllPass.end()) mAllPass.push_back(key);
}

std::vector<int> RaceManager::Places() const {
    return RaceRules::Places(mAllCurRanks);
}

void RaceManager::OpenRace(platform::Text* text) {
    CheckAIOver();
    StartCountdown(text);
}

void RaceManager::CheckAIOver() {
    const std::string stored = ProfileMgr::GetString(kAiPassInfoKey);
    if (stored.empty()) {
        // The clock is not set here, so PassTime keeps its stored start or falls back to the
        // window's start.
        ResetRace(false);
        return;
    }
    // Read into a local list so that text which cannot be parsed does not leave aiInfoClasses half
    // filled.
    std::vector<AiPassLevelsItem> rivals;
    std::string error;
    if (!platform::FromJsonText(stored, rivals, &error)) {
        platform::Log::Error("Race: the stored rivals cannot be read (" + error + "); a new race starts");
        ResetRace(false);
        return;
    }
    aiInfoClasses = std::move(rivals);
}

void RaceManager::StartCountdown(platform::Text* text) {
    // The timer can outlast the text, so the text is held by a Ref that is tested at each write;
    // countdownShow is kept up to date without it.
    const platform::Ref<platform::Text> target(text);
    WriteCountdown(target);
    platform::Engine::Current().timers().Every(kCountdownPeriod, *this,
                                               [this, target] { WriteCountdown(target); });
}

void RaceManager::WriteCountdown(const platform::Ref<platform::Text>& text) {
    JudgeTime(text.Get(), SecondsUntil(ActiveOverTime()));
}

void RaceManager::ResetRace(bool isRefreshPassTime) {
    DebugUtils::Log(" ResetRace", std::string("重置"));
    DotManager::Instance().UserAdd("user_moon_start", 1);
    const std::vector<std::string> names = GetName();
    if (isRefreshPassTime) SetPassTime(TimeUtils::GetNowDateTime());
    const std::vector<AiPassLevelsItem>& rows = raceClass().AiPassLevels;
    const int goal = GetPassLevel();
    std::vector<AiPassLevelsItem> rivals;
    rivals.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        AiPassLevelsItem rival;
        rival.level = rows[i].level;
        rival.speed = rows[i].speed;
        // In range because GetName gives one name for each configured rival.
        rival.name = names[i];
        rival.allTime = rival.speed * goal;
        rivals.push_back(std::move(rival));
    }
    // The list is stored after this reordering, because a racer key finds its rival by position
    // and must find the same one in a restored race.
    aiInfoClasses = ListEx::Random(std::move(rivals), -1);
    mAllPass.clear();
    // Sets the base that PlayerPassLevel subtracts, so the player starts again from 0.
    SetPlayerLevel(CommHttpManager::CurrentLevel());
    ProfileMgr::SaveString(kAiPassInfoKey, platform::ToJsonText(aiInfoClasses));
}

std::vector<std::string> RaceManager::GetName() {
    if (AiName.empty()) LoadNames();
    std::vector<std::string> candidates;
    for (const std::string& name : AiName) {
        if (!name.empty() && std::ranges::find(candidates, name) == candidates.end())
            candidates.push_back(name);
    }
    const size_t wanted = raceClass().AiPassLevels.size();
    if (candidates.size() < wanted) {
        platform::Log::Warning("Race: " + std::to_string(candidates.size()) + " rival names for " +
                               std::to_string(wanted) + " rivals; numbered names fill the rest");
        // Names already taken are passed over: with 4 wanted and 3 candidates, one of them "Racer
        // 1", the name added is "Racer 2".
        for (int n = 1; candidates.size() < wanted; ++n) {
            std::string standIn = "Racer " + std::to_string(n);
            if (std::ranges::find(candidates, standIn) == candidates.end())
                candidates.push_back(std::move(standIn));
        }
    }
    return ListEx::Random(std::move(candidates), static_cast<int>(wanted));
}

std::vector<std::string> RaceManager::GetRewardByRank(int index) const {
    const auto& rows = raceClass().RewardRank;
    if (index < 0 || index >= static_cast<int>(rows.size())) return {};
    return rows[index];
}

void RaceManager::JudgeTime(platform::Text* text, int64_t secondsLeft) {
    // Kept even without a text, as the start dialog shows countdownShow instead of working out the
    // time.
    countdownShow = RaceRules::Countdown(secondsLeft);
    if (text) text->SetText(countdownShow);
}

void RaceManager::OnStart() {
    LoadNames();
}

void RaceManager::LoadNames() {
    AiName = IOperateMgr::Instance().ResourcesFile(kNameResource);
}
