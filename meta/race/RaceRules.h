#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/tables/RaceClass.h"
#include "framework/core/TimeUtils.h"

// The race's rules over plain values: its windows, the goal, each racer's progress, places and the
// countdown text. Racers are numbered by key: key 2 is the player, the others are rivals in race
// order (rival index = key, minus 1 above the player's key).
namespace RaceRules {

inline constexpr int kPlayerKey = 2;
inline constexpr int kWindowDays = 3;      // a window ends at 00:00 this many days after its start day
inline constexpr int kNextWindowDays = 4;  // and the next one starts at 00:00 this many days after it
inline constexpr int kRewardedPlaces = 3;

inline bool IsPlayer(int key) {
    return key == kPlayerKey;
}
inline int RivalIndex(int key) {
    return key > kPlayerKey ? key - 1 : key;
}

// 00:00 of the day of `time`, `days` days later.
LocalDateTime MidnightAfter(LocalDateTime time, int days);

// The levels to pass: the `level` of the last row whose `playerLevel` is below the current level; 0 when
// no row qualifies.
int GoalFor(const std::vector<PassLevelItem>& table, int currentLevel);

// A rival's progress after `elapsed` whole units (minutes, or seconds in race-debug mode); a rival of
// speed 0 or less stays at 0.
int RivalProgress(const AiPassLevelsItem& rival, int64_t elapsed);

// A racer is through once its progress reaches the goal; with no goal (0) nobody is, so a race without
// a goal never pays out nor restarts itself.
inline bool IsThrough(int progress, int goal) {
    return goal > 0 && progress >= goal;
}

// Racer keys by progress, highest first; equal progress keeps the lower key first.
std::vector<int> Places(const std::map<int, int>& progress);

// The reward row of the p-th racer through (1-based): rows 0 .. 2 for places 1 .. 3, none beyond.
std::optional<int> RewardRowFor(int place);

// "{days}d{hours}h" with a day or more left, else "{hours}h{minutes}m"; time past the end shows
// "0h0m".
std::string Countdown(int64_t secondsLeft);

}  // namespace RaceRules
