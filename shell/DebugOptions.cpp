#include "shell/DebugOptions.h"

#include <string>

#include "data/backend/CommHttpManager.h"
#include "data/tables/LevelConfig.h"
#include "framework/core/ProfileMgr.h"
#include "platform/core/Log.h"

bool DebugOptions::IsOpenLog() {
    return ProfileMgr::GetBoolean("IsOpenLog", false);
}

void DebugOptions::SetIsOpenLog(bool on) {
    ProfileMgr::SaveBoolean("IsOpenLog", on);
}

bool DebugOptions::IsClearAll() {
    return ProfileMgr::GetBoolean("isClearAll", false);
}

void DebugOptions::SetIsClearAll(bool on) {
    ProfileMgr::SaveBoolean("isClearAll", on);
}

void DebugOptions::UnLockLevel() {
    if (LockLevel < 1) {
        platform::Log::Warning("UnLockLevel: level " + std::to_string(LockLevel) +
                               " is below 1; nothing changed");
        return;
    }
    // Past the level table there is nothing to win: a huge number would write a record of millions of
    // levels that every later start reads.
    if (const int last = LevelConfig::LastLevel(); LockLevel > last && last > 0) {
        platform::Log::Warning("UnLockLevel: level " + std::to_string(LockLevel) +
                               " is past the last level " + std::to_string(last) + "; unlocking up to that");
        LockLevel = last;
    }
    UserNetInfo info = CommHttpManager::GetUserInfo();
    info.Levels.clear();
    for (int level = 1; level <= LockLevel; ++level) info.Levels.push_back({level, 3, 0});
    info.CurrentLevel = info.Levels.back().level + 1;
    CommHttpManager::SaveUserInfo(info, false);
}
