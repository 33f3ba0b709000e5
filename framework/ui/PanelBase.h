#pragma once

#include <any>
#include <vector>

#include "framework/core/IMsgReceiver.h"
#include "framework/core/IMsgSender.h"
#include "framework/ui/ViewBase.h"

// A full-screen view switched to by name through PanelMgr; one is shown at a time, on the Panel
// layer. A subclass's OnInit calls the base first, then sets up its content from panelArgs().
class PanelBase : public ViewBase, public IMsgSender, public IMsgReceiver {
  public:
    // Keep the panel (inactive, registered) when another replaces it.
    bool cache = false;

    const std::vector<std::any>& panelArgs() const { return _panelArgs; }

    // Stores the arguments only (a kept panel shown again).
    virtual void OnResetArgs(std::vector<std::any> args) { _panelArgs = std::move(args); }
    // Stores the arguments and runs the one-time Init.
    virtual void OnInit(std::vector<std::any> args) {
        _panelArgs = std::move(args);
        Init();
    }

    void OnInitSkinFront() override { SetMainSkinPath("Panel/" + gameObject().name()); }
    void OnHideFront() override { gameObject().SetActive(false); }

  private:
    std::vector<std::any> _panelArgs;
};
