#pragma once

// The class counters of the left-over level-select screen's level buttons. The level flow clears them
// around every level start and return home; nothing reads them in the live game.
class BranchPairSetup {
  public:
    BranchPairSetup() = delete;

    static inline int buttonCount = 0;
    static inline int loadCount = 0;
    static inline int starCount = 0;
    static inline bool isSetupFinished = false;

    static void ResetAllValue() {
        buttonCount = 0;
        loadCount = 0;
        starCount = 0;
        isSetupFinished = false;
    }
};
