#pragma once

#include <optional>

#include "data/tables/GuideConfig.h"
#include "screens/guide/GuideDialog.h"

class LocalizationText;

// A card that introduces a special bubble with an animation from the tutorial animation list,
// drawn above the dialog; a row without a known animation shows only its text.
class DialogAnimationGuide : public GuideDialog {
  public:
    void InitData() {}
    static constexpr float kMaskAlpha = 0.3f;

    DialogAnimationGuide();
    void OnInit(std::vector<std::any> args) override;
    void OnCustomShow(bool isOpen) override;
    void OnClick(platform::Transform& target) override;
    void Close() override;

    std::optional<GuideConfig> Config;
    platform::Ref<LocalizationText> Text_Des;
    platform::Ref<platform::SceneObject> DialogGroup;
    // The copy of the animation under DialogGroup, while it shows.
    platform::Ref<platform::SceneObject> animation;

  private:
    void SetUp();
};
