/*
 * Turns a stage's semicolon-separated level text into numbers. GetLevelsById finds the row by
 * position, cuts its text piece by piece and passes each piece to ReadLevelNumber, dropping those
 * it refuses.
 */
#include "data/tables/DailyChallengeConfig.h"

#include <charconv>
#include <string_view>

namespace {

constexpr std::string_view kBlanks = " \t\r\n\v\f";

// A decimal integer with blanks around it and an optional sign, as the table's authors write it.
std::optional<int> ReadLevelNumber(std::string_view piece) {
    const std::size_t first = piece.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return std::nullopt;
    piece = piece.substr(first, piece.find_last_not_of(kBlanks) - first + 1);
    // from_chars accepts a minus but no plus, so the plus is removed by hand; "+-5" must then be
    // refused, or it would read as -5.
    if (piece.front() == '+') {
        piece.remove_prefix(1);
        if (piece.empty() || piece.front() == '-') return std::nullopt;
    }
    int value = 0;
    const char* end = piece.data() + piece.size();
    const auto [last, error] = std::from_chars(piece.data(), end, value);
    if (error != std::errc{} || last != end) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::vector<int>> DailyChallengeConfig::GetLevelsById(int stage, float& time) {
    const std::vector<DailyChallengeConfig>& rows = Datas();
    if (stage < 1 || stage > static_cast<int>(rows.size())) return std::nullopt;
    const DailyChallengeConfig& row = rows[stage - 1];
    std::vector<int> levels;
    std::string_view rest = row.Levels;
    while (true) {
        const std::size_t cut = rest.find(';');
        // At the last piece cut is npos, and substr then takes all that is left: "3; x;8" gives 3
        // and 8.
        if (const std::optional<int> level = ReadLevelNumber(rest.substr(0, cut))) levels.push_back(*level);
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
    time = row.Time;
    return levels;
}
