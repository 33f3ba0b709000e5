#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "board/LevelJsonInfo.h"

// The readable parameters of a generated level. The same recipe always gives the same grid, on every
// machine: the generator draws from its own seeded source, never from the standard distributions.
struct LevelRecipe {
    std::uint64_t seed = 1;
    int rows = 6;
    // How many of the six colours the level uses.
    int colours = 3;
    // full, ragged (a frayed lower edge), pillars (columns hanging from two full rows), vee (narrowing
    // downward) or holes (gaps all over).
    std::string shape = "full";
    // The mean size of a patch of one colour.
    int cluster = 3;
    // Special bubbles by kind word (LevelGenerator::KindWords) and count, placed on plain bubbles below
    // the top row.
    std::map<std::string, int> specials;
};

class LevelGenerator {
  public:
    // The recipe's grid; none, with the reason in `error`, when the recipe cannot be met.
    static std::optional<std::vector<LevelJsonInfo::Row>> Generate(const LevelRecipe& recipe,
                                                                   std::string& error);
    // The kind words a recipe may place, in the order they are placed.
    static const std::vector<std::string>& KindWords();
    static const std::vector<std::string>& Shapes();
};
