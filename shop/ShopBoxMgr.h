#pragma once

#include <cstdint>

#include "framework/core/IMsgReceiver.h"
#include "framework/core/IMsgSender.h"
#include "framework/core/VoidDelegate.h"
#include "meta/PanelMapBase.h"
#include "platform/scene/Ref.h"
#include "screens/AdServices.h"

class LocalizationText;
struct ShopBoxDataItem;
struct ShopBoxGroup;
namespace platform {
class Image;
class SceneObject;
class Slider;
class Text;
}  // namespace platform

// The shop's chest section: the crazy group claimable after ten videos, the daily lucky box with its
// countdown, the 500- and 1500-gold chests and the random rewarded-video reward.
class ShopBoxMgr : public PanelMapBase, public IMsgReceiver, public IMsgSender {
  public:
    static constexpr int kTextClaimNow = 1278;
    static constexpr int kTextWatchVideo = 1264;
    static constexpr int kTextFree = 1282;

    platform::Ref<LocalizationText> mText_Progress;
    platform::Ref<platform::Slider> mSlider_crazy;
    platform::Ref<platform::SceneObject> mRewardProgress;
    platform::Ref<platform::SceneObject> mRewardBg;
    platform::Ref<platform::Text> mText_Usd1;
    platform::Ref<LocalizationText> Text_FreeState;
    platform::Ref<platform::SceneObject> Image_RedPoint;
    platform::Ref<platform::SceneObject> Image_Confirm;
    platform::Ref<platform::Text> mText_Usd2;
    platform::Ref<platform::Text> mText_Usd3;
    platform::Ref<platform::Image> Img_reward;

    // The shop manager's chests, fetched again at every refresh since a claim draws new ones.
    ShopBoxGroup* crazyBoxGroupData = nullptr;
    ShopBoxDataItem* luckyData1 = nullptr;
    ShopBoxDataItem* luckyData2 = nullptr;
    ShopBoxDataItem* luckyData3 = nullptr;

    void RefreshData();
    void RefreshUI();
    void OnRefreshUI(const VoidDelegate::Params& args = {});
    void RefreshAll();
    // An earned video reward: paid by the shop manager, then the section redrawn.
    void OnReceiveReward(const Reward& reward);
    void RefreshLuckyBox1Time();
    void RefreshRedPoint();
    void RefreshRVUI(const VoidDelegate::Params& args = {});
    // The section's own handler: no fast-click guard and no "home_click".
    void OnClick(platform::Transform& target) override;

  protected:
    void OnStart() override;
    void OnDestroy() override;
    void Update() override;

  private:
    void FindViews();
    // The reward handling of this section's videos, redrawing only while the section lives.
    AdServices::RewardCallback RewardHandler();

    int64_t shownSecond_ = -1;  // the countdown second on show
};
