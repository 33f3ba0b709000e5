#pragma once

#include "screens/guide/GuideDialog.h"

// The first aiming tutorial: the aim line sweeps until the player closes the dialog; closed by its
// buttons on level 1 of an ordinary level, it has the panel's idle hand come up soon.
class DialogNewGuide : public GuideDialog {
  public:
    void AddEvent() {}
    void MoveShoot() {}
    static constexpr float kMaskAlpha = 0.3f;
    static constexpr int kHandLevel = 1;
    static constexpr int kHandIdleSeconds = 4;

    void OnInit(std::vector<std::any> args) override;
    void OnClick(platform::Transform& target) override;
    void Close() override;
};
