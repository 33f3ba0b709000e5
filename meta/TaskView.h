#pragma once

#include <string>

#include "framework/core/IMsgReceiver.h"
#include "framework/core/IMsgSender.h"
#include "framework/core/VoidDelegate.h"
#include "framework/ui/ViewBase.h"
#include "meta/TaskManager.h"
#include "platform/routine/Timers.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

class LocalizationText;

namespace platform {
class Animator;
class Button;
class Image;
class Text;
}  // namespace platform

// The daily-task strip, added at run time to the home, the win dialog and the task dialog: the current
// task with its icon, progress and reward, the wave's five markers, the chest and the time left today.
// The win dialog's strip settles a won level's progress and pays a finished task. Main thread only.
class TaskView : public ViewBase, public IMsgSender, public IMsgReceiver {
  public:
    // The strip's template in each mode.
    static std::string TemplatePath(TaskOpenType type);
    static constexpr double kRedrawAfterPaySeconds = 2.0;

    TaskView();

    // Builds the strip for `type` under this object (once) and draws it.
    void InitView(TaskOpenType type);
    void UPdateUI(const VoidDelegate::Params& args = {});
    void UpdateCurrentTaskUI();
    void UpdateTime(const std::string& countdown);
    void ReceiveRew();
    void PlayShowAni(const VoidDelegate::Params& /*args*/) {}

    TaskOpenType openType = TaskOpenType::Task;

    platform::Ref<platform::SceneObject> trs_Complete, trs_NotUnlocked, trs_task_Content, trs_bom,
        trs_task_Index, trs_Task_Time, img_Task_lb_close, img_Task_lb_open, Btn_OpenDialog, Btn_OpenRew;
    platform::Ref<platform::Image> Task_Abbreviation, img_unlocked_pro, img_Task_Icon, img_task_pro,
        img_TaskRew_Icon;
    platform::Ref<platform::Text> txt_Task_Time, txt_Task_Time_Complete, txt_task_pro, txt_TaskRew_Num;
    platform::Ref<LocalizationText> txt_unlocked_pro, txt_Task_Res;
    platform::Ref<platform::Animator> ani_Empty, trs_Task_Group;

  protected:
    // Binds under the strip's own template, not the host's objects of the same names.
    void OnDynamicLoad() override;
    void OnDestroy() override;

  private:
    void ShowMarkers(int current, int finishedBelow);
    void ShowPro(int pro, int target);
    void SwitchClosedChest(bool on);
    void ReplaceClick(const platform::Ref<platform::SceneObject>& button, std::function<void()> action);
    // The win dialog's settlement after the bar is drawn; the gold paid, or 0.
    void Settle(const std::shared_ptr<int>& paidGold);

    bool listening_ = false;
    platform::Tween proTween_;
    platform::TimerHandle redraw_;
};
