#pragma once

#include <any>
#include <vector>

#include "framework/ui/DialogBase.h"
#include "platform/scene/Ref.h"

class LocalizationText;

// How many levels a level skin still waits for. Arguments: [levels still missing]. "Btn_Ok" leads to
// the level list and starts the current level.
class DialogSkinLevelTip : public DialogBase {
  public:
    static constexpr int kTextLevelsLeft = 1269;

    DialogSkinLevelTip();
    void OnInitSkinFront() override { SetMainSkinPath("Dialog/DialogSkinLevelTip"); }
    void OnInit(std::vector<std::any> args) override;
    void OnClick(platform::Transform& target) override;

    platform::Ref<LocalizationText> Text_Info;
};
