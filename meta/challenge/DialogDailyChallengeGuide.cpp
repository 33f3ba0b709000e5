/*
 * Points the player at one object of the challenge and runs an action when the pointer is
 * dismissed. OnInit reads the arguments into the members, sets the window's text and buttons, and
 * leaves the placing to a sequence that calls Place. Both ways of dismissing it go through
 * CloseAndRun, which closes first and then runs the chosen action.
 */
#include "meta/challenge/DialogDailyChallengeGuide.h"

#include <optional>
#include <string>

#include "framework/core/AnyArgs.h"
#include "framework/text/LocalizationText.h"
#include "meta/DailyChallengeManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "screens/guide/GuideMask.h"

namespace {

constexpr std::string_view kOwner = "DialogDailyChallengeGuide";

// A missing action and an empty one both mean none.
DialogDailyChallengeGuide::Action ActionOf(const std::vector<std::any>& args, size_t i) {
    return ArgOr<DialogDailyChallengeGuide::Action>(args, i);
}

// The enum is tried first, then any plain number, whose fraction is cut off: 1289.0 becomes 1289.
// Anything else gives -1.
int TextIdOf(const std::any& value) {
    if (const auto* type = std::any_cast<ChallengeGuideType>(&value)) return static_cast<int>(*type);
    if (const std::optional<double> number = AnyNumber(value)) return static_cast<int>(*number);
    platform::Log::Warning(std::string(kOwner) + ": the text id is not a number; no text is shown");
    return -1;
}

// A flag left out takes the fallback without reaching the logging lookup, since leaving it out is
// allowed.
bool FlagOr(const std::vector<std::any>& args, size_t i, bool fallback) {
    return i < args.size() ? ArgOrLog<bool>(args, i, fallback, kOwner) : fallback;
}

}  // namespace

void DialogDailyChallengeGuide::OnInit(std::vector<std::any> args) {
    alpha(0);
    DialogBase::OnInit(std::move(args));
    const auto& given = dialogArgs();
    if (given.empty()) return;
    if (given.size() < kRequiredArgs) {
        platform::Log::Warning(std::string(kOwner) + ": " + std::to_string(given.size()) +
                               " arguments where at least 7 are taken; nothing is shown");
        return;
    }
    target_ = TargetOf(given[0]);
    if (!target_) platform::Log::Warning(std::string(kOwner) + ": no target to point at");
    CurGuideIndex = static_cast<int>(AnyNumber(given[1]).value_or(0));
    CloseCallback = ActionOf(given, 2);
    ClickCallback = ActionOf(given, 3);
    windowY_ = static_cast<float>(AnyNumber(given[5]).value_or(0));
    id = TextIdOf(given[6]);
    isShowWindow = FlagOr(given, 7, true);
    closeAndConfirm = FlagOr(given, 8, false);

    if (Text_Des) Text_Des->SetText(id, {});
    // Compares the id after conversion, so an unreadable id of -1 also hides the close button.
    if (Btn_Close) Btn_Close->SetActive(id == kCloseButtonText);
    if (Btn_Guide) Btn_Guide->SetActive(isShowWindow);

    // Placed on the next update, once the target's layout has settled.
    sequence_.Kill();
    // The sequence of an earlier opening is killed first, so that it cannot place the window with
    // this opening's half-settled layout.
    sequence_ = platform::Sequence::Create(*this);
    sequence_.OnComplete([this] { Place(); });
}

// The target is looked up again because it may have been destroyed since OnInit. The window keeps
// its x from the template and takes only its y from the arguments.
void DialogDailyChallengeGuide::Place() {
    const platform::SceneObject* target = target_.Get();
    if (!target) return;
    PlaceOver(*target);
    if (Btn_Guide) {
        if (auto* rect = Btn_Guide->GetComponent<platform::RectTransform>())
            rect->SetAnchoredPosition({rect->anchoredPosition().x, windowY_});
    }
}

void DialogDailyChallengeGuide::OnClick(platform::Transform& target) {
    const std::string& name = target.gameObject().name();
    if (name == "Btn_Close") {
        // With closeAndConfirm set, closing counts as pressing the hand, and CloseCallback is not
        // run.
        CloseAndRun(closeAndConfirm ? ClickCallback : CloseCallback);
    } else if (name == "Btn_Hand") {
        CloseAndRun(ClickCallback);
    }
}

void DialogDailyChallengeGuide::CloseAndRun(const Action& action) {
    if (isClose) return;
    // A copy: the action may open this dialog again, which replaces the members.
    const Action run = action;
    Close();
    if (run) run();
}

// The pending placement captures this, so it must not outlive the dialog.
void DialogDailyChallengeGuide::OnDestroy() {
    sequence_.Kill();
    DialogBase::OnDestroy();
}
