#pragma once

#include <any>
#include <vector>

#include "framework/ui/DialogBase.h"
#include "meta/TaskManager.h"
#include "platform/scene/Ref.h"

class LocalizationText;

// The daily-task dialog: the task strip, and a start button that claims a waiting chest or starts the
// next level (from the win dialog at once, from the home through "PLAY_GAME_EVENT" 600 ms later).
// Arguments: [0] the TaskOpenType of the strip that opened it (none: Task).
class DialogTask : public DialogBase {
  public:
    static constexpr double kPlayDelaySeconds = 0.6;

    DialogTask();

    void OnInitSkinFront() override { SetMainSkinPath("Dialog/DialogTask"); }
    void OnClick(platform::Transform& target) override;
    void OnShowed() override;
    void OnInit(std::vector<std::any> args) override;
    void Close() override;

    platform::Ref<platform::SceneObject> trs_Task_Content, Btn_Start, trs_Task_Rew, trs_ani_temp, trs_ani;
    platform::Ref<LocalizationText> Text_Start;
    TaskOpenType _openType = TaskOpenType::Task;
    bool isClickStart = false;

  private:
    int ShowType() const;
    void StartClicked();
};
