#pragma once

#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "framework/text/LocalizationText.h"
#include "framework/ui/DialogBase.h"
#include "platform/routine/Timers.h"
#include "platform/scene/Ref.h"
#include "shop/ShopManager.h"

namespace platform {
class Animator;
class Image;
class Text;
}  // namespace platform

// What a chest gave, shown with the chest opening; or the three chests of the crazy group one after
// the other. Its close action (ShopManager's re-draw or grant) runs once, whatever closes it.
// Arguments, exactly five: [mode (0 the group, 1 one chest), a shared_ptr<ShopBoxGroup> (mode 0) or
// shared_ptr<ShopBoxDataItem> (mode 1), the progress text, the progress, the close action
// (std::function<void()>, may be empty)].
class DialogShopReward : public DialogBase {
  public:
    static constexpr int kTitleTextBase = 1260;  // + the chest kind 1..3
    static constexpr int kClosedState = 1;
    static constexpr int kOpeningState = 2;
    static constexpr double kOpenDelay = 0.5;
    static constexpr float kTitleSeconds = 0.3f;
    static constexpr float kRewardSeconds = 0.5f;
    static constexpr float kRewardDelay = 0.2f;
    static constexpr double kGroupChestSeconds = 1.5;
    static constexpr double kContinueDelay = 1;

    DialogShopReward();

    void OnInitSkinFront() override { SetMainSkinPath("Dialog/DialogShopReward"); }
    void OnInit(std::vector<std::any> args) override;
    void OnClick(platform::Transform& target) override;
    void Close() override;

    void InitData();
    // The opening effect of chest kind 1..3; null otherwise.
    platform::SceneObject* GetBox(int kind) const;
    void HideAllBox();
    void AddEvent() {}
    // Both start the group's sequence; only the opening calls the second.
    void PlayMultiBoxAniamtion() { ShowGroupChest(0); }
    void SycMultiBoxAniamtion() { ShowGroupChest(0); }
    void SetTitleText(int kind);
    // The chest opens half a second after showing closed; the title and reward then scale in.
    void PlayBoxAnimation(std::function<void()> callback);

    platform::Ref<platform::Image> Img_reward;
    platform::Ref<platform::Text> txt_reward, txt_rewardName;
    platform::Ref<LocalizationText> Text_Title;
    platform::Ref<platform::SceneObject> title, trs_reward, Btn_Conitnue;
    platform::Ref<platform::SceneObject> EFF_Shop_BaoXiang_01, EFF_Shop_BaoXiang_02, EFF_Shop_BaoXiang_03;
    platform::Ref<platform::Animator> DialogGroup;

    platform::Ref<platform::Animator> mBoxAnimator;
    std::shared_ptr<ShopBoxDataItem> shopBox;
    std::shared_ptr<ShopBoxGroup> shopBoxGroup;
    std::function<void()> showEnd;

  private:
    // Fills the reward views from the chest's item row; false when it has none.
    bool ShowReward(const ShopBoxDataItem& box, bool negativeAsZero);
    // Shows the kind's effect closed and makes its animator the one the opening drives.
    platform::SceneObject* ShowBox(ShopBoxKind kind);
    void ShowGroupChest(size_t index);
};
