#pragma once

#include "framework/core/Singleton.h"

// The game's debug options, shown by the debug console. The persisted switches live in the
// preference store and are read on every access, so a change takes effect at once; the in-memory
// values start at 0 or false on every run.
class DebugOptions : public Singleton<DebugOptions> {
  public:
    // The one options object of the run.
    static DebugOptions& Current() { return Instance(); }

    // Debug log lines are written only while the preference "IsOpenLog" holds 1 (off by default).
    static bool IsOpenLog();
    static void SetIsOpenLog(bool on);
    // While the preference "isClearAll" holds 1, the next start deletes the whole preference store
    // (this switch with it, so one setting gives one wipe).
    static bool IsClearAll();
    static void SetIsClearAll(bool on);

    // The boot component logs the interface object under each new press while this is on.
    bool isOpenCheckUIClick = false;
    // The race counts its clock in seconds instead of minutes.
    bool IsRaceDebug = false;

    // The level that UnLockLevel unlocks up to.
    int LockLevel = 0;
    // Rewrites the saved progress: levels 1 .. LockLevel won with 3 stars and score 0, the current level
    // the one after, saved (from level 13 on, the save unlocks the four boosters). A LockLevel below 1
    // changes nothing; one past the level table's last level unlocks up to that level.
    void UnLockLevel();
};
