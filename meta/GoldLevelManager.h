#pragma once

#include <cstdint>

#include "data/backend/CommConfigBean.h"
#include "framework/core/Singleton.h"

// Gold (coin) levels: bonus level files outside the numbered sequence, offered once a day on the home
// and after chosen normal wins. Holds the offer rules, the gold level being played and its counters,
// and reports its start and end. The per-level and per-day marks, the counters of starts and ends and
// the tutorial flag are saved; the rest lives for the run. Main thread only.
class GoldLevelManager : public Singleton<GoldLevelManager> {
  public:
    static constexpr int kHomeEntry = -1;          // EnterType of a gold level started from the home
    static constexpr int kFallbackLevel = 100001;  // the gold level when the id list is empty

    // Set by the level controller at a gold level's end.
    int finish_type = 0;  // 1 cleared, 2 out of chances, 3 left for the home
    int RemainingBalls = 0;
    int RemainBubbleShoot = 0;
    int MeetLineTrue = 0;

    bool isChallengedGoldLeve = false;  // a gold level is being played
    int goldLevelId = 0;
    int CurrentGoldCount = 0;      // coins collected in the gold level being played
    int GoldlevelAfterCount = 0;   // normal levels won since the last completed gold level
    bool IsPlayGoldlevel = false;  // a gold level was completed in this run
    bool IsResetGame = false;      // the current start replays the same gold level
    int64_t timer = 0;             // start of the gold level, milliseconds
    // The remote configuration as it stood when the manager was first used; its rules read this one.
    CommConfigBean mConfig;

    GoldLevelManager();

    // The home offers gold levels: `coin_level` on, a second day of play and the current level above 11.
    bool IsUnlockGoldLevel() const;
    int curLevel() const;
    // Preference "GoldChallengeType": 0 none, kHomeEntry, else the won normal level that opened it.
    int EnterType() const;
    void SetEnterType(int type);
    int GoldChallengeCount() const;
    void SetGoldChallengeCount(int count);
    int GoldChallengeEndCount() const;
    void SetGoldChallengeEndCount(int count);
    // A home gold level was completed today.
    bool TodayGoldLevelChallenged() const;
    void SetTodayChallenged();
    // The gold level offered after that normal level was played.
    bool IsChallenged(int level) const;
    void SetChallenged(int level);
    bool IsExistCacheLevel() const { return EnterType() > 0; }
    // The gold-level tutorial was shown.
    bool IsGuide() const;
    void SetIsGuide(bool shown);

    // After a won normal level: the level is a start level whose gold level was never played, and
    // enough normal levels were won since a gold level completed in this run.
    bool IsOpenLevelManager(int level) const;
    // Starts a gold level, for kHomeEntry or after the won normal level `type`. A replay keeps the id
    // and the entry of the gold level it replays, whatever `type` it is given.
    void EnterGoldLevel(int type, bool isReset);
    // Ends it: one entered after a win marks that level whatever the outcome; a home one marks today
    // only when complete.
    void EndGoldLevel(bool isComplete);

  private:
    int lastEnterType_ = 0;  // entry of the last gold level started in this run, for its replay
};
