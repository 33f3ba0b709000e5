/*
 * Shows a short text that fades in, holds, fades out and then takes its dialog away. Show opens
 * the dialog and sends the text key over the message bus; the handler set by Listen passes it to
 * OnTips, which runs the fades and starts the closing timer. alpha_ is the value the tweens read
 * and write, and SetAlpha copies it to the image and the text.
 */
#include "shell/DialogTips.h"

#include <string>

#include "framework/core/AnyArgs.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/text/LanguageManager.h"
#include "framework/text/LocalizationText.h"
#include "framework/ui/DialogMgr.h"
#include "platform/loop/Engine.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

namespace {

// Fade in, hold and fade out take 0.5 s each, 1.5 s together, which equals kCloseSeconds.
// Lengthening one without the other would cut the fade short.
constexpr float kFadeSeconds = 0.5f;
constexpr double kHoldSeconds = 0.5;
constexpr double kCloseSeconds = 1.5;

}  // namespace

DialogTips::DialogTips() {
    dynamicLoad.Field(trs_gold_tips, "trs_gold_tips");
}

void DialogTips::Show(int key) {
    // Opening comes first because the dialog registers for the message while opening; sent
    // earlier, the key would find no listener on a first opening.
    DialogMgr::Instance().ShowDialog(DialogName::DialogTips, {});
    MsgDispatcher::SendMsg(nullptr, MsgName::MAP_SIMPLE_TIPS, {key});
}

void DialogTips::OnInit(std::vector<std::any> args) {
    DialogBase::OnInit(std::move(args));
    Listen();
}

void DialogTips::OnResetArgs(std::vector<std::any> args) {
    DialogBase::OnResetArgs(std::move(args));
    // Show can be called while a notice is still up, so this path makes sure of the registration
    // too.
    Listen();
}

void DialogTips::Listen() {
    // The bus keeps one registration per receiver and name, so a re-opening adds none.
    MsgDispatcher::RegisterMsg(this, MsgName::MAP_SIMPLE_TIPS, [this](const VoidDelegate::Params& params) {
        if (const int* key = ArgPtr<int>(params, 0)) {
            OnTips(*key);
        } else {
            platform::Log::Error("DialogTips: \"MAP_SIMPLE_TIPS\" without a text key");
        }
    });
}

void DialogTips::OnDestroy() {
    MsgDispatcher::CancelLogicMsg(this, MsgName::MAP_SIMPLE_TIPS);
    DialogBase::OnDestroy();
}

void DialogTips::OnClick(platform::Transform& target) {
    if (target.gameObject().name() == "Btn_Close") CloseThis();
}

void DialogTips::SetAlpha(float alpha) {
    // Stored even without the notice object, so a running tween's getter still sees progress.
    alpha_ = alpha;
    if (!trs_gold_tips) return;
    if (auto* image = trs_gold_tips->GetComponent<platform::Image>()) image->SetColor({1, 1, 1, alpha});
    if (auto* text = trs_gold_tips->GetComponentInChildren<LocalizationText>(true))
        text->SetColor({1, 1, 1, alpha});
}

void DialogTips::OnTips(int key) {
    if (!trs_gold_tips) return;
    trs_gold_tips->SetActive(true);
    // A second tip restarts the fade on the same notice; the close stays with the first.
    platform::Tween::KillTweensOf(*this);
    // Killing the tweens doesn't stop a pending hold timer, which would start the old fade-out in
    // the middle of the new fade-in.
    hold_.Dispose();
    SetAlpha(0);
    if (auto* text = trs_gold_tips->GetComponentInChildren<LocalizationText>(true)) text->SetText(key, {});
    const auto getter = [this] { return alpha_; };
    const auto setter = [this](float alpha) { SetAlpha(alpha); };
    // The steps are chained by completion: the fade-in starts the hold, and the hold starts the
    // fade-out, which hides the notice.
    platform::Tween::To<float>(*this, getter, setter, 1, kFadeSeconds).OnComplete([this, getter, setter] {
        hold_ = platform::Engine::Current().timers().After(kHoldSeconds, *this, [this, getter, setter] {
            platform::Tween::To<float>(*this, getter, setter, 0, kFadeSeconds).OnComplete([this] {
                if (trs_gold_tips) trs_gold_tips->SetActive(false);
            });
        });
    });
    // A second tip arriving 1 s after the first finds the timer running, so the dialog still
    // closes at 1.5 s and that tip gets just 0.5 s.
    if (!close_.IsActive())
        close_ = platform::Engine::Current().timers().After(kCloseSeconds, *this, [this] { CloseThis(); });
}
