#pragma once

#include "framework/ui/DialogBase.h"
#include "framework/ui/PanelBase.h"
#include "platform/scene/Component.h"

// The dialog machinery shown over the demo view: a panel whose button opens a dialog with its mask
// and show animation; the back key (Escape) or its button closes the dialog. A show style given as
// the first argument replaces the animation.
class DialogDemo : public DialogBase {
  public:
    void OnInit(std::vector<std::any> args) override;
    void OnClick(platform::Transform& target) override;
};

class PanelDemo : public PanelBase {
  public:
    void OnClick(platform::Transform& target) override;
};

// Hands the back key to the open dialogs.
class DemoBackKey : public platform::Component {
  public:
    // Registers the demo's dialog and panel, switches to the panel and opens the dialog.
    static void Open();

  protected:
    void Update() override;
};
