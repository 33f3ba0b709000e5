/*
 * Hands out level numbers from one counter shared by the segments, so the order in which they
 * start decides which levels each one shows. ResetAllValue has to run before a scene is numbered
 * again, or the count goes on from the old one.
 */
#include "meta/BranchPairSetup.h"

#include "meta/LevelSelectController.h"
#include "meta/SelectLevel.h"
#include "platform/scene/SceneObject.h"

namespace {
constexpr double kSetupCheckDelay = 0.1;
}

void BranchPairSetup::ResetAllValue() {
    BtnCounter = 0;
    LevelSelectController::FinishedSetup = false;
    LevelSelectController::StarCounter = 0;
}

void BranchPairSetup::Start() {
    for (const platform::Ref<SelectLevel>& button : ButtonList) {
        if (!button) continue;
        if (BtnCounter < MAXLEVEL) {
            ++BtnCounter;
            button->gameObject().SetActive(true);
            button->SetLevel(BtnCounter);
        } else {
            button->gameObject().SetActive(false);
        }
    }
    Invoke(
        [] {
            // Segments that check while fewer than 120 buttons are numbered leave the flags alone.
            if (BtnCounter < MAXLEVEL) return;
            LevelSelectController::FinishedSetup = true;
            LevelSelectController::needPlayFadeIn = true;
        },
        kSetupCheckDelay);
}
