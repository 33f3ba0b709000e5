#pragma once

#include <any>
#include <vector>

#include "framework/ui/DialogBase.h"
#include "platform/scene/Ref.h"

class LocalizationText;

// The last chance, opened when the continue offer after a defeat is refused: restart the level or
// give up (the close button, the mask or the back key), which ends the attempt with the lose
// dialog. No arguments.
class DialogRetain : public DialogBase {
  public:
    void AddEvent() {}
    DialogRetain();

    void OnInit(std::vector<std::any> args) override;
    void OnClick(platform::Transform& target) override;
    void Close() override;

    bool isRestart = false;

    platform::Ref<LocalizationText> Text_Title, Text_des;
};
