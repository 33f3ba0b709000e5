#pragma once

#include <algorithm>
#include <any>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/BoardServices.h"
#include "board/BoardSource.h"
#include "board/GlobalData.h"
#include "board/MapData.h"
#include "board/grid/BubbleBoard.h"
#include "data/analytics/TgaManager.h"
#include "data/backend/CommHttpManager.h"
#include "data/player/DataManager.h"
#include "data/player/GameDataServices.h"
#include "framework/ui/ButtonEx.h"
#include "framework/ui/DialogBase.h"
#include "framework/ui/DialogMgr.h"
#include "framework/ui/DynamicLoad.h"
#include "framework/ui/FrameworkComponents.h"
#include "framework/ui/PanelMgr.h"
#include "meta/MapListViewMgr.h"
#include "meta/MetaServices.h"
#include "meta/MoreGamesManager.h"
#include "meta/PanelMapGame.h"
#include "platform/android/AndroidDevice.h"
#include "platform/core/Log.h"
#include "platform/data/Resources.h"
#include "platform/json/Json.h"
#include "platform/scene/Instantiate.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/UiComponents.h"
#include "play/FlowServices.h"
#include "play/GamePlayCtr.h"
#include "play/GameSceneController.h"
#include "play/PlayServices.h"
#include "screens/PanelGame.h"
#include "tests/data/AnalyticsLog.h"
#include "tests/framework/FreshEngine.h"
#include "tests/framework/LogSwitch.h"

// A dialog or panel the home opened, with its arguments.
struct HomeOpened {
    std::string name;
    std::vector<std::any> args;
};

// Stands in for the dialogs the home opens: the demo template, and a record of the opening.
class HomeRecordingDialog : public DialogBase {
  public:
    std::vector<HomeOpened>* opened = nullptr;
    void OnInitSkinFront() override { SetMainSkinPath("Dialog/DialogDemo"); }
    void OnInit(std::vector<std::any> args) override {
        opened->push_back({gameObject().name(), args});
        DialogBase::OnInit(std::move(args));
    }
};

// The game's services through the meta layer on a headless engine with a canvas, the home registered
// as the game registers it, its dialogs recorded, and the analytics calls echoed to a captured log.
struct HomeFixture : FreshEngine, ::testing::Test {
    std::vector<HomeOpened> dialogs;
    platform::LogCapture log;
    PanelMapGame* panel = nullptr;

    HomeFixture() {
        platform::RegisterUiComponents();
        RegisterFrameworkComponents();
        GameDataServices::Install();
        BoardServices::Install();
        PlayServices::Install();
        MetaServices::Install();
        SetTestLogSwitch(true);
        if (const auto canvas = platform::Resources().LoadTemplate("Canvas"))
            platform::Instantiate(*canvas)->SetName("Canvas");
        for (DialogName name :
             {DialogName::DialogGoldLevelStart, DialogName::DialogDailyChallenge,
              DialogName::DialogDailyClgReward, DialogName::DialogSetting, DialogName::DialogHelp,
              DialogName::DialogShop, DialogName::DialogMoreGame, DialogName::DialogFeedback,
              DialogName::DialogTips, DialogName::DialogStartGame}) {
            DialogMgr::Instance().RegisterDialog(
                std::string(ToString(name)), [this](platform::SceneObject& object) -> DialogBase* {
                    auto* dialog = object.AddComponent<HomeRecordingDialog>();
                    dialog->opened = &dialogs;
                    return dialog;
                });
        }
        TgaManager::Init();
        platform::AnalyticsService::Current().EnableLog(true);
    }
    ~HomeFixture() {
        FlowServices::Set({});
        BoardSource::Set({});
        MapData::SetServices({});
        BubbleBoard::SetServices({});
        GamePlayCtr::SetServices({});
        PanelGame::SetServices({});
        MapListViewMgr::SetServices({});
        MoreGamesManager::SetServices({});
        GameSceneController::allowOpenGameStartView = true;
        GlobalData::isStartGame = false;
        GlobalData::isEnterCurrentLevelPlayInter = false;
        GlobalData::EnterSkinGuide = false;
        GlobalData::EnterChallengeGuide = false;
    }

    static void SetLevel(int level) {
        UserNetInfo info = CommHttpManager::GetUserInfo();
        info.CurrentLevel = level;
        CommHttpManager::SaveUserInfo(info, false);
    }
    static void Configure(const std::function<void(CommConfigBean&)>& edit) {
        CommConfigBean config = DataManager::CommConfig();
        edit(config);
        DataManager::SetCommConfig(config);
    }

    // The home opened as an opener does, and its controller started (one frame).
    PanelMapGame* Open(bool isStartGame) {
        // A second visit builds a new home, as leaving and coming back does.
        if (PanelMgr::Instance().isShowPanel(PanelName::PanelMapGame)) {
            PanelMgr::Instance().SwitchingPanel(std::string(), {});
            engine.Step();
        }
        PanelMgr::Instance().SwitchingPanel(PanelName::PanelMapGame, {isStartGame});
        panel = dynamic_cast<PanelMapGame*>(PanelMgr::Instance().current());
        engine.Step();
        return panel;
    }
    MapListViewMgr* Home() const {
        return panel && panel->skin() ? panel->skin()->GetComponentInChildren<MapListViewMgr>(true) : nullptr;
    }
    platform::SceneObject* Element(const std::string& name) const {
        return DynamicLoad::FindObject(*panel->skin(), name);
    }
    bool Shown(const std::string& name) const {
        const platform::SceneObject* object = Element(name);
        return object && object->activeSelf();
    }
    // A press on a "Btn_" object as the pointer makes it: every click handler wired to it runs.
    void Press(const std::string& name) {
        platform::SceneObject* object = Element(name);
        ASSERT_NE(object, nullptr) << name;
        auto* button = object->GetComponent<ButtonEx>();
        ASSERT_NE(button, nullptr) << name;
        platform::PointerEventData data;
        data.clickCount = 1;
        button->OnPointerClick(data);
    }

    std::vector<std::string> DialogNames() const {
        std::vector<std::string> names;
        for (const HomeOpened& o : dialogs) names.push_back(o.name);
        return names;
    }
    const HomeOpened* LastDialog(DialogName name) const {
        for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it)
            if (it->name == ToString(name)) return &*it;
        return nullptr;
    }
    // The analytics events tracked so far: name and properties.
    std::vector<std::pair<std::string, platform::Json>> Events() const { return TrackedEvents(log); }
    // The properties of the last event of that name; null when there was none.
    platform::Json LastEventOf(const std::string& name) const {
        platform::Json found;
        for (const auto& [event, properties] : Events())
            if (event == name) found = properties;
        return found;
    }
    int CountDialog(DialogName name) const {
        int n = 0;
        for (const HomeOpened& o : dialogs) n += o.name == ToString(name);
        return n;
    }
    // The texts of the toasts shown so far.
    static std::vector<std::string> Toasts() {
        std::vector<std::string> texts;
        for (const platform::Toast& toast : platform::AndroidDevice::Current().toasts().shown())
            texts.push_back(toast.text);
        return texts;
    }
    int CountEvent(const std::string& name) const {
        int n = 0;
        for (const auto& [event, properties] : Events()) n += event == name;
        return n;
    }
};
