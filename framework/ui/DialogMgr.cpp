/*
 * Opens, re-shows, closes and removes dialogs by name. Two lists hold the state: dialogs_ has each
 * dialog that still exists, the latest shown last, and dialogsDethList has those not closing. A
 * dialog in the first but not the second is closing, or closed and kept for reuse. Each change to
 * the lists comes before the animation it belongs to, because an animation can complete at once
 * and DialogBase::Completed reads the lists through IsClosing.
 */
#include "framework/ui/DialogMgr.h"

#include <algorithm>

#include "framework/core/DebugUtils.h"
#include "framework/ui/LayerMgr.h"
#include "platform/core/Log.h"

using platform::Ref;
using platform::SceneObject;

namespace {

constexpr int kCloseStep = 10;

}  // namespace

void DialogMgr::RegisterDialog(std::string name, Factory make) {
    // Registering a name again replaces its earlier factory.
    factories_[std::move(name)] = std::move(make);
}

DialogBase* DialogMgr::Find(const std::string& name) const {
    const auto it = std::ranges::find(dialogs_, name, &Entry::first);
    return it == dialogs_.end() ? nullptr : it->second.Get();
}

// False for a name that is not listed, so a late animation end for a removed dialog does nothing.
bool DialogMgr::IsClosing(const std::string& name) const {
    const DialogBase* dialog = Find(name);
    return dialog && std::ranges::none_of(dialogsDethList,
                                          [dialog](const Ref<DialogBase>& d) { return d.Get() == dialog; });
}

// A dialog object destroyed from outside leaves the lists.
void DialogMgr::DropDead() {
    std::erase_if(dialogs_, [](const Entry& e) { return !e.second; });
    std::erase_if(dialogsDethList, [](const Ref<DialogBase>& d) { return !d; });
}

void DialogMgr::Forget(const DialogBase& dialog) {
    std::erase_if(dialogs_, [&dialog](const Entry& e) { return e.second.Get() == &dialog; });
    std::erase_if(dialogsDethList, [&dialog](const Ref<DialogBase>& d) { return d.Get() == &dialog; });
}

DialogBase* DialogMgr::ShowDialog(DialogName dialogName, std::vector<std::any> dialogArgs) {
    return ShowDialog(std::string(ToString(dialogName)), std::move(dialogArgs));
}

DialogBase* DialogMgr::ShowDialog(const std::string& dialogName, std::vector<std::any> dialogArgs) {
    DropDead();
    // A dialog still closing is removed first (or kept, with `cache`), then opened afresh.
    if (IsClosing(dialogName) && Find(dialogName)->gameObject().activeSelf()) DestroyDialog(dialogName);
    // Finds either a dialog still open or a kept one lying inactive; both reuse their object and
    // skip the factory.
    if (DialogBase* open = Find(dialogName)) {
        ReShow(*open, std::move(dialogArgs));
        return open;
    }
    return Open(dialogName, std::move(dialogArgs));
}

DialogBase* DialogMgr::Open(const std::string& name, std::vector<std::any> args) {
    const auto factory = factories_.find(name);
    if (factory == factories_.end()) {
        platform::Log::Error("DialogMgr: no dialog class is named \"" + name + "\"; nothing opens");
        return nullptr;
    }
    // The object carries the dialog's name because DialogBase passes its object's name back to
    // close, destroy and query itself.
    SceneObject* object = SceneObject::Create(name);
    DialogBase* dialog = factory->second(*object);
    dialog->OnInit(std::move(args));
    // Checked before the dialog enters any list, so destroying the object is all the cleanup
    // needed.
    if (!dialog->skin()) {
        platform::Log::Error("DialogMgr: " + name + " has no template; it does not open");
        platform::Destroy(object);
        return nullptr;
    }
    dialog->CreateMask();
    dialogs_.emplace_back(name, dialog);
    current_ = dialog;
    // Must be in both lists before PlayShowAnimation: listed only in dialogs_, the dialog would
    // count as closing and a finished opening would never call OnShowed.
    dialogsDethList.emplace_back(dialog);
    // Drawn above its mask.
    dialog->skin()->SetAsLastSibling();
    LayerMgr::GetInstance().SetLayer(*object, dialog->layerType());
    dialog->OnShowing();
    object->transform().SetLocalPosition({});
    object->transform().SetLocalScale(1);
    object->transform().SetLocalEulerAngles({});
    dialog->PlayShowAnimation(true);
    return dialog;
}

void DialogMgr::ReShow(DialogBase& dialog, std::vector<std::any> args) {
    const std::string name = dialog.gameObject().name();
    DebugUtils::LogError({std::string("面板已打开"), name});
    const Ref<DialogBase> ref(&dialog);
    // Removing and appending moves the dialog to the end, where EscapeEvent looks first.
    std::erase_if(dialogs_, [&dialog](const Entry& e) { return e.second.Get() == &dialog; });
    dialogs_.emplace_back(name, ref);
    current_ = ref;
    // A kept dialog shown again is open again.
    if (IsClosing(name)) dialogsDethList.push_back(ref);
    // Hidden while it takes its new arguments; the end of the opening makes it active again.
    dialog.gameObject().SetActive(false);
    dialog.OnInit(std::move(args));
    dialog.OnShowing();
    LayerMgr::GetInstance().SetLayer(dialog.gameObject(), LayerType::Dialog);
    dialog.PlayShowAnimation(true);
}

void DialogMgr::HideDialog(const std::string& type) {
    DropDead();
    DialogBase* dialog = Find(type);
    if (!dialog) {
        DebugUtils::Log("Tip", "关闭的 " + type + " 面板不存在!", platform::Color{1, 0, 0, 1});
        return;
    }
    // A second close while closing would lower the sorting counter twice.
    if (IsClosing(type)) return;
    LayerMgr& layers = LayerMgr::GetInstance();
    // The closing dialog is still listed here, so a size below 2 means it is the last one and the
    // counter restarts at 0. With three listed and a counter of 30, it drops to 20.
    layers.lastSortingOrder = dialogs_.size() < 2 ? 0 : layers.lastSortingOrder - kCloseStep;
    current_ = dialog;
    // Leaving this list is what marks the dialog as closing. It must happen before the animation,
    // or an immediate end would find the dialog still open and not remove it.
    std::erase_if(dialogsDethList, [dialog](const Ref<DialogBase>& d) { return d.Get() == dialog; });
    dialog->PlayShowAnimation(false);
}

void DialogMgr::DestroyDialog(const std::string& type) {
    DialogBase* dialog = Find(type);
    if (!dialog) return;
    const Ref<DialogBase> ref(dialog);
    // The hook may destroy the dialog, so only the Ref is used after it.
    dialog->OnHideDone();
    if (!ref) return;
    // A kept dialog stays in dialogs_, where the next ShowDialog finds it and shows it again.
    if (ref->cache()) {
        ref->gameObject().SetActive(false);
        return;
    }
    Forget(*ref);
    platform::Destroy(&ref->gameObject());
}

// Offers the back key to the latest dialog that is not closing. Returns true whenever a dialog is
// listed, even if each one is closing and none was asked.
bool DialogMgr::EscapeEvent() {
    DropDead();
    if (dialogs_.empty()) return false;
    for (auto it = dialogs_.rbegin(); it != dialogs_.rend(); ++it) {
        if (IsClosing(it->first)) continue;
        // The dialog may close (and leave the list) in its handler.
        const Ref<DialogBase> target = it->second;
        target->EscapeEvent();
        // The handler may have changed dialogs_ and made the iterator invalid, so the loop must
        // end here.
        break;
    }
    return true;
}
