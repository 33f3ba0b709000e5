/*
 * Reads and writes the debug log switch as a saved preference.
 */
#include "shell/SROptions.h"

#include "framework/core/ProfileMgr.h"

bool SROptions::IsOpenLog() {
    return ProfileMgr::GetBoolean("IsOpenLog", false);
}

void SROptions::SetIsOpenLog(bool on) {
    ProfileMgr::SaveBoolean("IsOpenLog", on);
}
