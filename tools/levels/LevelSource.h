#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/LevelJsonInfo.h"
#include "tools/levels/LevelGenerator.h"

// One level as its readable source gives it: a level file's header keys and either a drawn grid
// (already in info.Tiles) or a recipe for the generator.
struct SourceLevel {
    std::string name;    // the level file's name: "12", "12-D", "12-E", "-12", "100001"
    std::string origin;  // "main.lvl:40", where its block starts
    LevelJsonInfo info;
    std::optional<LevelRecipe> recipe;
};

struct LevelSourceSet {
    std::vector<SourceLevel> levels;
    // Each names the file and line, and the level, row and column where there is one.
    std::vector<std::string> errors;
};

// Reads level sources: blocks of lines, '#' starting a comment.
//
//   level 12              starts a block; the name is the file name (N, N-D, N-E or -N)
//   shots 22              NB: shots the level gives (0 means 50)
//   coins 3               CR: coin reward / 10 (default 3)
//   hard yes              IsD (default no)
//   weight 2              Pro: base difficulty weight (default 1)
//   strategy 0            St (default 0)
//   preset r r g          FixedTiles: preset shooter colours, as colour letters
//   grid                  the rows follow, top row first, up to a blank line or key: 11 cells on even
//     r r g g ...         rows (0, 2, ...), 10 on odd rows, as the words of LevelTokens.h
//   generate seed=4 rows=6 colours=3 shape=ragged chain=3
//                         or the grid comes from the generator (LevelGenerator.h)
class LevelSource {
  public:
    static LevelSourceSet Parse(std::string_view text, const std::string& fileName);
    // Every "*.lvl" file of the folder, in name order; a level name used twice is an error.
    static LevelSourceSet ReadFolder(const std::filesystem::path& folder);
    // Generates the grid of a recipe and fills the keys that follow from the rest (L, R, C, Fs).
    static bool Complete(SourceLevel& level, std::string& error);
    // The number a level name stands for; none for a name that is not a level file name.
    static std::optional<int> Number(std::string_view name);
};
