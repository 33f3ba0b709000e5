/*
 * Judges a level after a shot and records a win in ProfileMgr under keys built from the level
 * number.
 */
#include "play/LevelOutcome.h"

#include <algorithm>
#include <string>

#include "board/bubble/Bubble.h"
#include "framework/core/ProfileMgr.h"

bool LevelOutcome::BlocksVictory(const std::vector<Bubble*>& board) {
    return std::any_of(board.begin(), board.end(),
                       [](Bubble* b) { return b && b->component && b->component->InfluenceVictory(); });
}

LevelOutcome::Check LevelOutcome::Judge(bool blocked, bool hasChance, bool isGoldLevel) {
    // Tested before the chances, so clearing the board with the last shot is a win.
    if (!blocked) return {Verdict::Won, isGoldLevel ? 1 : 0};
    if (hasChance) return {};
    if (!isGoldLevel) return {Verdict::Lost, 0};
    return {Verdict::Won, 2};
}

int LevelOutcome::SaveWin(int level, int score, const std::array<int, 3>& targets, bool isGoldLevel) const {
    if (isGoldLevel) return 3;
    const int stars = StarsFor(score, targets);
    const std::string n = std::to_string(level);
    const std::string best = "LevelHighScore-" + n;
    // Score and stars are raised separately and never lowered: a stored 5000 survives a new 4200.
    ProfileMgr::SaveInt(best, std::max(ProfileMgr::GetInt(best), score));
    const std::string bestStars = "LevelStar-" + n;
    ProfileMgr::SaveInt(bestStars, std::max(ProfileMgr::GetInt(bestStars), stars));
    // Level 119 unlocks 120; level 120 unlocks nothing.
    if (level + 1 <= kLastLevel) ProfileMgr::SaveBoolean("LevelUnlocked-" + std::to_string(level + 1), true);
    // Returns the stars of this win, not the stored best.
    return stars;
}
