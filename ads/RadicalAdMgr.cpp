/*
 * Decides when the server-switched ad pages and the offline notice appear, and keeps the caller's
 * flow moving when they don't. One settings object, filled with defaults on first use and replaced
 * by a tag reply that parses, drives these decisions. The open-app page has two limits: a count
 * held in memory for the run and a daily budget stored in the profile. The offline notice stores
 * the level it last came due at, so that level does not raise it twice in a row.
 */
#include "ads/RadicalAdMgr.h"

#include <any>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "ads/AdManager.h"
#include "data/analytics/DotManager.h"
#include "data/backend/CommHttpManager.h"
#include "framework/core/DebugUtils.h"
#include "framework/core/ProfileMgr.h"
#include "framework/core/TimeUtils.h"
#include "framework/ui/DialogMgr.h"
#include "framework/ui/PanelMgr.h"
#include "platform/net/Reachability.h"

namespace {

constexpr std::string_view kOpenAppKey = "RadicalOpenAppAdKey";
constexpr std::string_view kDisconnectedKey = "RadicadisconnectedKey";

// The local date as "yyyyMMdd".
std::string Today() {
    const auto day = std::chrono::floor<std::chrono::days>(TimeUtils::GetNowDateTime());
    const std::chrono::year_month_day date{day};
    char text[16];
    // Zero padding keeps the date at a fixed width: month 3, day 7 ends in "0307".
    std::snprintf(text, sizeof text, "%04d%02u%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

// Open and not on its way out.
bool IsUp(DialogName name) {
    const std::string text(ToString(name));
    return DialogMgr::Instance().isShowDialog(text) && !DialogMgr::Instance().IsClosing(text);
}

bool AnyDialogOpen() {
    for (const auto& [name, dialog] : DialogMgr::Instance().dialogs()) {
        if (dialog && !DialogMgr::Instance().IsClosing(name)) return true;
    }
    return false;
}

// The day's pages left in a stored "yyyyMMdd_N" after its date; 0 when N is not a whole number.
int PagesLeft(std::string_view count) {
    count = count.substr(0, count.find('_'));
    int left = 0;
    const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), left);
    // The whole text has to be a number: "3" gives 3, while "3x", an empty text or a value too
    // large for an int gives 0.
    return error == std::errc{} && end == count.data() + count.size() ? left : 0;
}

// Takes one open-app page from the day's budget; false when none is left.
bool TakeOpenAppPage(int perDay) {
    const std::string today = Today();
    const std::string stored = ProfileMgr::GetString(kOpenAppKey);
    if (stored.find(today) == std::string::npos) {
        // The page being granted is already taken off. With perDay 3 the day stores 2, 1 and 0,
        // and the fourth call is refused. A changed perDay counts from the next day on.
        ProfileMgr::SaveString(kOpenAppKey, today + "_" + std::to_string(perDay - 1));
        return true;
    }
    const size_t split = stored.find('_');
    if (split == std::string::npos) return true;
    const int left = PagesLeft(std::string_view(stored).substr(split + 1));
    if (left <= 0) return false;
    ProfileMgr::SaveString(kOpenAppKey, today + "_" + std::to_string(left - 1));
    return true;
}

}  // namespace

// The leading :: picks the settings struct, because inside the class the plain name means this
// function. The reference points into the stored optional, so it must not be kept across Reset.
const ::RadicalAdConfig& RadicalAdMgr::RadicalAdConfig() {
    if (!_radicalAdConfig) _radicalAdConfig.emplace();
    return *_radicalAdConfig;
}

void RadicalAdMgr::SetRadicalAdConfig(::RadicalAdConfig config) {
    _radicalAdConfig = std::move(config);
}

void RadicalAdMgr::Reset() {
    _radicalAdConfig.reset();
    _openCount = 0;
    _isDisconnectTime = false;
}

void RadicalAdMgr::GetRadicalAdConfig() {
    CommHttpManager::GetTag("RadicalAdConfig", [](std::optional<TagInfoStr> reply) {
        if (!reply || reply->value.empty()) return;
        RadicalAdConfigInfo info;
        std::string error;
        if (!platform::FromJsonText(reply->value, info, &error) || !info.Config) {
            // An empty error text means the reply parsed but held no Config. Either way the
            // settings in force stay.
            DebugUtils::LogWarn({std::string("RadicalAdConfig: ") + (error.empty() ? "no Config" : error)});
            return;
        }
        SetRadicalAdConfig(*info.Config);
        DotManager::Instance().UserSetOnce("user_radical_ad", info.Config->IsOpen);
    });
}

bool RadicalAdMgr::IsOpenWinAd() {
    return RadicalAdConfig().IsOpen && RadicalAdConfig().WInPage;
}

bool RadicalAdMgr::IsOpenLoseAd() {
    return RadicalAdConfig().IsOpen && RadicalAdConfig().FailPage;
}

void RadicalAdMgr::OpenAppUI(Continuation continuation) {
    if (PanelMgr::Instance().isShowPanel(PanelName::PanelMapGame) && !AnyDialogOpen()) {
        // Counted even while the placement is off, so once a reply switches it on mid-run, the
        // next call can already show the page.
        const int count = ++_openCount;
        const ::RadicalAdConfig& config = RadicalAdConfig();
        // TakeOpenAppPage comes last because it writes to the profile: no page is spent when an
        // earlier test fails. The test for OpenPage also keeps the count it stores from starting
        // below 0.
        if (config.IsOpen && config.OpenPage >= 1 && count >= 2 &&
            !DialogMgr::Instance().isShowDialog(DialogName::DialogOpenAd) &&
            TakeOpenAppPage(config.OpenPage)) {
            AdManager::ShowMREC(MrecLocation::Splash);
            // Without its page nothing would take the rectangle down.
            if (!DialogMgr::Instance().ShowDialog(DialogName::DialogOpenAd, {})) AdManager::CloseMREC();
        }
    }
    if (continuation) continuation();
}

void RadicalAdMgr::OpenExitUI() {
    if (DialogMgr::Instance().isShowDialog(DialogName::DialogExit)) return;
    const ::RadicalAdConfig& config = RadicalAdConfig();
    DialogMgr::Instance().ShowDialog(DialogName::DialogExit, {config.IsOpen && config.ExitPage});
}

void RadicalAdMgr::DisconnectedCheck(int level, Continuation callback) {
    const Disconnected& rule = RadicalAdConfig().Disconnected;
    // IntervalTime takes part here only as a switch. LevelInterval above 0 also protects the
    // remainder below from a division by zero.
    const bool on = rule.OpenLevel > 0 && rule.LevelInterval > 0 && rule.IntervalTime > 0;
    // A notice already up keeps the continuation it holds; this one goes on at once.
    const bool due = on && !IsUp(DialogName::DialogRadicalOffLine) &&
                     !platform::Reachability::IsReachable() && level >= rule.OpenLevel &&
                     (level - rule.OpenLevel) % rule.LevelInterval == 0 &&
                     level != ProfileMgr::GetInt(kDisconnectedKey);
    if (!due) {
        if (callback) callback();
        return;
    }
    ProfileMgr::SaveInt(kDisconnectedKey, level);
    // A notice that cannot open (no view yet) must not hold the level flow up.
    if (!DialogMgr::Instance().ShowDialog(DialogName::DialogRadicalOffLine, {callback}) && callback)
        callback();
}
