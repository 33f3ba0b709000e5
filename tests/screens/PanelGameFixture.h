/*
 * Sets up and drives the in-level panel without a human player. Construction registers component
 * types and services, then builds the camera and canvas; `Open` must follow, because the click and
 * lookup helpers go through the `panel` pointer that it fills. Tests then script the pointer
 * through `script` or call the panel's click handler through `Click`, and step the engine to let
 * effects play out. Service tables are static and outlive a fixture, so the destructor empties the
 * ones it names.
 */
#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardServices.h"
#include "board/BoardSource.h"
#include "board/MapData.h"
#include "board/grid/BubbleBoard.h"
#include "data/player/GameDataServices.h"
#include "framework/core/MyUtilities.h"
#include "framework/core/PoolMgr.h"
#include "framework/text/LanguageManager.h"
#include "framework/ui/DialogBase.h"
#include "framework/ui/DialogMgr.h"
#include "framework/ui/DynamicLoad.h"
#include "framework/ui/FrameworkComponents.h"
#include "framework/ui/PanelMgr.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiComponents.h"
#include "play/FlowServices.h"
#include "play/GamePlayCtr.h"
#include "play/PlayServices.h"
#include "screens/DialogGameBuyProp.h"
#include "screens/PanelGame.h"
#include "screens/ScreenServices.h"
#include "tests/framework/FreshEngine.h"

// A dialog opened by name in place of one not built yet: it keeps the arguments it was opened with.
struct RecordedDialog : DialogBase {
    void OnInitSkinFront() override {}  // no template: an empty skin
    void OnInit(std::vector<std::any> args) override {
        // Copied before the move below, so the arguments stay readable here after the base class
        // has taken the vector.
        received = args;
        DialogBase::OnInit(std::move(args));
    }
    std::vector<std::any> received;
};

// The level scene of the game on a headless engine, with the game's services below the screens and
// the in-level panel; `Open` starts a level in it as the game's test start does.
struct PanelGameFixture : FreshEngine {
    // Borrowed from `input`, which owns the source; it is valid only as long as `input` is.
    platform::ScriptedInput* script = nullptr;
    // Declared before `events`, which is built on it, so destruction in reverse order drops the
    // event system first.
    std::unique_ptr<platform::Input> input;
    std::unique_ptr<platform::EventSystem> events;
    // Null until `Open`. It is not updated when a test switches panels itself.
    PanelGame* panel = nullptr;

    PanelGameFixture() {
        auto source = std::make_unique<platform::ScriptedInput>();
        // The raw pointer has to be taken here, since the move in the next statement leaves
        // `source` empty.
        script = source.get();
        input = std::make_unique<platform::Input>(engine, std::move(source));
        events = std::make_unique<platform::EventSystem>(engine, *input);
        platform::RegisterUiComponents();
        RegisterFrameworkComponents();
        platform::RegisterComponent<platform::BoxCollider2D>();
        GameDataServices::Install();
        BoardServices::Install();
        PlayServices::Install();
        ScreenServices::Install();
        ScreenServices::RegisterComponents();
        PanelMgr::Instance().RegisterPanel<PanelGame>(PanelName::PanelGame);
        DialogMgr::Instance().RegisterDialog<DialogGameBuyProp>(DialogName::DialogGameBuyProp);

        platform::SceneObject* camera = platform::SceneObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->transform().SetLocalPosition({0, 0, -10});
        camera->AddComponent<platform::Camera>();
        // Comes after the camera has its tag, position and component, so there is a main camera to
        // fit.
        BubbleBoard::FitCamera();
        platform::SceneObject* canvas = platform::SceneObject::Create("Canvas");
        canvas->SetLayer(5);
        canvas->AddComponent<platform::RectTransform>();
        canvas->AddComponent<platform::Canvas>();
        canvas->AddComponent<platform::GraphicRaycaster>();
        GamePlayCtr::Instance().SetBubbleParent(platform::SceneObject::Create("BubbleParent"));
    }
    // Runs before the members and the engine are destroyed. Empty tables replace the installed
    // ones, so that a callback set by one test, perhaps capturing its locals, cannot be called in
    // the next.
    ~PanelGameFixture() {
        PanelGame::SetServices({});
        GamePlayCtr::SetServices({});
        FlowServices::Set({});
        BubbleBoard::SetServices({});
        MapData::SetServices({});
        BoardSource::Set({});
        LanguageManager::SetTextTable({});
        PoolMgr::SetEffectSource({});
    }

    // Dialogs of these names open as recorded dialogs.
    static void RecordDialogs(std::initializer_list<DialogName> names) {
        for (DialogName name : names) DialogMgr::Instance().RegisterDialog<RecordedDialog>(name);
    }
    // Null means either that no dialog of this name is listed or that the listed one is not a
    // recorded dialog, so pass the name to `RecordDialogs` before the dialog opens.
    static RecordedDialog* Dialog(DialogName name) {
        for (const auto& [type, dialog] : DialogMgr::Instance().dialogs()) {
            if (type == ToString(name)) return dynamic_cast<RecordedDialog*>(dialog.Get());
        }
        return nullptr;
    }

    void Open(int level = 1, int mode = 0) {
        PanelMgr::Instance().SwitchingPanel(PanelName::PanelGame, {level, mode});
        // The cast gives null when the current panel is of another type.
        panel = dynamic_cast<PanelGame*>(PanelMgr::Instance().current());
    }
    // Frames until the launcher is full and the player may aim (at most 15 s).
    void PlayUntilReady() {
        GamePlayCtr& ctr = GamePlayCtr::Instance();
        // At 60 frames a second, 900 frames make the 15 s. Running out is no failure here: the
        // method just returns, so a test that depends on readiness checks the status itself.
        for (int frame = 0; frame < 900; ++frame) {
            if (ctr.GetLoadBubble() && ctr.GetWaitBubble() && ctr.CurrentShootStatus() == ShootStatus::Idle &&
                ctr.CurrentTurretStatus() == TurretStatus::Idle)
                return;
            engine.Step();
        }
    }
    // A button of the panel pressed, past the shared fast-click guard.
    void Click(const platform::Ref<platform::SceneObject>& button) {
        // Zero makes the last click look long past, so several clicks in a row count without
        // frames between them.
        MyUtilities::mLastClickTime = 0;
        panel->OnClick(button->transform());
    }
    platform::SceneObject* Element(const std::string& name) const {
        return DynamicLoad::FindObject(*panel->skin(), name);
    }
    // The name must exist in the panel's skin, because the other overload dereferences the
    // reference it gets.
    void Click(const std::string& name) { Click(platform::Ref<platform::SceneObject>(Element(name))); }
};
