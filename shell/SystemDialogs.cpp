/*
 * Implements the shell's small system dialogs: update, agreement, exit, ad frames, offline notice
 * and permission explanation. Each takes its arguments in OnInit, by position, and tells its
 * buttons apart in OnClick by the name of the pressed object. Several carry an action from the
 * caller that continues the interrupted flow. Closing plays an animation during which presses
 * still arrive, so `isClose` is checked wherever a repeat would do harm.
 */
#include "shell/SystemDialogs.h"

#include <string>

#include "board/GlobalData.h"
#include "data/analytics/DotManager.h"
#include "data/backend/Config.h"
#include "data/player/DataManager.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/AnyArgs.h"
#include "framework/core/ComponentEx.h"
#include "framework/core/DebugUtils.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/MyUtilities.h"
#include "framework/core/ProfileMgr.h"
#include "platform/core/Log.h"
#include "platform/loop/Engine.h"
#include "platform/ui/RectTransform.h"
#include "screens/AdServices.h"
#include "shell/NotifyManager.h"
#include "shell/OpenLink.h"

namespace {

using Action = std::function<void()>;

const std::string& NameOf(const platform::Transform& target) {
    return target.gameObject().name();
}

void Sound(const char* clip) {
    AudioManager::Instance().PlaySounds(clip);
}

void Tga(std::string_view event) {
    DotManager::Instance().sendEvent(event, DottingType::Tga);
}

// Does nothing while no ad service is installed.
void CloseMrec() {
    if (const auto& close = AdServices::Get().CloseMREC) close();
}

}  // namespace

DialogUpdate::DialogUpdate() {
    dynamicLoad.Field(Text_Title, "Text_Title");
    dynamicLoad.Field(Text_Content, "Text_Content");
    dynamicLoad.Field(Btn_Ignore, "Btn_Ignore");
    dynamicLoad.Field(Btn_Update, "Btn_Update");
    dynamicLoad.Field(Btn_UpdateForce, "Btn_UpdateForce");
}

void DialogUpdate::OnInit(std::vector<std::any> args) {
    showStyle(DialogShowStyle::Custom);
    DialogBase::OnInit(std::move(args));
    maskStyle(DialogMaskSytle::None);
    // The arguments are those of PanelLoading::CheckUpdate: first whether the update may be
    // postponed, then the update record.
    isAllowDelay = ArgOr<bool>(dialogArgs(), 0);
    ga = ArgOr<GameUpdate>(dialogArgs(), 1);
    Tga("update_show");
    if (Text_Title) Text_Title->SetText(ga.Title);
    if (Text_Content) Text_Content->SetText(ga.Des);
    // Either Ignore and Update show together, or the forced button shows alone; the two sets
    // exclude each other.
    ComponentEx::SetActive(Btn_Ignore, isAllowDelay);
    ComponentEx::SetActive(Btn_Update, isAllowDelay);
    ComponentEx::SetActive(Btn_UpdateForce, !isAllowDelay);
}

void DialogUpdate::OnClick(platform::Transform& target) {
    // Checked before the event, so a press dropped as too fast is not counted either.
    if (MyUtilities::IsFastClick()) return;
    const std::string& name = NameOf(target);
    const std::size_t underscore = name.find('_');
    DotManager::Instance().sendEvent(
        "update_click", DottingType::Tga,
        DotManager::EventValues{
            {"update_type", underscore == std::string::npos ? std::string() : name.substr(underscore + 1)}});
    if (name == "Btn_Close" || name == "Btn_Ignore") {
        Sound("ui_back");
        CloseThis();
    } else if (name == "Btn_Update" || name == "Btn_UpdateForce") {
        Sound("ui.button");
        // The dialog is not closed here, so a player who comes back from the store without
        // updating still finds it.
        OpenLink("DialogUpdate", ga.Path);
    }
}

void DialogAgreement::OnInit(std::vector<std::any> args) {
    showStyle(DialogShowStyle::Custom);
    maskStyle(DialogMaskSytle::None);
    setSize(false);
    DialogBase::OnInit(std::move(args));
    Tga("agreement_show");
}

void DialogAgreement::OnClick(platform::Transform& target) {
    const std::string& name = NameOf(target);
    if (name == "Btn_Ok") {
        // Without this a second press during the close animation would count the confirmation
        // twice and send the message again.
        if (isClose) return;
        Sound("ui.button");
        Tga("agreement_confirm");
        // The saved flag keeps PanelLoading::GetGDPRConfig from opening this dialog again. The
        // message with false then lets the paused loading bar go on.
        ProfileMgr::SetIsOpenAgreement(true);
        MsgDispatcher::SendMsg(this, MsgName::INIT_GDPR_SHOW, {false});
        Close();
    } else if (name == "Btn_Privacy") {
        // Reading the policy or the terms is no answer: the dialog stays open and the loading bar
        // stays paused.
        OpenLink("DialogAgreement", Config::Current().ysxy);
        Tga("privacy_policy");
    } else if (name == "Btn_User") {
        OpenLink("DialogAgreement", Config::Current().fwxy);
        Tga("user_agreement");
    }
}

DialogExit::DialogExit() {
    dynamicLoad.Field(DialogGroup, "DialogGroup");
    dynamicLoad.Field(trs_Title, "trs_Title");
    dynamicLoad.Field(trs_TitleAd, "trs_TitleAd");
    dynamicLoad.Field(img_ad_NotFill, "img_ad_NotFill");
}

void DialogExit::OnInit(std::vector<std::any> args) {
    showStyle(DialogShowStyle::Custom);
    DialogBase::OnInit(std::move(args));
    _isShowAd = ArgOr<bool>(dialogArgs(), 0);
    // The ad title and the placeholder picture go together and replace the plain title. The
    // placeholder fills the frame until the timer below knows whether an ad is ready.
    ComponentEx::SetActive(trs_TitleAd, _isShowAd);
    ComponentEx::SetActive(img_ad_NotFill, _isShowAd);
    ComponentEx::SetActive(trs_Title, !_isShowAd);
    auto* frame = DialogGroup ? DialogGroup->GetComponent<platform::RectTransform>() : nullptr;
    if (_isShowAd) {
        // Closed within 200 ms (also while its close animation still plays), no ad is asked for.
        platform::Engine::Current().timers().After(0.2, *this, [this] {
            if (isClose) return;
            const AdServices& ads = AdServices::Get();
            // Without an installed check the ad counts as not ready and the placeholder stays. The
            // ad is asked for in both cases.
            ComponentEx::SetActive(img_ad_NotFill, !(ads.IsMrecReady && ads.IsMrecReady()));
            if (ads.ShowMREC) ads.ShowMREC(MrecLocation::Exit);
        });
        if (frame) {
            // The ad layout gets its own frame size and sits 30 below the centre; without an ad
            // only the position changes, to 30 above.
            frame->SetSizeDelta({700, 920});
            frame->SetAnchoredPosition({0, -30});
        }
    } else if (frame) {
        frame->SetAnchoredPosition({0, 30});
    }
}

void DialogExit::OnClick(platform::Transform& target) {
    if (MyUtilities::IsFastClick()) return;
    const std::string& name = NameOf(target);
    if (name == "Btn_No" || name == "Btn_Close") {
        Sound("ui_back");
        CloseThis();
    } else if (name == "Btn_Yes") {
        Sound("ui.button");
        GlobalData::Quit();
    }
}

void DialogExit::Close() {
    if (isClose) return;
    DialogBase::Close();
    // Called for the layout without an ad as well. The check above keeps a second Close from
    // reaching it, so an ad shown elsewhere in the meantime is not taken away.
    CloseMrec();
}

void DialogOpenAd::OnInit(std::vector<std::any> args) {
    showStyle(DialogShowStyle::Normal);
    alpha(0.7f);
    DialogBase::OnInit(std::move(args));
    closeBack = ArgOr<Action>(dialogArgs(), 0);
}

void DialogOpenAd::OnClick(platform::Transform& target) {
    if (NameOf(target) == "Btn_Close") {
        Sound("ui_back");
        Close();
    }
}

void DialogOpenAd::Close() {
    // A second press during the close animation must not run the close action again.
    if (isClose) return;
    DialogBase::Close();
    CloseMrec();
    // The ad is closed before the action runs, so whatever the action opens is not covered by it.
    // The action is moved into a local first, so it remains valid while it runs even if it
    // destroys this dialog.
    if (Action action = std::move(closeBack)) action();
}

void DialogRadicalOffLine::OnInit(std::vector<std::any> args) {
    showStyle(DialogShowStyle::Custom);
    maskStyle(DialogMaskSytle::Open);
    DialogBase::OnInit(std::move(args));
    // An empty action is the fallback; Close tests for it before calling.
    _closeCallBack = ArgOrLog<Action>(dialogArgs(), 0, {}, "DialogRadicalOffLine");
    DotManager::Instance().sendEvent("OffLine_Show", DottingType::None);
}

void DialogRadicalOffLine::OnClick(platform::Transform& target) {
    const std::string& name = NameOf(target);
    // A press that lands during the close animation is not a second answer.
    if ((name == "Btn_Close" || name == "Btn_Ok") && !isClose) {
        // Both buttons lead to the same Close and the same action; they differ only in the sound.
        Sound(name == "Btn_Ok" ? "ui.button" : "ui_back");
        DotManager::Instance().sendEvent("OffLine_click", DottingType::None);
        Close();
    }
}

void DialogRadicalOffLine::Close() {
    // The close action is the rest of the level flow: it runs once.
    if (isClose) return;
    DialogBase::Close();
    // Held in a local for the duration of the call, since the level flow it continues may remove
    // this dialog.
    if (Action action = std::move(_closeCallBack)) action();
}

void DialogTVLoad::OnInit(std::vector<std::any> args) {
    maskStyle(DialogMaskSytle::None);
    alpha(0.5f);
    layerType(LayerType::Notice);
    DialogBase::OnInit(std::move(args));
    Callback = ArgOr<Action>(dialogArgs(), 0);
    Tga("ads_loading");
    float period = DataManager::CommConfig().Adsloading;
    // Written as a negated comparison so that NaN is caught too, not just 0 and negative values. A
    // remote 1.5 is used as it is; 0 becomes 2.
    if (!(period > 0)) {
        platform::Log::Error("DialogTVLoad: the remote Adsloading " + std::to_string(period) +
                             " is not above 0; 2 s are used");
        period = 2;
    }
    platform::Engine::Current().timers().Every(period, *this, [this] {
        // The timer repeats for as long as the dialog lives, so the flag limits it to one
        // callback. It is set before the callback, which may take longer than a period or come
        // back here.
        if (isShowAd) return;
        isShowAd = true;
        if (Callback) Callback();
        CloseThis();
    });
}

void DialogTVLoad::OnClose() {
    if (Callback) Callback();
    CloseThis();
}

void DialogPermissions::OnInit(std::vector<std::any> args) {
    showStyle(DialogShowStyle::Custom);
    maskStyle(DialogMaskSytle::Open);
    alpha(0.8f);
    DialogBase::OnInit(std::move(args));
}

void DialogPermissions::OnClick(platform::Transform& target) {
    const std::string& name = NameOf(target);
    if (name == "Btn_Later" || name == "Btn_Close") {
        Sound("ui_back");
        CloseThis();
    } else if (name == "Btn_Settings" && !isClose) {
        // The explanation is closed before the system request goes out. The `isClose` test above
        // keeps a second press during the animation from asking twice, while Later and Close leave
        // without asking.
        Sound("ui.button");
        CloseThis();
        NotifyManager::Instance().RequestUserPermission();
    }
}
