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

// The one home of what a valid level is, so that the board builds only bubbles with a kind and the
// level can be won: R is the row count, 1 to MaxRows; even rows hold 11 cells and odd rows 10; every
// tile is one of the allowed combinations; preset colours are 0-5; every bubble hangs from the top row;
// the shots are at least 1 (NB 0 means 50); some bubble must be cleared for a win, and no more of them
// than MaxBubblesPerShot per shot. The loader treats a file that breaks one as unreadable; the
// authoring tool refuses it, and also a level whose star targets have neither a star row nor the
// constant rows (at run time the loader falls back to star row 1 for those).
class LevelValidator {
  public:
    static constexpr int MaxBubblesPerShot = 4;
    // Four times the tallest shipped level: a board this tall still slides and resolves at frame rate.
    static constexpr int MaxRows = 60;

    // The rules of the level file itself, as the loader applies them.
    static std::vector<LevelProblem> Check(const LevelJsonInfo& info);
    // Check, and the star tables the level's targets need: what the authoring tool applies.
    static std::vector<LevelProblem> CheckForRelease(const LevelJsonInfo& info);
    // Why this tile is not allowed; empty when it is.
    static std::string TileProblem(const TileJsonInfo& tile);
    // "level 12-D, row 3, column 4: <message>".
    static std::string Describe(const std::string& levelName, const LevelProblem& problem);
};
