/*
 * Works out the race's rules from the arguments alone and holds no state; RaceManager supplies the
 * clock, the levels and the tables.
 */
#include "meta/race/RaceRules.h"

#include <algorithm>
#include <chrono>

namespace RaceRules {

LocalDateTime MidnightAfter(LocalDateTime time, int days) {
    return std::chrono::floor<std::chrono::days>(time) + std::chrono::days(days);
}

int GoalFor(const std::vector<PassLevelItem>& table, int currentLevel) {
    // Searching from the back relies on rows in rising playerLevel. With rows for 0, 20 and 50 and
    // a current level of 50, the row for 20 is taken, as 50 is not below 50.
    for (auto row = table.rbegin(); row != table.rend(); ++row) {
        if (row->playerLevel < currentLevel) return row->level;
    }
    return 0;
}

int RivalProgress(const AiPassLevelsItem& rival, int64_t elapsed) {
    if (rival.speed <= 0 || elapsed <= 0) return 0;
    // Progress moves in whole steps: 25 units at speed 10 and level 2 make 2 steps, so 4.
    return static_cast<int>(elapsed / rival.speed) * rival.level;
}

std::vector<int> Places(const std::map<int, int>& progress) {
    // The map lists keys in rising order and the stable sort keeps that for ties: progress 3, 5, 5
    // for keys 0, 1, 2 gives 1, 2, 0.
    std::vector<std::pair<int, int>> racers(progress.begin(), progress.end());
    std::ranges::stable_sort(racers, std::greater<>{}, &std::pair<int, int>::second);
    std::vector<int> keys;
    keys.reserve(racers.size());
    for (const auto& [key, level] : racers) keys.push_back(key);
    return keys;
}

std::optional<int> RewardRowFor(int place) {
    if (place < 1 || place > kRewardedPlaces) return std::nullopt;
    return place - 1;
}

std::string Countdown(int64_t secondsLeft) {
    // 90000 seconds give "1d1h" and 5400 give "1h30m".
    const int64_t left = std::max<int64_t>(secondsLeft, 0);
    const int64_t days = left / 86400;
    const int64_t hours = left / 3600 % 24;
    const int64_t minutes = left / 60 % 60;
    if (days <= 0) return std::to_string(hours) + "h" + std::to_string(minutes) + "m";
    return std::to_string(days) + "d" + std::to_string(hours) + "h";
}

}  // namespace RaceRules
