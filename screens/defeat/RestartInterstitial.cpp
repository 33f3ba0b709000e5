/*
 * Builds the step that puts an interstitial in front of a level restart. The restart action is
 * moved into the ad's end callback, so it waits for the ad.
 */
#include "screens/defeat/RestartInterstitial.h"

#include <utility>

#include "board/GlobalData.h"
#include "data/player/DataManager.h"
#include "play/GamePlayCtr.h"
#include "screens/AdServices.h"

namespace {

using Action = GameSceneController::Action;

void Run(const Action& action) {
    if (action) action();
}

// The level alive now; none once it has been left.
GamePlayCtr* LiveLevel() {
    // The cast also gives null when the current level is run by another kind of controller.
    return dynamic_cast<GamePlayCtr*>(IGamePlayCtr::Current());
}

}  // namespace

GameSceneController::AdHook RestartInterstitial() {
    return [](Action then) {
        if (DataManager::CommConfig().inter_Timing) return Run(then);
        GlobalData::IsShowInter = false;
        if (GamePlayCtr* level = LiveLevel()) level->ShowAdBefore();
        std::function<void(bool)> ended = [then = std::move(then)](bool) {
            // Looked up again instead of kept from before the ad, as the level may have been left
            // meanwhile.
            if (GamePlayCtr* level = LiveLevel()) level->ShowAdAfter();
            Run(then);
        };
        if (const auto& show = AdServices::Get().ShowInter) {
            show(InterLocation::LevelReopen, std::move(ended));
        } else {
            // With no ad service, the after-ad step and the restart still follow at once.
            ended(false);
        }
    };
}
