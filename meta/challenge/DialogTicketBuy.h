#pragma once

#include <any>
#include <vector>

#include "framework/ui/DialogBase.h"
#include "platform/scene/Ref.h"

class LocalizationText;

namespace platform {
class Image;
class Text;
}  // namespace platform

// Buys challenge tickets with gold: a count from 1 to 999, raised only while one more is affordable.
// No arguments.
class DialogTicketBuy : public DialogBase {
  public:
    static constexpr int kMinNum = 1, kMaxNum = 999;
    static constexpr int kPriceText = 1298;
    static constexpr int kNoGoldText = 1255;

    DialogTicketBuy();
    void OnInitSkinFront() override { SetMainSkinPath("Dialog/DialogTicketBuy"); }
    void OnInit(std::vector<std::any> args) override;
    void OnClick(platform::Transform& target) override;

    void RefreshUI();
    // One more ticket than the chosen count is affordable.
    bool isCanBuy() const;

    platform::Ref<platform::Text> Text_Num;
    platform::Ref<LocalizationText> Text_Des;
    platform::Ref<platform::Image> Btn_Add, Btn_Sub;
    int mNum = kMinNum;
};
