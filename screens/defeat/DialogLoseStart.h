#pragma once

#include <any>
#include <vector>

#include "framework/ui/DialogBase.h"
#include "platform/scene/Ref.h"

class LocalizationText;

// The start-props offer at the entry of a level failed before or being restarted: a rewarded video
// gives one random unlocked booster, which flies to its button in the level. No arguments.
class DialogLoseStart : public DialogBase {
  public:
    void AddEvent() {}
    static constexpr float kMaskAlpha = 0.8f;

    DialogLoseStart();

    void OnInit(std::vector<std::any> args) override;
    void OnClick(platform::Transform& target) override;
    void Close() override;

    int Type = 0;  // prop index of the last booster given

    platform::Ref<platform::SceneObject> Btn_Watch;
    platform::Ref<LocalizationText> Text_Watch;

  private:
    // The reward may arrive after the dialog is gone: the booster flies all the same.
    static void OnReward(const platform::Ref<DialogLoseStart>& dialog);
};
