#pragma once

#include <utility>
#include <vector>

#include "framework/core/Singleton.h"

struct LevelJsonInfo;

// How the last qualifying win compared with the level's designed difficulty.
enum class DifficultyState {
    Normal = 0,
    Simple = 1,      // rated easier than designed
    Difficulty = 2,  // rated harder than designed
};

// The colour difficulty of strategy E: each won level is rated from the player's result and compared
// with its designed difficulty; the difference moves the next new level's difficulty weight and may
// rewrite its colours before the board is built (one colour more, or the others turned into the most
// frequent one). The trend counters A and B live in GlobalData for the run. Main thread only.
class DynamicDifficultyManager : public Singleton<DynamicDifficultyManager> {
  public:
    // Colour (0-5) and a number: tile counts or recolour quotas, in the order colours were first met.
    using ColourCounts = std::vector<std::pair<int, int>>;

    DifficultyState curDifficultyState = DifficultyState::Normal;
    unsigned levelDynamicMode = 0;  // the rewrite of the next level file: 0 none, 1 add, 2 concentrate

    // At every level start: a run that began with the day's first launch clears A and B.
    void InitDynamicDifficulty();
    // The rating (a DifficultyRuleConfig Id) of a won level from its stars and the shots left; 0 with
    // an empty rule table.
    int CalculateGameDifficulty(int stars, int shotsLeft) const;
    // The designed difficulty of a level under the current letter's table; -1 when it has none.
    static int GetPreDifficultID(int level);
    // After a win: rating M against designed difficulty N.
    void DynamicDifficult(int M, int N);
    // Strategy E's weight of the level being loaded, from the file's weight D; sets the rewrite mode.
    int GetProbability(int D);
    void SetLevelProbability(int mode);
    // Rewrites the tile colours of the parsed level file as the mode says.
    void SetLevelTile(LevelJsonInfo& info) const;
    // Recolours up to `number` tiles to `colour`, visiting rows and then tiles in a random order, each
    // colour at most its quota.
    static void ModifyBubbleColor(int colour, int number, LevelJsonInfo& info, ColourCounts quotas);
    void Clear();
};
