/*
 * Reads the player-state keys that need more than a one-line default: a float, a number kept as
 * text, and two texts whose absence matters.
 */
#include "data/player/PlayerStateKeys.h"

#include <charconv>

#include "platform/core/Log.h"
#include "platform/data/PreferenceStore.h"
#include "platform/loop/Engine.h"

namespace {

platform::PreferenceStore& Store() {
    // Looked up on every call, so a replaced engine's store is used and no stale reference is
    // kept.
    return platform::Engine::Current().preferences();
}

constexpr std::string_view kPayTimeIntervalKey = "latest_paytimeinterval";

}  // namespace

float PlayerStateKeys::num_pay() {
    return Store().GetFloat("num_pay", -1);
}

int64_t PlayerStateKeys::latest_paytimeinterval() {
    const std::string text = ProfileMgr::GetString(kPayTimeIntervalKey, "-1");
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must parse: "12x" stops at the x and is rejected, while an absent key's "-1"
    // parses to -1 without a log entry.
    if (error == std::errc{} && end == text.data() + text.size()) return value;
    platform::Log::Error("preference \"" + std::string(kPayTimeIntervalKey) + "\" holds \"" + text +
                         "\", not a whole number; read as unset");
    return -1;
}

std::optional<std::string> PlayerStateKeys::DailyChallengeLevelData() {
    // Checking the key first keeps a stored empty text distinct from none.
    if (!Store().HasKey(KEY_DAILY_CHALLENGE_LEVEL_DATE)) return std::nullopt;
    return ProfileMgr::GetString(KEY_DAILY_CHALLENGE_LEVEL_DATE);
}

std::optional<std::string> PlayerStateKeys::DailyChallengeDrawDay() {
    if (!Store().HasKey(KEY_DAILY_CHALLENGE_DRAW_DAY)) return std::nullopt;
    return ProfileMgr::GetString(KEY_DAILY_CHALLENGE_DRAW_DAY);
}
