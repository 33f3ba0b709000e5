#pragma once

#include "framework/ui/DialogBase.h"

// The shop, opened by name without arguments. For now a page with its title and a close button.
class DialogShop : public DialogBase {
  public:
    void OnInitSkinFront() override { SetMainSkinPath("Dialog/DialogShop"); }
    void OnClick(platform::Transform& target) override;
};
