#pragma once

#include "framework/core/DebugUtils.h"
#include "framework/core/ProfileMgr.h"
#include "platform/loop/Engine.h"

// Turns the debug log on or off for a test. The switch is kept in the test engine's preference
// store, as the debug options keep theirs, so an engine made later starts with the log off.
inline void SetTestLogSwitch(bool on) {
    static constexpr const char* kKey = "TestLogSwitch";
    DebugUtils::SetLogSwitch(
        [] { return platform::Engine::HasCurrent() && ProfileMgr::GetBoolean(kKey, false); });
    ProfileMgr::SaveInt(kKey, on ? 1 : 0);
}
