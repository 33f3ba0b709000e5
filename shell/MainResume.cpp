// Main's answers to the application's pause and resume.
#include <string>
#include <utility>

#include "data/player/DataManager.h"
#include "framework/core/DebugUtils.h"
#include "framework/core/ServiceSlot.h"
#include "framework/core/TimeUtils.h"
#include "framework/ui/DialogMgr.h"
#include "platform/android/AndroidDevice.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/data/PreferenceStore.h"
#include "platform/loop/Engine.h"
#include "platform/sdk/IronSourceSdk.h"
#include "screens/AdServices.h"
#include "shell/Main.h"

namespace {

using Slot = ServiceSlot<Main::Services>;

// The resume app-open ad is on, and the pause or resume did not happen over the shop.
bool ResumeAdApplies() {
    return DataManager::CommConfig().home_back_inter == 1 &&
           !DialogMgr::Instance().isShowDialog(DialogName::DialogShop);
}

}  // namespace

void Main::SetServices(Services services) {
    Slot::Set(std::move(services));
}

const Main::Services& Main::CurrentServices() {
    return Slot::Get();
}

void Main::OnApplicationPause(bool paused) {
    // The ad SDK is told of both changes, and before the game's own handling, which may end in a
    // restart.
    platform::IronSourceSdk::Current().OnApplicationPause(paused);
    if (paused) {
        OnPause();
    } else {
        OnResume();
    }
}

void Main::OnPause() {
    _restartTime = TimeUtils::GetCurrentTimeSeconds();
    DebugUtils::LogWarn({"切换到后台时间：" + std::to_string(_restartTime)});
    platform::AudioSystem::Current().PauseAll();
    // Moves only when the ad applies: a pause over the shop leaves the earlier time in place.
    if (ResumeAdApplies()) _goHomeTime = _restartTime;
}

void Main::OnResume() {
    const int64_t now = TimeUtils::GetCurrentTimeSeconds();
    // Zero means no pause has happened yet, so such a resume counts as no absence. A pause at 1000
    // and a resume at 4601 give 3601 and a restart; a resume at 4600 does not.
    const int64_t away = _restartTime != 0 ? now - _restartTime : 0;
    DebugUtils::LogWarn({"切换到前台，间隔时间：" + std::to_string(away)});
    // A failed restart goes on as a short absence: the game would otherwise stay silent for the run.
    if (away >= kRestartSeconds && RestartAndroid()) return;

    platform::AudioSystem::Current().ResumeAll();
    const AdServices& ads = AdServices::Get();
    if (ads.OpenAppUI) ads.OpenAppUI(nullptr);

    // Built on the first resume and kept for later ones.
    if (!_mapFacade) _mapFacade = std::make_unique<MapFacade>();
    MapFacade& facade = *_mapFacade;
    facade.OnLevelBack();
    // A step must run its continuation or hand it on, or the next step would not follow. The
    // services are looked up when the step runs, not when it is added.
    facade.AddSequence(LevelBackSequence(1, [](const LevelBackSequence::Continuation& next) {
        const AdServices& services = AdServices::Get();
        if (services.OpenAppUI) {
            services.OpenAppUI(next);
        } else {
            next();
        }
    }));
    facade.AddSequence(LevelBackSequence(2, [](const LevelBackSequence::Continuation& next) {
        const Services& services = CurrentServices();
        if (services.CheckHaveWaitGetReward) {
            services.CheckHaveWaitGetReward(next);
        } else {
            next();
        }
    }));
    // Started only after both steps are in the list.
    facade.ExecuteSequence();

    // Follows as soon as the call above returns, even if a step still holds its continuation.
    ShowResumeAppOpen();
}

void Main::ShowResumeAppOpen() {
    if (!ResumeAdApplies()) return;
    const AdServices& ads = AdServices::Get();
    if (ads.IsAppOpenShowing && ads.IsAppOpenShowing()) {
        // This resume ends the app-open ad's own pause.
        if (ads.ClearAppOpenShowing) ads.ClearAppOpenShowing();
        return;
    }
    // With home_back_time at 30 and a pause at 100, a resume at 129 shows no ad and one at 130
    // may.
    const int64_t sinceHome = TimeUtils::GetCurrentTimeSeconds() - _goHomeTime;
    if (sinceHome >= DataManager::CommConfig().home_back_time && ads.ShowAppOpenIfReady) {
        ads.ShowAppOpenIfReady(OpenLocation::resume, nullptr);
    }
}

bool Main::RestartAndroid() {
    platform::Engine& engine = platform::Engine::Current();
    // This frame's writes would otherwise be lost with the process.
    if (!engine.preferences().Save()) platform::Log::Error("restart: the preferences could not be saved");
    // A failed save is logged but does not stop the restart. Quit comes only after the restarter
    // has accepted; on false this run stays alive and OnResume carries on.
    if (!platform::AndroidDevice::Current().restarter().Restart()) return false;
    engine.Quit();
    return true;
}
