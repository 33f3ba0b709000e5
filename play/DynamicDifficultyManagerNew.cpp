/*
 * Turns the player's failure count on a level into the number of shots the level gives.
 * GetStepCount tries the easing first and the reduction second, so at most one of them changes the
 * count. The reduction record arrives from the tag service, is parsed by Read, and is then kept as
 * text in the preference store and as a record in Cached(); Ddsce reads it back and loads the
 * stored text at most once per cache. A level start leaves its result in two static fields, which
 * AddStepValues copies into the analytics events.
 */
#include "play/DynamicDifficultyManagerNew.h"

#include "data/backend/CommHttpManager.h"
#include "data/player/DataManager.h"
#include "data/tables/LevelConfig.h"
#include "framework/core/ProfileMgr.h"
#include "platform/core/Log.h"
#include "platform/data/PreferenceStore.h"
#include "platform/loop/CacheReset.h"
#include "platform/loop/Engine.h"

namespace {

// Both the reduction and the fetch in SetSuccess start at this level.
constexpr int kFirstReducedLevel = 100;
constexpr int kLastFetchLevel = 200;
constexpr int kBaseTable = 1;  // LevelConfig's strategy index of "A"

// The record cached for the run: dropped with every fresh engine, as a new process starts without it.
struct Cache {
    // True once the store was looked at or a record was set, even if that gave no record, so Ddsce
    // does not go back to the store.
    bool loaded = false;
    std::optional<DynamicDifficultyStepConfigEntity> record;
};

Cache& Cached() {
    static std::optional<Cache> cache;
    if (!cache) {
        cache.emplace();
        // After a reset the next Cached() call builds a new cache with loaded false, so the store
        // is read again. A reference obtained from Ddsce must not be kept across a reset.
        platform::RegisterCacheReset([] {
            cache.reset();
            DynamicDifficultyManagerNew::CurrentLevelDynamicState = LevelStepState::normal;
            DynamicDifficultyManagerNew::CurrentLevelOriginalStep = 0;
        });
    }
    return *cache;
}

std::optional<DynamicDifficultyStepConfigEntity> Read(std::string_view text, std::string_view from) {
    DynamicDifficultyStepConfigEntity record;
    std::string error;
    if (platform::FromJsonText(text, record, &error)) return record;
    platform::Log::Warning("DynamicDifficultyManagerNew: the step record " + std::string(from) +
                           " is unreadable (" + error + "); no step reduction");
    return std::nullopt;
}

std::string FailKey(int level) {
    return std::string(DynamicDifficultyManagerNew::FailSaveKey) + std::to_string(level);
}

// The reduced shot count of the level file `realLevel`, when the step reduction applies to it.
std::optional<int> ReducedSteps(int realLevel, int failures) {
    if (realLevel < kFirstReducedLevel) return std::nullopt;
    const auto& record = DynamicDifficultyManagerNew::Ddsce();
    // With FailureCount 6, failures 0 to 5 still get the reduced count; the sixth failure restores
    // the full one.
    if (!record || !record->IsOpen || failures >= record->FailureCount) return std::nullopt;
    if (DataManager::CommConfig().generatetype != "A") return std::nullopt;
    const LevelConfig* row = LevelConfig::Get(realLevel, kBaseTable);
    // The row must agree with itself: step 30 and difference 5 need reduceStep 25, otherwise
    // nothing is reduced. A reduced count of 10 or less is refused too.
    if (!row || row->reduceStep <= 10 || row->reduceStep != row->step - row->difference) return std::nullopt;
    return row->reduceStep;
}

}  // namespace

void DynamicDifficultyManagerNew::AddStepValues(DotManager::EventValues& values) {
    values.emplace_back("game_setsteps", CurrentLevelOriginalStep);
    values.emplace_back("dynamic_difficulty", std::string(NameOf(CurrentLevelDynamicState)));
}

std::string_view NameOf(LevelStepState state) {
    switch (state) {
        case LevelStepState::easy:
            return "easy";
        case LevelStepState::difficult:
            return "difficult";
        case LevelStepState::normal:
            break;
    }
    return "normal";
}

int DynamicDifficultyManagerNew::GetStepCount(int level, int realLevel, int steps, bool isGameIng) {
    const int failures = FailCount(level);
    const DifficultyReduced& easing = DataManager::CommConfig().OverallDifficultyReduced;
    LevelStepState state = LevelStepState::normal;
    if (easing.IsOpen && failures >= easing.FailureCount) {
        // The cast drops the fraction: 30 shots with an IncreaseStepCount of 0.25 gain 7.5, cut to
        // 7, which gives 37.
        steps += static_cast<int>(easing.IncreaseStepCount * static_cast<float>(steps));
        state = LevelStepState::easy;
    } else if (const std::optional<int> reduced = ReducedSteps(realLevel, failures)) {
        steps = *reduced;
        state = LevelStepState::difficult;
    }
    if (isGameIng) {
        CurrentLevelDynamicState = state;
        CurrentLevelOriginalStep = steps;
    }
    return steps;
}

int DynamicDifficultyManagerNew::FailCount(int level) {
    return ProfileMgr::GetInt(FailKey(level));
}

void DynamicDifficultyManagerNew::SetFail(int level) {
    ProfileMgr::SaveInt(FailKey(level), FailCount(level) + 1);
}

void DynamicDifficultyManagerNew::SetLevelFailCount(int level, int count) {
    ProfileMgr::SaveInt(FailKey(level), count);
}

void DynamicDifficultyManagerNew::SetSuccess(int level) {
    // A record that arrived with IsOpen false also counts as present, so it stops further fetches.
    if (level >= kFirstReducedLevel && level <= kLastFetchLevel && !Ddsce()) GetDynamicDifficulty();
}

void DynamicDifficultyManagerNew::GetDynamicDifficulty() {
    CommHttpManager::GetTag(TagKey, [](std::optional<TagInfoStr> info) {
        if (!info || info->value.empty()) return;
        std::optional<DynamicDifficultyStepConfigEntity> record = Read(info->value, "fetched");
        if (!record) return;
        // The raw text is saved only after it parsed, so an unreadable reply cannot replace a good
        // stored record.
        ProfileMgr::SaveString(StateSaveKey, info->value);
        Cache& cache = Cached();
        cache.loaded = true;
        cache.record = record;
    });
}

const std::optional<DynamicDifficultyStepConfigEntity>& DynamicDifficultyManagerNew::Ddsce() {
    Cache& cache = Cached();
    if (!cache.loaded) {
        // Set before the read, so an unreadable stored text is parsed and logged once and not on
        // every call.
        cache.loaded = true;
        if (platform::Engine::Current().preferences().HasKey(StateSaveKey))
            cache.record = Read(ProfileMgr::GetString(StateSaveKey), "stored");
    }
    return cache.record;
}

void DynamicDifficultyManagerNew::SetMaster() {
    const DynamicDifficultyStepConfigEntity record{.IsOpen = true, .FailureCount = 6};
    ProfileMgr::SaveString(StateSaveKey, platform::ToJsonText(record));
    // Filling the cache as well makes the forced record count at once, without waiting for a new
    // read of the store.
    Cache& cache = Cached();
    cache.loaded = true;
    cache.record = record;
}

void DynamicDifficultyManagerNew::SetNoMaster() {
    platform::Engine::Current().preferences().DeleteKey(StateSaveKey);
    Cache& cache = Cached();
    // Loaded with no record makes Ddsce answer none, so the next win from level 100 to 200 fetches
    // a record again.
    cache.loaded = true;
    cache.record.reset();
}
