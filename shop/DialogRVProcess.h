#pragma once

#include <any>
#include <string>
#include <vector>

#include "framework/text/LocalizationText.h"
#include "framework/ui/DialogBase.h"
#include "platform/scene/Ref.h"

namespace platform {
class Slider;
class Text;
}  // namespace platform

// The rewarded-video progress toast at the top: how many of the ten videos toward the crazy group
// are watched. No buttons: ShopManager or the chest reward dialog hides it. Arguments, exactly four:
// [true (not read), the progress text, ready (bool), the progress (int)].
class DialogRVProcess : public DialogBase {
  public:
    static constexpr int kTextNotReady = 1271;
    static constexpr int kTextReady = 1272;
    static constexpr int kSliderMax = 10;

    DialogRVProcess();

    void OnInitSkinFront() override { SetMainSkinPath("Dialog/DialogRVProcess"); }
    void OnInit(std::vector<std::any> args) override;

    void InitData();
    void OnShowRVTopTip(bool ready, const std::string& progress);

    platform::Ref<LocalizationText> Text_Title;
    platform::Ref<platform::Text> Text_Progress;
    platform::Ref<platform::SceneObject> Img_topTip;
    platform::Ref<platform::Slider> RewardProgress;
};
