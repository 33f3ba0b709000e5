/*
 * Collects the reasons a level cannot be played; an empty list means a valid level. Check needs
 * Tiles first, then tests the rows, and goes on to the tiles, the hanging and the goal unless
 * there are too many rows; CheckForRelease adds the star tables. The helpers append to one shared
 * list instead of stopping at the first problem, so a broken level can give many entries. Ids come
 * from the same MapData::DecodeTile that builds the board, which keeps the two from disagreeing.
 */
#include "board/LevelValidator.h"

#include <array>
#include <deque>

#include "board/BubbleId.h"
#include "board/GridCell.h"
#include "board/LevelEditorTypes.h"
#include "board/MapData.h"
#include "data/tables/ConstConfigInfoConfig.h"
#include "data/tables/FractionConfig.h"

namespace {

constexpr int kDefaultShots = 50;

// The file counts rows down from the top one; the grid's cells have y = -row.
int RowCells(int row) {
    // Row 3 is asked for as y -3, so the expected width comes from the grid itself and not from a
    // second copy of the rule.
    return RowWidth(-row);
}

// Dereferences Tiles unchecked, so it may run only once Check has seen that Tiles is set. The
// bounds are each row's actual size, since rows of the wrong width are reported but still walked.
bool Has(const LevelJsonInfo& info, int row, int column) {
    const auto& tiles = *info.Tiles;
    if (row < 0 || row >= static_cast<int>(tiles.size())) return false;
    if (column < 0 || column >= static_cast<int>(tiles[row].size())) return false;
    return tiles[row][column].has_value();
}

// The six neighbours as (row, column), by the grid's own rule.
std::array<std::array<int, 2>, 6> Neighbours(int row, int column) {
    constexpr std::array<BubbleSiteType, 6> directions = {
        BubbleSiteType::LeftBottom,  BubbleSiteType::Left,  BubbleSiteType::LeftUp,
        BubbleSiteType::RightBottom, BubbleSiteType::Right, BubbleSiteType::RightUp,
    };
    std::array<std::array<int, 2>, 6> cells;
    for (std::size_t i = 0; i < directions.size(); ++i) {
        const GridCell cell = NeighbourCell({column, -row}, directions[i]);
        // Turned back to file order: a neighbour at y -4 is row 4. The result may lie outside the
        // level, even at row -1, so the caller passes it through Has.
        cells[i] = {-cell.y, cell.x};
    }
    return cells;
}

// False when the grid is past the board's size, so the rest of the rules need not walk it.
bool CheckRows(const LevelJsonInfo& info, std::vector<LevelProblem>& problems) {
    const auto& tiles = *info.Tiles;
    if (tiles.empty()) problems.push_back({-1, -1, "the level has no rows"});
    if (static_cast<long long>(tiles.size()) > LevelValidator::MaxRows) {
        problems.push_back({-1, -1,
                            "the level has " + std::to_string(tiles.size()) + " rows, more than " +
                                std::to_string(LevelValidator::MaxRows)});
        return false;
    }
    if (info.R != static_cast<int>(tiles.size()))
        problems.push_back({-1, -1,
                            "R is " + std::to_string(info.R) + " but the level has " +
                                std::to_string(tiles.size()) + " rows"});
    for (int r = 0; r < static_cast<int>(tiles.size()); ++r) {
        if (static_cast<int>(tiles[r].size()) != RowCells(r))
            problems.push_back({r, -1,
                                "the row holds " + std::to_string(tiles[r].size()) + " cells instead of " +
                                    std::to_string(RowCells(r))});
    }
    return true;
}

void CheckTiles(const LevelJsonInfo& info, std::vector<LevelProblem>& problems) {
    const auto& tiles = *info.Tiles;
    for (int r = 0; r < static_cast<int>(tiles.size()); ++r) {
        for (int c = 0; c < static_cast<int>(tiles[r].size()); ++c) {
            if (!tiles[r][c]) continue;
            std::string why = LevelValidator::TileProblem(*tiles[r][c]);
            if (!why.empty()) problems.push_back({r, c, std::move(why)});
        }
    }
}

void CheckHanging(const LevelJsonInfo& info, std::vector<LevelProblem>& problems) {
    const auto& tiles = *info.Tiles;
    // A breadth-first walk from the occupied cells of the top row marks each bubble connected to
    // it; what stays unmarked does not hang.
    std::vector<std::vector<bool>> reached(tiles.size());
    std::deque<std::array<int, 2>> open;
    for (int r = 0; r < static_cast<int>(tiles.size()); ++r) reached[r].assign(tiles[r].size(), false);
    for (int c = 0; !tiles.empty() && c < static_cast<int>(tiles[0].size()); ++c) {
        if (!Has(info, 0, c)) continue;
        reached[0][c] = true;
        open.push_back({0, c});
    }
    while (!open.empty()) {
        const auto [r, c] = open.front();
        open.pop_front();
        for (const auto& [nr, nc] : Neighbours(r, c)) {
            // Has must come first, as it keeps nr and nc within reached. Cells are marked when
            // queued, not when taken out, so one with several neighbours is queued once.
            if (!Has(info, nr, nc) || reached[nr][nc]) continue;
            reached[nr][nc] = true;
            open.push_back({nr, nc});
        }
    }
    for (int r = 0; r < static_cast<int>(tiles.size()); ++r) {
        for (int c = 0; c < static_cast<int>(tiles[r].size()); ++c) {
            if (Has(info, r, c) && !reached[r][c])
                problems.push_back({r, c, "the bubble does not hang from the top row"});
        }
    }
}

void CheckGoal(const LevelJsonInfo& info, std::vector<LevelProblem>& problems) {
    int blocking = 0;
    for (const auto& row : *info.Tiles) {
        for (const auto& tile : row) {
            // The position does not affect the id, so 0, 0 will do.
            if (tile && BubbleId::BlocksVictory(MapData::DecodeTile(*tile, 0, 0).id)) ++blocking;
        }
    }
    if (blocking == 0) problems.push_back({-1, -1, "no bubble must be cleared to win"});
    // With NB 10 up to 40 bubbles may need clearing and a 41st is a problem; NB 0 allows 200. The
    // long long keeps the product below from overflowing for a large NB.
    const long long shots = info.NB == 0 ? kDefaultShots : info.NB;
    if (shots < 0)
        problems.push_back({-1, -1, "NB is negative"});
    else if (blocking > LevelValidator::MaxBubblesPerShot * shots)
        problems.push_back({-1, -1,
                            std::to_string(blocking) + " bubbles to clear are too many for " +
                                std::to_string(shots) + " shots"});
}

// These are the five rows MapData::StarsFromConstants needs, and it gives up if one is missing, so
// four of them count as none.
bool HasConstantRows() {
    for (int id = 1; id <= 5; ++id) {
        if (!ConstConfigInfoConfig::Get(id)) return false;
    }
    return true;
}

void CheckPreset(const LevelJsonInfo& info, std::vector<LevelProblem>& problems) {
    if (!info.FixedTiles) return;
    for (const int colour : *info.FixedTiles) {
        if (colour < 0 || colour > 5)
            problems.push_back({-1, -1, "preset colour " + std::to_string(colour) + " is not 0-5"});
    }
}

void CheckStars(const LevelJsonInfo& info, std::vector<LevelProblem>& problems) {
    // Either source is enough. FractionConfig row 1, the loader's last resort, is not accepted in
    // place of the level's own row.
    if (!FractionConfig::Get(info.L) && !HasConstantRows())
        problems.push_back(
            {-1, -1,
             "no FractionConfig row " + std::to_string(info.L) + " and no ConstConfigInfoConfig rows 1-5"});
}

// Both bounds are allowed values. An empty text means no problem, here and in the tile helpers
// below.
std::string Between(const char* field, int value, int low, int high) {
    if (value >= low && value <= high) return {};
    return std::string(field) + " " + std::to_string(value) + " is not " + std::to_string(low) + "-" +
           std::to_string(high);
}

// A blocker or benefic tile replaces everything else, so anything else set is a mistake.
std::string ReplacedFields(const TileJsonInfo& tile, bool benefic) {
    // T and B are unset only below 0, because 0 is a real colour and a real blocker; C, C2 and PT
    // must be exactly 0, their None.
    const bool clean = tile.T < 0 && tile.C == 0 && tile.C2 == 0 && tile.PT == 0 && (!benefic || tile.B < 0);
    if (clean) return {};
    return std::string(benefic ? "a benefic" : "a blocker") + " tile must leave T, C, C2, PT" +
           (benefic ? " and B" : "") + " unset";
}

std::string ColourTileProblem(const TileJsonInfo& tile) {
    // The ranges go first, so the combination rules below can rely on known values.
    for (std::string why : {Between("T", tile.T, 0, 5), Between("C", tile.C, 0, 11),
                            Between("C2", tile.C2, 0, 5), Between("PT", tile.PT, 0, 3)}) {
        if (!why.empty()) return why;
    }
    const bool twoColour =
        tile.C >= static_cast<int>(CoverType::green) && tile.C <= static_cast<int>(CoverType::lightblue);
    // C is already a colour id while T is one less: T 2 and C 3 are both red.
    if (twoColour && tile.C == tile.T + 1) return "the second colour is the bubble's own colour";
    if (twoColour && tile.C2 > static_cast<int>(CoverType2::doublechain))
        return "a two-colour bubble takes only a chain or a double chain as second cover";
    if (tile.C >= static_cast<int>(CoverType::chain) && tile.C2 != 0)
        return "a covered bubble takes no second cover";
    if (tile.PT != 0 && (tile.C != 0 || tile.C2 != 0)) return "a possession cannot sit on a covered bubble";
    return {};
}

}  // namespace

std::vector<LevelProblem> LevelValidator::Check(const LevelJsonInfo& info) {
    if (!info.Tiles) return {{-1, -1, "the level has no Tiles"}};
    std::vector<LevelProblem> problems;
    if (CheckRows(info, problems)) {
        CheckTiles(info, problems);
        CheckHanging(info, problems);
        CheckGoal(info, problems);
    }
    CheckPreset(info, problems);
    return problems;
}

std::vector<LevelProblem> LevelValidator::CheckForRelease(const LevelJsonInfo& info) {
    std::vector<LevelProblem> problems = Check(info);
    if (info.Tiles) CheckStars(info, problems);
    return problems;
}

std::string LevelValidator::TileProblem(const TileJsonInfo& tile) {
    std::string why;
    // Tested in the order in which DecodeTile lets a kind win: BF over B over T. A key left out of
    // the file reads as 0, not as none, so a tile without BF lands in this branch and fails on BF
    // 0.
    if (tile.BF >= 0) {
        why = Between("BF", tile.BF, static_cast<int>(BenificType::dyeGreen),
                      static_cast<int>(BenificType::machine));
        if (why.empty()) why = ReplacedFields(tile, true);
    } else if (tile.B >= 0) {
        why = Between("B", tile.B, 0, static_cast<int>(BlockerBubbleType::Max) - 1);
        if (why.empty()) why = ReplacedFields(tile, false);
    } else if (tile.T < 0) {
        why = "the tile makes no bubble (no colour, blocker or benefic kind); an empty cell is null";
    } else {
        why = ColourTileProblem(tile);
    }
    if (!why.empty()) return why;
    // Even when the field rules pass, the id they lead to must be one that has a kind.
    const int id = MapData::DecodeTile(tile, 0, 0).id;
    return BubbleId::HasKind(id) ? std::string() : "bubble id " + std::to_string(id) + " has no kind";
}

std::string LevelValidator::Describe(const std::string& levelName, const LevelProblem& problem) {
    std::string where = "level " + levelName;
    if (problem.row >= 0) where += ", row " + std::to_string(problem.row);
    if (problem.column >= 0) where += ", column " + std::to_string(problem.column);
    return where + ": " + problem.message;
}
