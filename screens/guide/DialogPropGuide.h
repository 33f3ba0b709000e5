#pragma once

#include <functional>
#include <optional>

#include "data/tables/GuideConfig.h"
#include "screens/guide/GuideDialog.h"

class LocalizationText;

// The booster tutorials: a hand points at the booster's button through a hole in the mask; a press
// puts the booster on the shooter once the shooter is idle (the fire tutorial only explains, in two
// steps). Every close reports the finish, resumes the level and gives the board back.
class DialogPropGuide : public GuideDialog {
  public:
    void AddEvent() {}
    void MoveShoot() {}
    // The fire tutorial's second step is the step argument 1.
    static constexpr int kSecondStep = 1;
    static constexpr float kSelectedMaskAlpha = 0.5f;
    static constexpr float kButtonGrowSeconds = 0.3f;

    DialogPropGuide();
    // [world position of the booster's button, step, close action], each optional.
    void OnInit(std::vector<std::any> args) override;
    void OnClick(platform::Transform& target) override;
    void Close() override;

    // The booster a tutorial type puts on the shooter; 0 for the fire tutorial and unknown types.
    static int PropIdOf(int guideType);

    std::optional<GuideConfig> Config;
    platform::Ref<platform::SceneObject> trs_Hand, Btn_Ok, Btn_Guide;
    platform::Ref<GuideMask> Guide_Mask;
    platform::Ref<LocalizationText> Text_Des;

  private:
    bool IsFireGuide() const;
    void SelectStep();
    void ShowUseText();

    std::function<void()> closeAction_;
    bool selected_ = false;
};
