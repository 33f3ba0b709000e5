/*
 * Runs a one-second timer that notices the loss of the network and counts today's playing time,
 * plus a separate countdown that waits for the network to return. The day's count is loaded from
 * the preferences under a dated key and written back on each tick until the limit. The loss is
 * reported on the change only, through a flag shared in GlobalData.
 */
#include "shell/TimeManager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "board/GlobalData.h"
#include "data/analytics/DotManager.h"
#include "data/player/DataManager.h"
#include "framework/core/TimeUtils.h"
#include "framework/ui/DialogMgr.h"
#include "platform/data/PreferenceStore.h"
#include "platform/loop/Engine.h"

void TimeManager::OnAwake() {
    const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(TimeUtils::GetNowDateTime())};
    char date[32];
    // Month, day and year are zero-padded into the key, so another day has another key, whose
    // count starts from 0.
    std::snprintf(date, sizeof date, "%02u/%02u/%04d 00:00:00", static_cast<unsigned>(day.month()),
                  static_cast<unsigned>(day.day()), static_cast<int>(day.year()));
    _todayOnlineKey = std::string(kTodayOnlineKeyPrefix) + date;
}

void TimeManager::StartTime() {
    if (ticker_.IsActive()) return;
    _todayOnlineTime = platform::Engine::Current().preferences().GetInt(_todayOnlineKey, 0);
    ticker_ = platform::Engine::Current().timers().Every(1, *this, [this] { Tick(); });
}

void TimeManager::Tick() {
    if (!GlobalData::IsNoNetwork()) {
        GlobalData::IsNetworkStatus = true;
    } else if (GlobalData::IsNetworkStatus) {
        DialogMgr& dialogs = DialogMgr::Instance();
        // An offlineCtrl of 1 holds back only the dialog; the flag and the event below still
        // follow.
        if (DataManager::CommConfig().offlineCtrl != 1 && !dialogs.isShowDialog(DialogName::DialogOffLine)) {
            dialogs.ShowDialog(DialogName::DialogOffLine, {std::string("game")});
        }
        GlobalData::IsNetworkStatus = false;
        DotManager::Instance().sendEvent("disconnect_network", DottingType::Tga);
    }

    _todayOnlineTime += 1;
    // The last stored value is therefore 2459; the count in memory runs on.
    if (_todayOnlineTime >= kMaxOnlineSeconds) return;
    if (_todayOnlineTime % 60 == 0) {
        const int minutes = _todayOnlineTime / 60;
        // At 480 seconds the minute is 8 and "time_over8" is sent; at 540 it is 9, which is not in
        // the list.
        if (std::ranges::find(_dotMin, minutes) != _dotMin.end()) {
            DotManager::Instance().sendEvent("time_over" + std::to_string(minutes), DottingType::Af);
        }
    }
    platform::Engine::Current().preferences().SetInt(_todayOnlineKey, _todayOnlineTime);
}

void TimeManager::Countdown(int seconds, Action success, Action failure) {
    disposable.Dispose();
    auto ticks = std::make_shared<int>(0);
    disposable = platform::Engine::Current().timers().Every(
        1, *this, [this, seconds, ticks, success = std::move(success), failure = std::move(failure)] {
            // With seconds at 3 the looks give 2, 1 and 0, so failure runs on the third.
            const int remaining = seconds - (*ticks)++ - 1;
            if (!GlobalData::IsNoNetwork()) {
                // Stopped first: the action may start the next countdown.
                disposable.Dispose();
                if (success) success();
            } else if (remaining <= 0) {
                disposable.Dispose();
                if (failure) failure();
            }
        });
}
