/*
 * Switches between full-screen panels and keeps the history for going back. SwitchingPanel checks
 * the name, records it, hides the current panel and shows the next one, either kept in `panels` or
 * built by Create. SwitchingToPrevPanel goes through the same path. Panels are identified by the
 * name of their scene object, so that name must stay as Create sets it.
 */
#include "framework/ui/PanelMgr.h"

#include "framework/core/DebugUtils.h"
#include "framework/ui/LayerMgr.h"
#include "platform/core/Log.h"

using platform::SceneObject;

void PanelMgr::RegisterPanel(std::string name, Factory make) {
    factories_[std::move(name)] = std::move(make);
}

// True for a kept panel that is hidden as well; it tells that the panel is registered, not that it
// is on screen.
bool PanelMgr::isShowPanel(const std::string& panelName) const {
    const auto it = panels.find(panelName);
    return it != panels.end() && it->second;
}

void PanelMgr::SwitchingPanel(PanelName panelType, std::vector<std::any> panelArgs) {
    SwitchingPanel(std::string(ToString(panelType)), std::move(panelArgs));
}

void PanelMgr::SwitchingPanel(const std::string& panelType, std::vector<std::any> panelArgs) {
    if (current_ && current_->gameObject().name() == panelType) {
        DebugUtils::LogWarn({std::string("试图切换场景至当前场景："), panelType});
        return;
    }
    // Refused before anything is hidden, so the screen never goes empty by mistake.
    if (!panelType.empty() && !isShowPanel(panelType) && !factories_.contains(panelType)) {
        platform::Log::Error("PanelMgr: no panel class is named \"" + panelType + "\"; nothing switches");
        return;
    }
    // The main panel starts a new history, so right after it there is nothing to go back to.
    if (panelType == mainPanelType) switchRecoders_.clear();
    // The arguments are copied here because going back needs them after the move below.
    switchRecoders_.push_back({panelType, panelArgs});
    HideCurrentPanel();
    ShowPanel(panelType, std::move(panelArgs));
    if (OnSwitchingPanelHandler) OnSwitchingPanelHandler(panelType);
}

void PanelMgr::SwitchingToPrevPanel() {
    if (switchRecoders_.size() < 2) {
        DebugUtils::LogWarn(
            {std::string("Tip"), std::string("切换至上一个场景时，没有上一个场景记录！请检查逻辑!")});
        return;
    }
    SwitchRecorder previous = switchRecoders_[switchRecoders_.size() - 2];
    // Both entries go because SwitchingPanel records the target again: A, B, C shrinks to A and
    // becomes A, B. The target was copied out before its entry is dropped.
    switchRecoders_.resize(switchRecoders_.size() - 2);
    SwitchingPanel(previous.panelType, std::move(previous.panelArgs));
}

void PanelMgr::HideCurrentPanel() {
    if (!current_) return;
    // Held separately, as the hide hooks may change current_; the check after them covers a panel
    // that is gone by then.
    const platform::Ref<PanelBase> panel = current_;
    panel->OnHideFront();
    panel->OnHideDone();
    if (!panel || panel->cache) return;
    panels.erase(panel->gameObject().name());
    platform::Destroy(&panel->gameObject());
}

void PanelMgr::ShowPanel(const std::string& name, std::vector<std::any> args) {
    if (const auto kept = panels.find(name); kept != panels.end() && kept->second) {
        current_ = kept->second;
        // A kept panel gets its new arguments before it becomes active, and OnInit does not run
        // again.
        current_->OnShowing();
        current_->OnResetArgs(std::move(args));
        current_->gameObject().SetActive(true);
    } else if (name.empty()) {
        current_ = nullptr;
        return;
    } else {
        current_ = Create(name, std::move(args));
    }
    if (current_) current_->OnShowed();
}

PanelBase* PanelMgr::Create(const std::string& name, std::vector<std::any> args) {
    SceneObject* object = SceneObject::Create(name);
    PanelBase* panel = factories_.at(name)(*object);
    // Set before OnInit, so code run from there already sees this panel as the current one.
    current_ = panel;
    panel->OnInit(std::move(args));
    // A panel without a skin is destroyed before it enters `panels`; the null returned clears
    // current_, and OnShowed is skipped.
    if (!panel->skin()) {
        platform::Log::Error("PanelMgr: " + name + " has no template; it is not shown");
        platform::Destroy(object);
        return nullptr;
    }
    panels[name] = panel;
    panel->OnShowing();
    LayerMgr::GetInstance().SetLayer(*object, LayerType::Panel);
    object->transform().SetLocalPosition({});
    object->transform().SetLocalEulerAngles({});
    object->transform().SetLocalScale(1);
    return panel;
}
