#pragma once

#include "framework/ui/DialogBase.h"
#include "platform/scene/Ref.h"

// The race's rules in three pictures with arrows between them, growing in one after another.
class DialogRaceHelp : public DialogBase {
  public:
    static constexpr float kGrowSeconds = 0.3f;

    DialogRaceHelp();
    void OnInit(std::vector<std::any> args) override;
    void OnClick(platform::Transform& target) override;

    platform::Ref<platform::SceneObject> Help1, Arrow1, Help2, Arrow2, Help3, Text_Click;
};
