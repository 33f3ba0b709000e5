#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/DialogBase.h"
#include "platform/scene/Ref.h"

namespace platform {
class Text;
}

// The celebration of an unlocked skin: its name and a copy of its preview, made once the dialog has
// shown, drawn above the dialog and deaf to touches. Arguments: [skin name, preview object (a scene
// object or a template)]. A tap on the mask closes it.
class DialogUnlockSkin : public DialogBase {
  public:
    DialogUnlockSkin();
    void OnInitSkinFront() override { SetMainSkinPath("Dialog/DialogUnlockSkin"); }
    void OnInit(std::vector<std::any> args) override;
    void OnShowed() override;
    void OnClick(platform::Transform& target) override;

    platform::Ref<platform::Text> Text_SkinName;
    platform::Ref<platform::SceneObject> Light;
    platform::Ref<platform::SceneObject> mEffectObj;

  private:
    // The preview to copy: a live object is copied as it is then, a template as authored.
    platform::Ref<platform::SceneObject> previewObject_;
    std::shared_ptr<const platform::SceneObject> previewTemplate_;
};
