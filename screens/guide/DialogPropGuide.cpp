/*
 * Explains a booster and, except in the fire tutorial, loads it into the shooter when a button is
 * pressed. OnInit either starts the delayed pointer or, for the fire tutorial's second step, shows
 * the usage text at once. Later presses go through SelectStep, which needs an idle shooter, while
 * fire presses only close the dialog. Both ways end in Close, which returns the board, runs the
 * opener's action and reports the finish.
 */
#include "screens/guide/DialogPropGuide.h"

#include "framework/audio/AudioManager.h"
#include "framework/core/AnyArgs.h"
#include "framework/core/ComponentEx.h"
#include "framework/core/MyUtilities.h"
#include "framework/text/LocalizationText.h"
#include "platform/tween/Tween.h"
#include "play/GamePlayCtr.h"
#include "play/GameSceneController.h"
#include "screens/GuideManager.h"
#include "screens/guide/GuideMask.h"

namespace {

constexpr int kBombGuide = static_cast<int>(GuideType::BombPropGuide);
constexpr int kFireGuide = static_cast<int>(GuideType::FirePropGuide);
constexpr int kLightGuide = static_cast<int>(GuideType::LightPropGuide);
constexpr int kRainbowGuide = static_cast<int>(GuideType::RainbowPropGuide);
constexpr int kBomb = 1001, kLight = 1002, kRainbow = 1003;

}  // namespace

DialogPropGuide::DialogPropGuide() {
    dynamicLoad.Field(trs_Hand, "trs_Hand");
    dynamicLoad.Field(Guide_Mask, "Guide_Mask");
    dynamicLoad.Field(Text_Des, "Text_Des");
    dynamicLoad.Field(Btn_Ok, "Btn_Ok");
    dynamicLoad.Field(Btn_Guide, "Btn_Guide");
}

// For example, LightPropGuide gives 1002, which SelectStep passes to ChangePropBall; a 0 makes it
// skip that call and just close.
int DialogPropGuide::PropIdOf(int guideType) {
    switch (guideType) {
        case kBombGuide:
            return kBomb;
        case kLightGuide:
            return kLight;
        case kRainbowGuide:
            return kRainbow;
        default:
            return 0;
    }
}

bool DialogPropGuide::IsFireGuide() const {
    return Config && Config->GuideType == kFireGuide;
}

void DialogPropGuide::OnInit(std::vector<std::any> args) {
    alpha(0);
    DialogBase::OnInit(std::move(args));
    const std::vector<std::any>& given = dialogArgs();
    const auto target = ArgOr<platform::Vec3>(given, 0);
    const int step = ArgOr<int>(given, 1, 0);
    closeAction_ = ArgOr<std::function<void()>>(given, 2);
    Config = GuideManager::Instance().CurrentGuide;
    if (Btn_Guide) {
        Btn_Guide->transform().SetLocalScale(0);
        platform::Tween::Scale(Btn_Guide->transform(), 1, kButtonGrowSeconds);
    }
    BlockBoardTouches();
    if (IsFireGuide() && step == kSecondStep) {
        // No pointer runs in this step to set IsClose, and OnClick ignores fire presses without
        // it.
        IsClose = true;
        ShowUseText();
        return;
    }
    if (Text_Des && Config) Text_Des->SetText(Config->PropDes, {});
    StartDelayedPointer(trs_Hand.Get(), Guide_Mask.Get(), target);
}

void DialogPropGuide::ShowUseText() {
    if (Text_Des && Config) Text_Des->SetText(Config->PropUseDes, {});
    ComponentEx::SetActive(Btn_Ok, true);
    ComponentEx::SetActive(trs_Hand, false);
    if (Guide_Mask) Guide_Mask->gameObject().SetActive(false);
}

void DialogPropGuide::OnClick(platform::Transform& target) {
    const std::string& name = target.gameObject().name();
    if (name != "Btn_Close" && name != "Btn_Guide" && name != "Btn_Hand" && name != "Btn_Ok") return;
    if (MyUtilities::IsFastClick()) return;
    if (IsFireGuide()) {
        if (!IsClose) return;
        UnblockBoardTouches();
        Close();
        return;
    }
    SelectStep();
    AudioManager::Instance().PlaySounds(name == "Btn_Close" ? "ui_back" : "ui.button");
}

void DialogPropGuide::SelectStep() {
    GameSceneController::Instance().RecoverGame();
    GamePlayCtr& ctr = GamePlayCtr::Instance();
    // The level has been resumed just above, so after a press refused here the shooter can come to
    // rest; the dialog stays open and the next press tries again.
    if (ctr.CurrentTurretStatus() != TurretStatus::Idle || selected_) return;
    alpha(kSelectedMaskAlpha);
    RefreshAlpha();
    ShowUseText();
    const int id = PropIdOf(Config ? Config->GuideType : 0);
    // From here on a further press can't load the booster twice.
    selected_ = true;
    if (id != 0) {
        AudioManager::Instance().PlaySounds("ui_select");
        ctr.ChangePropBall(id);
    }
    UnblockBoardTouches();
    Close();
}

void DialogPropGuide::Close() {
    if (isClose) return;
    StopMotion();
    DialogBase::Close();
    UnblockBoardTouches();
    // The opener's action is optional and runs with the board already given back, but before the
    // finish is reported.
    if (closeAction_) closeAction_();
    GuideManager::Instance().CloseGuideDialog();
    GameSceneController::Instance().RecoverGame();
}
