#pragma once

#include <optional>

#include "data/tables/GuideConfig.h"
#include "screens/guide/GuideDialog.h"

class LocalizationText;

namespace platform {
class Image;
class Text;
}  // namespace platform

// A card that introduces a special bubble: its icon, name and what it does.
class DialogBubbleGuide : public GuideDialog {
  public:
    void AddEvent() {}
    void MoveShoot() {}
    static constexpr float kMaskAlpha = 0.3f;

    DialogBubbleGuide();
    void OnInit(std::vector<std::any> args) override;
    void OnClick(platform::Transform& target) override;
    void Close() override;

    std::optional<GuideConfig> Config;
    platform::Ref<platform::Text> Text_Title;
    platform::Ref<LocalizationText> Text_Bubble_Title, Text_Des;
    platform::Ref<platform::Image> Img_Rew;
};
