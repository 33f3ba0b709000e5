#pragma once

#include <array>
#include <vector>

// The free prop charges earned in the level, 0 or 1 each.
struct PropCharges {
    int bomb = 0;
    int fire = 0;
    int frozen = 0;
    int clock = 0;
};

// The state of the level being played: what the last level leaves behind and every level start
// clears at once (GlobalData::ResetLevelState), then the loader and the board fill in.
struct LevelState {
    // Set by the level loader from the level file and the tuning record.
    int CoinReward = 0;
    bool IsDifficultyLevel = false;
    std::array<int, 3> StarTargets{0, 0, 0};
    int maxiNum = 0;  // the score that fills the star bar
    int levelProbability = 0;
    PropCharges charges;
    int proBubbleNumUsed = 0;

    // Set by the board as it builds and moves.
    std::vector<int> useColorList;  // colour ids present on the board
    float LowestBubblePos = 0;      // world y of the lowest board bubble

    // The play so far.
    int CurrentScore = 0;
    int ComboCount = 0;   // consecutive eliminating shots
    int InvalidShot = 0;  // consecutive shots that removed nothing
    int LevelTimeConsuming = 0;
    int LevelTimeNoOperation = 0;
    int MeetLineTrue = 0;   // bounced shots that removed bubbles
    int MeetLineFalse = 0;  // bounced shots that removed none
    bool isShowGuideHand = false;
    bool isCurrentShowAddStepIcon = false;
    bool isSuccess = false;
    bool isSkip = false;
};
