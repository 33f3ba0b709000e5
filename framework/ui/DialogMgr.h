#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/Singleton.h"
#include "framework/ui/DialogBase.h"
#include "framework/ui/DialogName.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

// Opens dialogs by name over everything already open, each with its mask, on its layer and with its
// open animation; closes them with the animation played backwards, and answers the back key.
class DialogMgr : public Singleton<DialogMgr> {
  public:
    // Adds the dialog class of a name to its scene object.
    using Factory = std::function<DialogBase*(platform::SceneObject&)>;
    using Entry = std::pair<std::string, platform::Ref<DialogBase>>;

    // The class that opens under `name`; names without one cannot be opened.
    void RegisterDialog(std::string name, Factory make);
    template <class T>
    void RegisterDialog(DialogName name) {
        RegisterDialog(std::string(ToString(name)),
                       [](platform::SceneObject& object) -> DialogBase* { return object.AddComponent<T>(); });
    }

    // Opens the dialog (its OnInit runs with `dialogArgs` before this returns), or shows an open one
    // again on top with the new arguments. Null when nothing opened (no class or no template: logged).
    DialogBase* ShowDialog(DialogName dialogName, std::vector<std::any> dialogArgs);
    DialogBase* ShowDialog(const std::string& dialogName, std::vector<std::any> dialogArgs);
    // Begins closing an open dialog; it stays registered until its close animation has ended.
    void HideDialog(DialogName dialogName) { HideDialog(std::string(ToString(dialogName))); }
    void HideDialog(const std::string& type);
    bool isShowDialog(DialogName dialogName) const { return isShowDialog(std::string(ToString(dialogName))); }
    bool isShowDialog(const std::string& dialogName) const { return Find(dialogName) != nullptr; }
    // The back key: the latest dialog that is not closing gets it. False when no dialog is registered.
    bool EscapeEvent();
    // Ends a dialog at once: OnHideDone, then removed (or, with `cache`, kept inactive).
    void DestroyDialog(const std::string& type);
    // Registered but closing (or kept inactive after closing).
    bool IsClosing(const std::string& name) const;

    // The dialog most recently opened, re-shown or being closed.
    DialogBase* current() const { return current_.Get(); }
    // The registered dialogs, the one that came on top last at the end.
    const std::vector<Entry>& dialogs() const { return dialogs_; }

  private:
    DialogBase* Find(const std::string& name) const;
    DialogBase* Open(const std::string& name, std::vector<std::any> args);
    void ReShow(DialogBase& dialog, std::vector<std::any> args);
    void Forget(const DialogBase& dialog);
    void DropDead();

    std::map<std::string, Factory, std::less<>> factories_;
    std::vector<Entry> dialogs_;
    std::vector<platform::Ref<DialogBase>> dialogsDethList;
    platform::Ref<DialogBase> current_;
};
