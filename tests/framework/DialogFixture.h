/*
 * Provides a dialog and a panel that record their hooks, and a base that builds the engine, input
 * and canvas they run on. A test registers a name, which stores a factory with the dialog manager;
 * showing that name can then build a FixtureDialog holding the base's call list. The order in
 * which hooks ran can be read from that one list, while closes and escapes are counted on each
 * dialog.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/DialogBase.h"
#include "framework/ui/DialogMgr.h"
#include "framework/ui/FrameworkComponents.h"
#include "framework/ui/PanelBase.h"
#include "platform/core/Log.h"
#include "platform/data/AssetPaths.h"
#include "platform/data/Resources.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/scene/Instantiate.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiComponents.h"
#include "tests/framework/FreshEngine.h"
#include "tests/framework/LogSwitch.h"
#include "platform/core/SourceDir.h"

// Records its hooks as "<hook>:<object name>" into a list shared with the test.
class FixtureDialog : public DialogBase {
  public:
    // Stays null unless someone hands a list over, as the factory in Register does; Record then
    // does nothing.
    std::shared_ptr<std::vector<std::string>> calls;
    int closes = 0;
    int escapes = 0;

    // Every fixture dialog wears the shipped demo template, whatever its name.
    void OnInitSkinFront() override { SetMainSkinPath("Dialog/DialogDemo"); }
    void OnShowing() override { Record("OnShowing"); }
    void OnShowed() override { Record("OnShowed"); }
    void OnHideDone() override { Record("OnHideDone"); }
    void Close() override {
        // Counted before the base class acts, so a call is noted whatever the base then does with
        // it.
        ++closes;
        DialogBase::Close();
    }
    void EscapeEvent() override {
        ++escapes;
        DialogBase::EscapeEvent();
    }

  private:
    void Record(const char* hook) {
        if (calls) calls->push_back(std::string(hook) + ":" + gameObject().name());
    }
};

class FixturePanel : public PanelBase {
  public:
    std::shared_ptr<std::vector<std::string>> calls;

    void OnInitSkinFront() override { SetMainSkinPath("Panel/PanelDemo"); }
    void OnInit(std::vector<std::any> args) override {
        Record("OnInit");
        PanelBase::OnInit(std::move(args));
    }
    void OnShowing() override { Record("OnShowing"); }
    void OnShowed() override { Record("OnShowed"); }
    void OnHideDone() override { Record("OnHideDone"); }

  private:
    void Record(const char* hook) {
        if (calls) calls->push_back(std::string(hook) + ":" + gameObject().name());
    }
};

// An engine over the shipped assets with the root canvas, scripted input and the event system, the
// debug log on and captured.
struct DialogTestBase {
    // Declared first so that it is destroyed last: input and events are built on its engine and
    // must go before it.
    FreshEngine fresh;
    platform::LogCapture log;
    // Not owned: input owns the scripted source, so this pointer is good only as long as input
    // lives.
    platform::ScriptedInput* script = nullptr;
    std::unique_ptr<platform::Input> input;
    std::unique_ptr<platform::EventSystem> events;
    std::shared_ptr<std::vector<std::string>> calls = std::make_shared<std::vector<std::string>>();

    DialogTestBase() {
        // The root has to be set before the canvas template is loaded below, and the components
        // registered before it is instantiated.
        platform::SetAssetsRoot(std::filesystem::path(BUBBLES_SOURCE_DIR) / "assets");
        platform::RegisterUiComponents();
        RegisterFrameworkComponents();
        // Needs the engine in `fresh`, whose preference store keeps the switch.
        SetTestLogSwitch(true);
        auto source = std::make_unique<platform::ScriptedInput>();
        script = source.get();
        input = std::make_unique<platform::Input>(fresh.engine, std::move(source));
        events = std::make_unique<platform::EventSystem>(fresh.engine, *input);
        if (const auto canvas = platform::Resources().LoadTemplate("Canvas"))
            platform::Instantiate(*canvas)->SetName("Canvas");
    }
    ~DialogTestBase() { platform::SetAssetsRoot({}); }

    // Registers `name` as a fixture dialog of `style`.
    void Register(const std::string& name, DialogShowStyle style = DialogShowStyle::Normal) {
        // The factory keeps `this`, so it must not run once this object is gone.
        DialogMgr::Instance().RegisterDialog(name,
                                             [this, style](platform::SceneObject& object) -> DialogBase* {
                                                 auto* dialog = object.AddComponent<FixtureDialog>();
                                                 dialog->calls = calls;
                                                 dialog->showStyle(style);
                                                 return dialog;
                                             });
    }
    FixtureDialog* Show(const std::string& name) {
        // The cast is unchecked, so `name` must have been given to Register, which makes
        // FixtureDialog objects.
        return static_cast<FixtureDialog*>(DialogMgr::Instance().ShowDialog(name, {}));
    }
    int CountLogged(std::string_view part) const {
        int count = 0;
        // Adds one for each matching line, even if `part` occurs in it twice.
        for (const std::string& line : log.Lines()) count += line.find(part) != std::string::npos;
        return count;
    }
};
