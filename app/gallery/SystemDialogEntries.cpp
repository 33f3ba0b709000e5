/*
 * Registers one gallery entry per shell dialog state, pairing a name with a function that opens
 * the dialog and returns whether that worked. Most entries go through Show; those needing sample
 * state then reach the opened dialog through the manager's current(). The registrars are
 * constructed during static initialisation, but their lambdas run later, when an entry is opened.
 */
#include <functional>
#include <string>

#include "ads/MaxMRECsAd.h"
#include "app/gallery/Gallery.h"
#include "data/backend/GameUpdate.h"
#include "framework/ui/DialogMgr.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerEventData.h"
#include "shell/DialogEvaluation.h"
#include "shell/DialogFeedback.h"
#include "shell/DialogTips.h"
#include "shell/GameStartup.h"

namespace {

// The arguments are positional, and std::any keeps the exact type it is given, so a reader must
// cast to that very type.
bool Show(DialogName name, std::vector<std::any> args = {}) {
    GameStartup::CreateSceneRoots();
    return DialogMgr::Instance().ShowDialog(name, std::move(args)) != nullptr;
}

GameUpdate Update() {
    GameUpdate update;
    update.Path = "https://example.test/update";
    update.Title = "Version 1.3";
    update.Des = "New levels and a faster start. Update now to play them.";
    return update;
}

const GalleryRegistrar kUpdate("DialogUpdate", [] {
    return Show(DialogName::DialogUpdate, {true, Update()});
});
// Differs from the entry above only in the leading flag.
const GalleryRegistrar kUpdateForce("DialogUpdateForce", [] {
    return Show(DialogName::DialogUpdate, {false, Update()});
});
const GalleryRegistrar kAgreement("DialogAgreement", [] { return Show(DialogName::DialogAgreement); });
const GalleryRegistrar kExit("DialogExit", [] { return Show(DialogName::DialogExit, {false}); });
// With the aggressive exit page: the placeholder where no ad has loaded.
const GalleryRegistrar kExitAd("DialogExitAd", [] {
    MaxMRECsAd::Instance().InitializeMRecAds();  // the page's medium rectangle, as MAX serves it
    return Show(DialogName::DialogExit, {true});
});
const GalleryRegistrar kOpenAd("DialogOpenAd", [] { return Show(DialogName::DialogOpenAd); });
const GalleryRegistrar kOffLine("DialogRadicalOffLine", [] {
    // Wrapped explicitly, because std::any would otherwise store the lambda's own closure type and
    // a cast to std::function would fail.
    return Show(DialogName::DialogRadicalOffLine, {std::function<void()>([] {})});
});
// Taken before the veil's 2 s are up.
const GalleryRegistrar kTVLoad(
    "DialogTVLoad", [] { return Show(DialogName::DialogTVLoad); }, 60);
const GalleryRegistrar kPermissions("DialogPermissions", [] { return Show(DialogName::DialogPermissions); });
const GalleryRegistrar kEvaluation("DialogEvaluation", [] { return Show(DialogName::DialogEvaluation); });
// Four stars chosen: the rate button is up and the hand gone.
const GalleryRegistrar kEvaluationStars("DialogEvaluationStars", [] {
    if (!Show(DialogName::DialogEvaluation)) return false;
    auto* dialog = dynamic_cast<DialogEvaluation*>(DialogMgr::Instance().current());
    // Index 3 is read below, so at least four stars must exist.
    if (!dialog || dialog->stars.size() < 4) return false;
    platform::PointerEventData pointer;
    // Calls the hover handler directly, so no input or event system is involved.
    dialog->stars[3]->OnPointerEnter(pointer);
    return true;
});
const GalleryRegistrar kFeedback("DialogFeedback", [] {
    if (!Show(DialogName::DialogFeedback)) return false;
    DialogBase* form = DialogMgr::Instance().current();
    // Without this child the entry still counts as opened, just with no text filled in.
    if (auto* field = DynamicLoad::FindObject(*form->skin(), "input_text"))
        field->GetComponent<platform::InputField>()->SetText("Level 30 is too hard for me");
    return true;
});
// Held at full strength, between its fades.
const GalleryRegistrar kTips(
    "DialogTips",
    [] {
        // This entry bypasses the local Show, so it creates the roots itself and asks the manager
        // afterwards whether the dialog is up.
        GameStartup::CreateSceneRoots();
        DialogTips::Show(DialogFeedback::kSentTip);
        return DialogMgr::Instance().isShowDialog(DialogName::DialogTips);
    },
    45);

}  // namespace
