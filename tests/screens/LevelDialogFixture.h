#pragma once

#include <string>
#include <vector>

#include "data/analytics/TgaManager.h"
#include "framework/core/IMsgReceiver.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/ui/PanelBase.h"
#include "platform/core/Log.h"
#include "platform/sdk/AnalyticsService.h"
#include "play/FlowServices.h"
#include "play/GameSceneController.h"
#include "screens/AdServices.h"
#include "screens/DialogStartGame.h"
#include "screens/DialogWin.h"
#include "tests/data/AnalyticsLog.h"
#include "tests/screens/PanelGameFixture.h"

// The home screen, which is not built here: an empty panel.
struct HomeStandIn : PanelBase {
    void OnInitSkinFront() override {}
};

// Counts one bus message while it lives.
struct MsgCounter : IMsgReceiver {
    std::vector<VoidDelegate::Params> received;
    std::string name;
    explicit MsgCounter(std::string_view msg) : name(msg) {
        MsgDispatcher::RegisterMsg(this, name,
                                   [this](const VoidDelegate::Params& a) { received.push_back(a); });
    }
    ~MsgCounter() { MsgDispatcher::CancelLogicMsg(this, name); }
};

// The level scene with the level start and win dialogs as the game registers them, the confirmation
// recorded, an empty home screen and the analytics events captured.
struct LevelDialogFixture : PanelGameFixture {
    // A last accepted press this long ago (ms) lets the next one through, however early in the run.
    static constexpr int64_t kLongAgo = -100000;
    platform::LogCapture log;

    LevelDialogFixture() {
        DialogMgr::Instance().RegisterDialog<DialogStartGame>(DialogName::DialogStartGame);
        DialogMgr::Instance().RegisterDialog<DialogWin>(DialogName::DialogWin);
        RecordDialogs({DialogName::DialogConfirm});
        PanelMgr::Instance().RegisterPanel<HomeStandIn>(PanelName::PanelMapGame);
        TgaManager::Init();
        platform::AnalyticsService::Current().EnableLog(true);
    }
    ~LevelDialogFixture() {
        DialogStartGame::SetServices({});
        DialogWin::SetServices({});
        AdServices::Set({});
        FlowServices::Set({});
        GameSceneController::allowOpenGameStartView = true;
    }

    template <class T>
    T* Find(DialogName name) const {
        for (const auto& [type, dialog] : DialogMgr::Instance().dialogs()) {
            if (type == ToString(name)) return dynamic_cast<T*>(dialog.Get());
        }
        return nullptr;
    }
    // A button of a dialog pressed, past the shared fast-click guard.
    static void Press(ViewBase& view, const platform::Ref<platform::SceneObject>& button) {
        MyUtilities::mLastClickTime = kLongAgo;
        view.OnClick(button->transform());
    }
    // A tap on a button where it is drawn, through the event system.
    void Tap(const std::string& button) {
        MyUtilities::mLastClickTime = kLongAgo;
        ASSERT_TRUE(script->ClickButton(button));
        engine.StepFrames(2);
    }
    // The back key, as the shell hands it to the dialogs.
    static void Back() { DialogMgr::Instance().EscapeEvent(); }
    std::vector<platform::Json> Events(const std::string& name) const {
        std::vector<platform::Json> found;
        for (const auto& [event, properties] : TrackedEvents(log)) {
            if (event == name) found.push_back(properties);
        }
        return found;
    }
    bool HomeIsShown() const {
        const PanelBase* current = PanelMgr::Instance().current();
        return current && current->gameObject().name() == ToString(PanelName::PanelMapGame);
    }
};
