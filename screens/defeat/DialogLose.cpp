/*
 * Shows the result of a lost level and leads either home or into a restart. OnInit picks one of
 * two layouts, with or without an ad, and with the ad it starts a short timer that ends in
 * ShowMrec. The way out is carried by closeType, which has to be set before Close runs, because
 * Close decides from it whether to record the failure and go home. For a daily challenge that step
 * is left to the hook given to RestartLevel.
 */
#include "screens/defeat/DialogLose.h"

#include <string>
#include <utility>

#include "board/GlobalData.h"
#include "framework/core/AnyArgs.h"
#include "framework/core/ComponentEx.h"
#include "framework/core/MyUtilities.h"
#include "platform/loop/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/FailLevelMgr.h"
#include "play/GameSceneController.h"
#include "screens/AdServices.h"
#include "screens/defeat/DefeatDialogTools.h"
#include "screens/defeat/RestartInterstitial.h"

using namespace DefeatDialogTools;

namespace {

constexpr platform::Vec2 kAdGroupSize{700, 1050};
constexpr platform::Vec2 kAdGroupPosition{0, -50};

// A question with no function installed counts as a no, so without ad services the dialog uses its
// plain layout.
bool Ask(const std::function<bool()>& question) {
    return question && question();
}

}  // namespace

DialogLose::DialogLose() {
    dynamicLoad.Field(Text_Score_Num, "Text_Score_Num");
    dynamicLoad.Field(Text_Ball, "Text_Ball");
    dynamicLoad.Field(Text_Ball_Ad, "Text_Ball_Ad");
    dynamicLoad.Field(ticketContent, "ticketContent");
    dynamicLoad.Field(trs_OldGroup, "trs_OldGroup");
    dynamicLoad.Field(Img_Over_Ad, "Img_Over_Ad");
    dynamicLoad.Field(img_ad_NotFill, "img_ad_NotFill");
    dynamicLoad.Field(DialogGroup, "DialogGroup");
}

void DialogLose::OnInit(std::vector<std::any> args) {
    showStyle(DialogShowStyle::Custom);
    maskStyle(DialogMaskSytle::Open);
    DialogBase::OnInit(std::move(args));
    // Asked once and kept, so that Close takes down the ad under the same answer that laid out the
    // page.
    _isShowAd = Ask(AdServices::Get().IsOpenLoseAd);
    isChallenge = ArgOrLog<bool>(dialogArgs(), 0, false, "DialogLose");

    Sound("sound.game.failed", 0.8f);
    if (Text_Score_Num) Text_Score_Num->SetText(std::to_string(GlobalData::CurrentScore));
    const int left = GameSceneController::Instance().GetBubbleBoardCount();
    if (Text_Ball) Text_Ball->SetText(std::vector<std::any>{left});
    Tga("Failure_show", DotManager::EventValues{{"game_level", GlobalData::CurrentLevel}});

    ComponentEx::SetActive(ticketContent, isChallenge);
    ComponentEx::SetActive(Img_Over_Ad, _isShowAd);
    if (Text_Ball_Ad) Text_Ball_Ad->gameObject().SetActive(_isShowAd);
    ComponentEx::SetActive(img_ad_NotFill, _isShowAd);
    // The old group and the ad elements exclude each other, and everything after the return below
    // applies to the ad layout alone.
    ComponentEx::SetActive(trs_OldGroup, !_isShowAd);
    if (!_isShowAd) return;
    if (auto* rect = DialogGroup ? DialogGroup->GetComponent<platform::RectTransform>() : nullptr) {
        rect->SetSizeDelta(kAdGroupSize);
        rect->SetAnchoredPosition(kAdGroupPosition);
    }
    if (Text_Ball_Ad) Text_Ball_Ad->SetText(std::vector<std::any>{left});
    // The view's own timer: it dies with the dialog.
    platform::Engine::Current().timers().After(kMrecDelay, *this, [this] { ShowMrec(); });
}

void DialogLose::ShowMrec() {
    // A dialog already on its way out asks for no ad.
    if (isClose) return;
    const AdServices& ads = AdServices::Get();
    // The placeholder gives way only when an ad reports ready. The ad is requested either way.
    ComponentEx::SetActive(img_ad_NotFill, !Ask(ads.IsMrecReady));
    if (ads.ShowMREC) ads.ShowMREC(MrecLocation::Lose);
}

void DialogLose::OnClick(platform::Transform& target) {
    if (isClose || MyUtilities::IsFastClick()) return;
    const std::string& name = target.gameObject().name();
    const size_t underscore = name.find('_');
    // Reports the part of the name after the first underscore: Btn_Restart has it at 3, so the
    // text from 4 on is Restart. A name without one reports an empty string. The event goes out
    // for any target, before the name is matched.
    Tga("level_fail_start",
        DotManager::EventValues{
            {"start_type", underscore == std::string::npos ? std::string() : name.substr(underscore + 1)}});
    if (name == "Btn_Close") {
        closeType = CloseType::Close;
        Close();
        Sound("ui_back");
    } else if (name == "Btn_Restart") {
        Restart();
    }
}

void DialogLose::Restart() {
    const bool daily = isChallenge;
    const GameSceneController::AdHook adStep = RestartInterstitial();
    GameSceneController::AdHook hook;
    if (daily) {
        // The level flow runs this only once a ticket is spent; refused, the dialog stays as it was
        // and a later close still records the failure.
        hook = [self = platform::Ref<DialogLose>(this), adStep](GameSceneController::Action restart) {
            if (self) self->closeType = CloseType::Restart;
            adStep(std::move(restart));
            if (self && !self->isClose) self->Close();
        };
    } else {
        // Has to be set before the Close at the end of this method, which would otherwise record a
        // failure and go home in the middle of a restart.
        closeType = CloseType::Restart;
        hook = adStep;
    }
    GameSceneController::Instance().RestartLevel(std::move(hook));
    Sound("ui.button");
    if (!daily) Close();
}

void DialogLose::EscapeEvent() {
    if (isClose) return;
    closeType = CloseType::Close;
    Close();
}

// The guard keeps the failure from being recorded twice.
void DialogLose::Close() {
    if (isClose) return;
    DialogBase::Close();
    if (closeType != CloseType::Restart) {
        FailLevelMgr::Instance().SetFail(GlobalData::CurrentLevel);
        GameSceneController::Instance().GoToHomeScene();
    }
    // Runs for a restart as well as for going home, and also when the dialog closes before the
    // timer has asked for the ad.
    if (_isShowAd) {
        if (const auto& close = AdServices::Get().CloseMREC) close();
    }
}
