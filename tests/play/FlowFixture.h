#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "data/analytics/TgaManager.h"
#include "framework/ui/DialogBase.h"
#include "framework/ui/DialogMgr.h"
#include "framework/ui/FrameworkComponents.h"
#include "framework/ui/PanelBase.h"
#include "framework/ui/PanelMgr.h"
#include "platform/core/Log.h"
#include "platform/data/Resources.h"
#include "platform/json/Json.h"
#include "platform/scene/Instantiate.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/ui/UiComponents.h"
#include "play/BGManager.h"
#include "play/FlowServices.h"
#include "play/GameSceneController.h"
#include "tests/data/AnalyticsLog.h"

// A dialog or panel that was opened, with the arguments it was given.
struct Opened {
    std::string name;
    std::vector<std::any> args;
};

// Stands in for every dialog and panel the level flow opens: wears the demo template and keeps
// what it was opened with.
class RecordingDialog : public DialogBase {
  public:
    std::vector<Opened>* opened = nullptr;
    void OnInitSkinFront() override { SetMainSkinPath("Dialog/DialogDemo"); }
    void OnInit(std::vector<std::any> args) override {
        opened->push_back({gameObject().name(), args});
        DialogBase::OnInit(std::move(args));
    }
};

class RecordingPanelView : public PanelBase {
  public:
    std::vector<Opened>* opened = nullptr;
    void OnInitSkinFront() override { SetMainSkinPath("Panel/PanelDemo"); }
    void OnInit(std::vector<std::any> args) override {
        opened->push_back({gameObject().name(), args});
        PanelBase::OnInit(std::move(args));
    }
};

// A level scene (PlayFixture) with the canvas, recording dialogs and panels under the names the flow
// opens, the analytics service started with its calls echoed to a captured log, and the flow's
// hand-over put back afterwards.
struct FlowFixture : PlayFixture {
    std::vector<Opened> dialogs;
    std::vector<Opened> panels;
    platform::LogCapture log;
    GameSceneController& flow = GameSceneController::Instance();

    FlowFixture() {
        platform::RegisterUiComponents();
        RegisterFrameworkComponents();
        if (const auto canvas = platform::Resources().LoadTemplate("Canvas"))
            platform::Instantiate(*canvas)->SetName("Canvas");
        for (DialogName name : {DialogName::DialogWin, DialogName::DialogLose, DialogName::DialogBuyStep,
                                DialogName::DialogStartGame}) {
            DialogMgr::Instance().RegisterDialog(std::string(ToString(name)),
                                                 [this](platform::SceneObject& object) -> DialogBase* {
                                                     auto* dialog = object.AddComponent<RecordingDialog>();
                                                     dialog->opened = &dialogs;
                                                     return dialog;
                                                 });
        }
        for (PanelName name : {PanelName::PanelGame, PanelName::PanelMapGame}) {
            PanelMgr::Instance().RegisterPanel(std::string(ToString(name)),
                                               [this](platform::SceneObject& object) -> PanelBase* {
                                                   auto* panel = object.AddComponent<RecordingPanelView>();
                                                   panel->opened = &panels;
                                                   return panel;
                                               });
        }
        TgaManager::Init();
        platform::AnalyticsService::Current().EnableLog(true);
    }
    ~FlowFixture() {
        FlowServices::Set({});
        GameSceneController::allowOpenGameStartView = true;
    }

    // The analytics events tracked so far: name and properties.
    std::vector<std::pair<std::string, platform::Json>> Events() const { return TrackedEvents(log); }
    int CountEvent(const std::string& name) const {
        int n = 0;
        for (const auto& [event, properties] : Events()) n += event == name;
        return n;
    }
    // The properties of the last event of that name; null when there was none.
    platform::Json LastEvent(const std::string& name) const {
        platform::Json found;
        for (const auto& [event, properties] : Events()) {
            if (event == name) found = properties;
        }
        return found;
    }
    const Opened* LastDialog(DialogName name) const {
        for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it) {
            if (it->name == ToString(name)) return &*it;
        }
        return nullptr;
    }
};
