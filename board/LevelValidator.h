#pragma once

#include <string>
#include <vector>

#include "board/LevelJsonInfo.h"

// One reason a level file may not ship; row and column are -1 when it concerns the whole level.
struct LevelProblem {
    int row = -1;
    int column = -1;
    std::string message;

    friend bool operator==(const LevelProblem&, const LevelProblem&) = default;
};

// The rules every shipped level file keeps, so that the loader builds only bubbles with a kind and the
// level can be won: R is the row count; even rows hold 11 cells and odd rows 10; every tile is one of
// the allowed combinations; preset colours are 0-5; every bubble hangs from the top row; some bubble
// must be cleared for a win, and no more of them than MaxBubblesPerShot per shot; the star targets have
// a star row or the constant rows. The authoring tool refuses a level that breaks one, and a test
// checks the shipped set.
class LevelValidator {
  public:
    static constexpr int MaxBubblesPerShot = 4;

    static std::vector<LevelProblem> Check(const LevelJsonInfo& info);
    // Why this tile is not allowed; empty when it is.
    static std::string TileProblem(const TileJsonInfo& tile);
    // "level 12-D, row 3, column 4: <message>".
    static std::string Describe(const std::string& levelName, const LevelProblem& problem);
};
