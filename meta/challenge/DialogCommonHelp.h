#pragma once

#include <any>
#include <vector>

#include "framework/ui/DialogBase.h"

// The challenge's rules page; its content is the template's. No arguments.
class DialogCommonHelp : public DialogBase {
  public:
    void OnInitSkinFront() override { SetMainSkinPath("Dialog/DialogCommonHelp"); }
    void OnInit(std::vector<std::any> args) override;
    void OnClick(platform::Transform& target) override;
};
