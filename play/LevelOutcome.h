#pragma once

#include <array>
#include <vector>

class Bubble;

// The stars a level's score earns against its three targets: at least one for a win, two from the
// second target, three from the third. Pure, so the end of a level and its checks agree.
constexpr int StarsFor(int score, const std::array<int, 3>& targets) {
    return score >= targets[2] ? 3 : score >= targets[1] ? 2 : 1;
}

// How a level ends after a shot, and what a win leaves in the player's record. Holds no state of
// its own: the level controller keeps one and asks it at each check and at the win.
class LevelOutcome {
  public:
    enum class Verdict { Playing, Won, Lost };
    struct Check {
        Verdict verdict = Verdict::Playing;
        // A gold level's finish to record with it: 1 the board cleared, 2 out of chances; 0 none.
        int goldFinish = 0;
    };

    // Whether a bubble of the board still stands in the way of the win.
    static bool BlocksVictory(const std::vector<Bubble*>& board);
    // The level's state once a shot is over: won once nothing blocks the win; lost once nothing can
    // be fired; a gold level cannot be lost, so out of chances it is won all the same.
    static Check Judge(bool blocked, bool hasChance, bool isGoldLevel);

    // The win's stars, stored with the best score, and the next level unlocked (up to the last
    // one); a gold level earns 3 and stores nothing.
    int SaveWin(int level, int score, const std::array<int, 3>& targets, bool isGoldLevel) const;

  private:
    static constexpr int kLastLevel = 120;  // a win unlocks the next level up to this one
};
