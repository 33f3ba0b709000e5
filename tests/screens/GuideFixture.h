/*
 * Joins the dialog manager, the tutorial manager and the level's services for tests that drive
 * tutorial dialogs by hand. A test starts a level, shows a dialog or lets the level do it, presses
 * buttons by object name, steps frames and then asks what is open or was tracked. The tutorial
 * manager's flags are the shared state: the level reads and writes them through the callbacks set
 * in the constructor.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/analytics/TgaManager.h"
#include "platform/json/Json.h"
#include "platform/sdk/AnalyticsService.h"
#include "screens/EnterGameDialogController.h"
#include "screens/GuideManager.h"
#include "screens/guide/DialogAnimationGuide.h"
#include "screens/guide/DialogBubbleGuide.h"
#include "screens/guide/DialogChangeGuide.h"
#include "screens/guide/DialogGoldLevelGuide.h"
#include "screens/guide/DialogNewGuide.h"
#include "screens/guide/DialogPropGuide.h"
#include "screens/guide/DialogShootGuide.h"
#include "screens/guide/GuideMask.h"
#include "tests/screens/PanelGameFixture.h"

// A level of the shipped game in the in-level panel with the tutorial dialogs registered and the
// tutorial state answering the level's touch checks; `Start` plays a level until the player may aim
// and picks its tutorial row.
struct GuideFixture : PanelGameFixture {
    GuideFixture() {
        platform::RegisterComponent<GuideMask>();
        DialogMgr& dialogs = DialogMgr::Instance();
        dialogs.RegisterDialog<DialogNewGuide>(DialogName::DialogNewGuide);
        dialogs.RegisterDialog<DialogChangeGuide>(DialogName::DialogChangeGuide);
        dialogs.RegisterDialog<DialogShootGuide>(DialogName::DialogShootGuide);
        dialogs.RegisterDialog<DialogPropGuide>(DialogName::DialogPropGuide);
        dialogs.RegisterDialog<DialogBubbleGuide>(DialogName::DialogBubbleGuide);
        dialogs.RegisterDialog<DialogAnimationGuide>(DialogName::DialogAnimationGuide);
        dialogs.RegisterDialog<DialogGoldLevelGuide>(DialogName::DialogGoldLevelGuide);
        // The services are read, changed in three entries and set again whole, so callbacks
        // installed earlier stay in place.
        GamePlayCtr::Services level = GamePlayCtr::CurrentServices();
        level.IsGuideUp = [] { return Guides().isGuideDialogShow || Guides().isGuideTipShow; };
        level.SetGuideDialogShow = [](bool show) { Guides().isGuideDialogShow = show; };
        level.IsShowGuide = [] { return Guides().IsShowGuide(); };
        GamePlayCtr::SetServices(std::move(level));
        TgaManager::Init();
    }
    // Empties the enter dialog's services, so callbacks a test put there do not outlive it.
    ~GuideFixture() { EnterGameDialogController::SetServices({}); }

    static GuideManager& Guides() { return GuideManager::Instance(); }

    // CheckGuide comes last: it picks for the current level and clears the dialog and tip flags.
    void Start(int level) {
        Open(level);
        PlayUntilReady();
        Guides().CheckGuide();
    }
    template <class T>
    T* Show(DialogName name, std::vector<std::any> args = {}) {
        // Null if the dialog shown is not a T, so callers check the result.
        return dynamic_cast<T*>(DialogMgr::Instance().ShowDialog(name, std::move(args)));
    }
    // A button of the dialog pressed, past the fast-click guard.
    static void Press(DialogBase& dialog, const std::string& name) {
        MyUtilities::mLastClickTime = 0;
        platform::SceneObject* button =
            dialog.skin() ? DynamicLoad::FindObject(*dialog.skin(), name) : nullptr;
        // A dialog without a skin and a skin without the button fail alike; the failure is not
        // fatal and the test goes on.
        if (!button) {
            ADD_FAILURE() << "no " << name;
            return;
        }
        dialog.OnClick(button->transform());
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Step();
    }
    // A dialog on its way out can still count as shown, hence the second condition.
    static bool IsOpen(DialogName name) {
        return DialogMgr::Instance().isShowDialog(name) &&
               !DialogMgr::Instance().IsClosing(std::string(ToString(name)));
    }
    // The analytics events of that name sent so far.
    static int Tracked(const std::string& name) {
        int found = 0;
        for (const platform::Json& entry : platform::AnalyticsService::Current().Journal())
            found += entry.value("call", "") == "track" && entry.value("name", "") == name;
        return found;
    }
};
