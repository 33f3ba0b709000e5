#pragma once

#include <any>
#include <optional>
#include <vector>

#include "data/tables/PropsConfig.h"
#include "framework/ui/DialogBase.h"
#include "platform/scene/Ref.h"

class LocalizationText;

namespace platform {
class Image;
class Text;
}  // namespace platform

// The purchase of one prop for gold during a level, opened by the prop bar with [prop id] while the
// level is paused; closing it resumes the level. Bought, the prop is saved, loaded onto the launcher
// and paid for. An id that is not one of the six props a level loads, or has no prop row, is refused:
// logged, closed, nothing charged or saved.
class DialogGameBuyProp : public DialogBase {
  public:
    void AddEvent() {}
    DialogGameBuyProp();

    void OnInit(std::vector<std::any> args) override;
    void OnShowed() override;
    void OnClick(platform::Transform& target) override;
    void Close() override;
    // Too little gold: the shop (or a toast), the dialog stays. Enough: bought.
    void Buy();

    int id = 0;
    std::optional<PropsConfig> config;  // the prop's row, when it is one of the six

    platform::Ref<LocalizationText> Text_Title, Text_Des;
    platform::Ref<platform::Text> Text_Coin;
    platform::Ref<platform::Image> Img_Rew;

  private:
    void InitData();
};
