/*
 * Shows one step of the skin tutorial as a pointer over a target. OnInit stores the target, the
 * step and two actions and leaves the placing to a sequence's completion; a tap closes the dialog
 * and only then runs the actions.
 */
#include "shop/skin/DialogSkinGuide.h"

#include "data/analytics/DotManager.h"
#include "framework/core/AnyArgs.h"
#include "framework/text/LocalizationText.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "screens/guide/GuideMask.h"

void DialogSkinGuide::OnInit(std::vector<std::any> args) {
    alpha(0);
    DialogBase::OnInit(std::move(args));
    if (Btn_Close) Btn_Close->SetActive(false);
    const auto& given = dialogArgs();
    if (given.empty()) return;
    target_ = TargetOf(given[0]);
    CurGuideIndex = static_cast<int>(given.size() > 1 ? AnyNumber(given[1]).value_or(0) : 0);
    CloseCallback = ArgOr<Action>(given, 2);
    ClickCallback = ArgOr<Action>(given, 3);
    // Only step 1 reports the start, so later steps do not count it again.
    if (CurGuideIndex == 1) DotManager::Instance().sendEvent("Skin_Guide_Start", DottingType::Tga);
    const int text = static_cast<int>(given.size() > 4 ? AnyNumber(given[4]).value_or(-1) : -1);
    if (Text_Des) Text_Des->SetText(text, {});

    // Placed on the next update, once the target's layout has settled.
    Sequence.Kill();
    // The former sequence has just been killed, so a reopened dialog is placed once, over its
    // newest target.
    Sequence = platform::Sequence::Create(*this);
    Sequence.OnComplete([this] { Place(); });
}

void DialogSkinGuide::Place() {
    // The target is looked up again here because it may have gone since OnInit.
    if (const platform::SceneObject* target = target_.Get()) PlaceOver(*target);
}

void DialogSkinGuide::OnClick(platform::Transform& target) {
    const std::string& name = target.gameObject().name();
    if (name != "Btn_Hand" && name != "Btn_Close") return;
    if (isClose) return;
    // Copies: an action may open this dialog again, which replaces the members.
    const Action close = CloseCallback;
    // "Btn_Close" runs the close action alone; only the hand adds the tap action.
    const Action tap = name == "Btn_Hand" ? ClickCallback : Action();
    Close();
    if (close) close();
    if (tap) tap();
}

void DialogSkinGuide::OnDestroy() {
    Sequence.Kill();
    DialogBase::OnDestroy();
}
