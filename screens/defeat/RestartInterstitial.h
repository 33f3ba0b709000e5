#pragma once

#include "play/GameSceneController.h"

// The ad step the last-chance and lose dialogs hand to GameSceneController::RestartLevel. While
// the remote interstitial timing is off it shows the level-reopen interstitial between the level
// controller's before- and after-ad steps and runs the restart it is given (if any) once the ad has
// ended; while the timing is on it runs the restart at once.
GameSceneController::AdHook RestartInterstitial();
