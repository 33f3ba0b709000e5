#pragma once

#include <any>
#include <vector>

#include "framework/ui/DialogBase.h"
#include "platform/scene/Ref.h"

namespace platform {
class SceneObject;
}

// Cross-promotion: two banners, each opening another game's link; a chest badge marks a banner whose
// reward is still to earn. Opening it clears the promotion's red dot. Argument: [from] 1 the home (the
// default), 2 the settings dialog.
class DialogMoreGame : public DialogBase {
  public:
    DialogMoreGame();
    void OnInitSkinFront() override { SetMainSkinPath("Dialog/DialogMoreGame"); }
    void OnInit(std::vector<std::any> args) override;
    void OnClick(platform::Transform& target) override;
    void OnDestroy() override;

    platform::Ref<platform::SceneObject> Img_Box_Game1, Img_Box_Game2;

  private:
    void ShowBadges();
};
