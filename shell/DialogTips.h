#pragma once

#include <any>
#include <vector>

#include "framework/ui/DialogBase.h"
#include "platform/routine/Timers.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

// A notice that fades one interface text in and out and closes itself 1.5 s after it came. Opened
// without arguments; the text key (int) comes with the bus message "MAP_SIMPLE_TIPS".
class DialogTips : public DialogBase {
  public:
    DialogTips();
    // Opens the dialog and sends it the text of `key`.
    static void Show(int key);

    void OnInitSkinFront() override { SetMainSkinPath("Dialog/DialogTips"); }
    void OnInit(std::vector<std::any> args) override;
    void OnResetArgs(std::vector<std::any> args) override;
    void OnClick(platform::Transform& target) override;
    void OnDestroy() override;

  private:
    void Listen();
    void OnTips(int key);
    void SetAlpha(float alpha);

    platform::Ref<platform::SceneObject> trs_gold_tips;
    float alpha_ = 0;
    platform::TimerHandle hold_;
    platform::TimerHandle close_;
};
