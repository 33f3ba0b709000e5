#pragma once

#include <optional>
#include <vector>

#include "framework/core/Singleton.h"

// The levels the player has lost and not won since, kept in the preference store; the level-entry
// pop-ups offer start boosters on them. Main thread only.
class FailLevelMgr : public Singleton<FailLevelMgr> {
  public:
    // The list, read from the store on first use; a stored text that is not a list of levels is
    // logged and read as empty.
    const std::vector<int>& FailList();
    bool CheckLevelFail(int level);
    void SetFail(int level);
    void RemoveFail(int level);
    void Save();

  private:
    std::optional<std::vector<int>> failList_;
};
