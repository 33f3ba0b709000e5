/*
 * Passes typed reads and writes on to the preference store of the current engine, which is looked
 * up on each call, so no value is kept here between calls.
 */
#include "framework/core/ProfileMgr.h"

#include "framework/core/DebugUtils.h"
#include "platform/data/PreferenceStore.h"
#include "platform/loop/Engine.h"

namespace {

platform::PreferenceStore& Store() {
    return platform::Engine::Current().preferences();
}

}  // namespace

void ProfileMgr::SaveInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}

int ProfileMgr::GetInt(std::string_view key, int defValue) {
    return Store().GetInt(key, defValue);
}

void ProfileMgr::SaveString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}

std::string ProfileMgr::GetString(std::string_view key, std::string_view defValue) {
    return Store().GetString(key, defValue);
}

void ProfileMgr::SaveBoolean(std::string_view key, bool value) {
    Store().SetInt(key, value ? 1 : 0);
    DebugUtils::Log("set " + std::string(key), value);
}

bool ProfileMgr::GetBoolean(std::string_view key, bool defValue) {
    // The default travels as 1 or 0 too. A stored 2 reads as false even when the default is true.
    return GetInt(key, defValue ? 1 : 0) == 1;
}

bool ProfileMgr::HasKey(std::string_view key) {
    return Store().HasKey(key);
}
