#pragma once

#include <any>
#include <functional>
#include <vector>

#include "framework/ui/DialogBase.h"
#include "meta/TaskManager.h"
#include "platform/routine/Timers.h"
#include "platform/scene/Ref.h"

namespace platform {
class Animator;
class Image;
class Text;
}  // namespace platform

// The chest of a finished wave: pays every reward as it opens, shows the gold and the item slot grow,
// flies them to the totals and closes itself about 3 s after opening; every strip then redraws.
// Arguments: [0] std::vector<TaskRewardItem>, [1] optional std::function<void()> run before closing.
class DialogTaskReward : public DialogBase {
  public:
    static constexpr double kGrowDelaySeconds = 0.5;
    static constexpr float kGrowSeconds = 0.5f;
    static constexpr double kFlyDelaySeconds = 1.0;  // after the slots start growing
    static constexpr float kFlySeconds = 0.5f;
    static constexpr double kCloseAfterFlySeconds = 1.5;

    DialogTaskReward();

    void OnInitSkinFront() override { SetMainSkinPath("Dialog/DialogTaskReward"); }
    void OnInit(std::vector<std::any> args) override;
    void OnClick(platform::Transform& target) override;
    void FlyRew(int gold, int prop);

    std::vector<TaskRewardItem> rews;
    std::function<void()> _action;

    platform::Ref<platform::Image> Img_gold, Img_prop;
    platform::Ref<platform::Text> txt_gold, txt_prop, Text_Gold_Total, Text_Prop_Total;
    platform::Ref<platform::SceneObject> trs_gold, trs_prop, fly_gold, fly_prop, Img_Gold_Top, Img_Prop_Top,
        img_Add;
    platform::Ref<platform::Animator> ani_Empty;
    bool isOpen = false;

  private:
    // Pays the rewards; the amounts of the last gold entry and the last other entry.
    std::pair<int, int> PayAll();
    void Fly(const platform::Ref<platform::SceneObject>& slot,
             const platform::Ref<platform::SceneObject>& icon,
             const platform::Ref<platform::SceneObject>& from, const platform::Ref<platform::SceneObject>& to,
             const platform::Ref<platform::Text>& total, int amount);

    std::vector<platform::TimerHandle> timers_;
};
