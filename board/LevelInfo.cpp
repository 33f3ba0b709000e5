/*
 * Counts the tiles in a row, turns a strategy letter into a number and compares two levels by
 * their plain fields.
 */
#include "board/LevelInfo.h"

#include <algorithm>
#include <array>

int LevelRow::GetCount() const {
    return static_cast<int>(
        std::count_if(Tiles.begin(), Tiles.end(), [](const auto& tile) { return tile != nullptr; }));
}

int LevelInfo::GetStrategyIndex(std::string_view text) {
    static constexpr std::array<std::string_view, 5> kLetters{"A", "B", "C", "D", "E"};
    const auto* letter = std::find(kLetters.begin(), kLetters.end(), text);
    // The whole text has to match, case included, so "C" at index 2 gives 3, while "c" and "CC"
    // give 0.
    return letter == kLetters.end() ? 0 : static_cast<int>(letter - kLetters.begin()) + 1;
}

bool LevelInfo::IsEquals(const LevelInfo& other) const {
    return Number == other.Number && Rows == other.Rows && Columns == other.Columns &&
           Fixeds == other.Fixeds && NumBubbles == other.NumBubbles && CoinReward == other.CoinReward &&
           IsDifficultyLevel == other.IsDifficultyLevel &&
           DifficultyProbability == other.DifficultyProbability &&
           Tiles.has_value() == other.Tiles.has_value() &&
           FixedTiles.has_value() == other.FixedTiles.has_value();
}
