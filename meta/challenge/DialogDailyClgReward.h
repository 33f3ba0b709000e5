#pragma once

#include <any>
#include <memory>
#include <vector>

#include "data/tables/RewardEntry.h"
#include "framework/ui/DialogBase.h"
#include "framework/ui/DynamicLoad.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Ref.h"

class LocalizationText;

namespace platform {
class Image;
class Text;
}  // namespace platform

// One row of the stage reward: the item's icon and its amount.
class DailyClgRewardItem : public platform::Component {
  public:
    DailyClgRewardItem();
    void SetData(platform::SpritePtr sprite, const std::string& text);

    platform::Ref<platform::Image> img_Icon;
    platform::Ref<platform::Text> txt_Num;

  private:
    DynamicLoad dynamicLoad;
};

// The reward of a cleared challenge stage: one row per item, claimed once as it is or doubled by a
// rewarded video. Arguments: [list of ChallengeRewardData]; with any other count no rows are built.
class DialogDailyClgReward : public DialogBase {
  public:
    static constexpr int kClaimText = 1167;

    DialogDailyClgReward();
    void OnInitSkinFront() override { SetMainSkinPath("Dialog/DialogDailyClgReward"); }
    void OnInit(std::vector<std::any> args) override;
    void OnClick(platform::Transform& target) override;

    void InitReward();

    platform::Ref<platform::SceneObject> GridLayout;
    platform::Ref<platform::SceneObject> Item;
    platform::Ref<LocalizationText> Text_RvNum;
    std::vector<ChallengeRewardData> rewardDataLst;
    std::vector<platform::Ref<platform::SceneObject>> objRewardLst;

  private:
    // Pays the drawn reward (doubled or not) and clears the waiting flag, once per opening, whether
    // it comes from the button or from a video that ends after the dialog is gone.
    static void Claim(const std::shared_ptr<bool>& claimed, bool isDouble);

    std::shared_ptr<bool> claimed_ = std::make_shared<bool>(false);
};
