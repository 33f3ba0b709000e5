#pragma once

// The class state of the left-over level-select scene, which no screen opens: the level the last win
// unlocked and the play dialog it would queue. Written by the level flow; nothing is shown.
class LevelSelectController {
  public:
    LevelSelectController() = delete;

    static constexpr int kMaxLevel = 120;

    static inline int NewUnlockedLevel = -1;  // -1: none
    static inline bool needUpdateMoveSquirrelIcon = false;
    static inline int queuedLevel = 0;
    static inline int queuedStar = 0;
    static inline int queuedScore = 0;
    static inline bool isShowPlayDialog = false;

    // Queues `level` (capped at kMaxLevel) with its stored stars and high score.
    static void ShowPlayDialog(int level);
};
