#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/analytics/DotManager.h"
#include "platform/json/JsonRecord.h"

// How the shot count of the level being played was adjusted.
enum class LevelStepState { normal = 0, easy = 1, difficult = 2 };
// "normal", "easy" or "difficult", as the end-of-level analytics report it.
std::string_view NameOf(LevelStepState state);

// The remote step reduction (the tag "DynamicDifficultyStep"): while on, later levels give fewer
// shots to players who have failed them fewer than FailureCount times.
struct DynamicDifficultyStepConfigEntity {
    bool IsOpen = false;
    int FailureCount = 6;

    PLATFORM_JSON_FIELDS(IsOpen, FailureCount)
};

// The shot count a level gives, from the player's failures on it and two remote switches: the
// overall easing (more shots on a level lost many times) and the step reduction (fewer shots from
// level 100 on). Failure counters and the fetched reduction record live in the preference store; the
// record is also cached for the run. A static class; main thread only.
class DynamicDifficultyManagerNew {
  public:
    DynamicDifficultyManagerNew() = delete;

    static constexpr std::string_view FailSaveKey = "DynamicDifficultyFailSaveKey";  // + level number
    static constexpr std::string_view StateSaveKey = "DynamicDifficultyStateSaveKey";
    static constexpr std::string_view TagKey = "DynamicDifficultyStep";

    // The state and the shot count of the level being played, set by a level start's GetStepCount.
    static inline LevelStepState CurrentLevelDynamicState = LevelStepState::normal;
    static inline int CurrentLevelOriginalStep = 0;

    // The shots of `level` (the level played; `realLevel` the level file loaded for it) given `steps`
    // by its file or card. `isGameIng`: a level start, whose state and count are recorded; else a
    // display, which records nothing.
    static int GetStepCount(int level, int realLevel, int steps, bool isGameIng);
    // Counts one failure of `level`; won levels keep their count.
    static void SetFail(int level);
    // After a won level: a level from 100 to 200 fetches the reduction record while none has arrived.
    static void SetSuccess(int level);
    // Asks the tag service for the reduction record; a reply with a readable value is stored and
    // cached, anything else changes nothing.
    static void GetDynamicDifficulty();
    // The cached record, read from the store on first use; none when there is none or the stored text
    // is not a record.
    static const std::optional<DynamicDifficultyStepConfigEntity>& Ddsce();
    static int FailCount(int level);
    // The level's original shot count and its state, as the start, win and loss reports carry them.
    static void AddStepValues(DotManager::EventValues& values);

    // Debug options: the reduction forced on, dropped, and a level's failure counter set.
    static void SetMaster();
    static void SetNoMaster();
    static void SetLevelFailCount(int level, int count);
};
