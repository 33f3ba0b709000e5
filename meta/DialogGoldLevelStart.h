#pragma once

#include <any>
#include <vector>

#include "framework/ui/DialogBase.h"

// The home's offer of today's gold level. Argument: [openType] 0 when the home opened it by itself
// (the default), 1 when the player pressed the gold-level button. Starting needs a second day of play
// and no home gold level completed today; otherwise the start button only closes.
class DialogGoldLevelStart : public DialogBase {
  public:
    void OnInitSkinFront() override { SetMainSkinPath("Dialog/DialogGoldLevelStart"); }
    void OnInit(std::vector<std::any> args) override;
    void OnClick(platform::Transform& target) override;

    int openType = 0;

  private:
    void StartGoldLevel();
};
