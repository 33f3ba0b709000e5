#pragma once

#include "screens/guide/GuideDialog.h"

// Teaches swapping the shooter's two bubbles: a hand over the shooter in a hole of the mask. It
// refuses to close until the hand is in place.
class DialogChangeGuide : public GuideDialog {
  public:
    void AddEvent() {}
    void MoveShoot() {}
    DialogChangeGuide();
    // [world position of the shooter]
    void OnInit(std::vector<std::any> args) override;
    void OnClick(platform::Transform& target) override;
    void Close() override;

    platform::Ref<platform::SceneObject> Btn_Hand;
    platform::Ref<GuideMask> Guide_Mask;
};
