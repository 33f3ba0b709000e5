#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/core/Singleton.h"
#include "framework/ui/PanelBase.h"
#include "framework/ui/PanelName.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

// Switches the one shown panel by name and keeps the history of switches. Dialogs are not touched.
class PanelMgr : public Singleton<PanelMgr> {
  public:
    using OnSwitchingPanel = std::function<void(const std::string& panelType)>;
    // Adds the panel class of a name to its scene object.
    using Factory = std::function<PanelBase*(platform::SceneObject&)>;

    struct SwitchRecorder {
        std::string panelType;
        std::vector<std::any> panelArgs;
    };

    // Raised after every completed switch.
    OnSwitchingPanel OnSwitchingPanelHandler;
    // The name whose switch clears the history.
    std::string mainPanelType;

    // The class that opens under `name`; a switch to a name without one is logged and changes nothing.
    void RegisterPanel(std::string name, Factory make);
    template <class T>
    void RegisterPanel(PanelName name) {
        RegisterPanel(std::string(ToString(name)),
                      [](platform::SceneObject& object) -> PanelBase* { return object.AddComponent<T>(); });
    }

    // Hides (and destroys, unless kept) the current panel and shows the named one, within the call.
    // The panel already shown is only warned about. The empty name leaves no panel shown.
    void SwitchingPanel(PanelName panelType, std::vector<std::any> panelArgs);
    void SwitchingPanel(const std::string& panelType, std::vector<std::any> panelArgs);
    // Back to the panel before the current one in the history, with its first arguments.
    void SwitchingToPrevPanel();
    bool isShowPanel(PanelName panelName) const { return isShowPanel(std::string(ToString(panelName))); }
    bool isShowPanel(const std::string& panelName) const;

    PanelBase* current() const { return current_.Get(); }
    const std::vector<SwitchRecorder>& switchRecoders() const { return switchRecoders_; }

  private:
    void HideCurrentPanel();
    void ShowPanel(const std::string& name, std::vector<std::any> args);
    PanelBase* Create(const std::string& name, std::vector<std::any> args);

    std::map<std::string, Factory, std::less<>> factories_;
    std::map<std::string, platform::Ref<PanelBase>, std::less<>> panels;
    platform::Ref<PanelBase> current_;
    std::vector<SwitchRecorder> switchRecoders_;
};
