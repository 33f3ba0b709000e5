#pragma once

#include <functional>
#include <string>
#include <vector>

#include "board/GlobalData.h"
#include "data/analytics/TgaManager.h"
#include "data/backend/CommHttpManager.h"
#include "data/player/DataManager.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/text/LocalizationText.h"
#include "platform/core/Log.h"
#include "platform/json/Json.h"
#include "platform/sdk/AnalyticsService.h"
#include "play/FlowServices.h"
#include "play/GameSceneController.h"
#include "screens/AdServices.h"
#include "screens/defeat/DialogBuyStep.h"
#include "screens/defeat/DialogLose.h"
#include "screens/defeat/DialogLoseStart.h"
#include "screens/defeat/DialogRetain.h"
#include "tests/screens/PanelGameFixture.h"

// What the fake ad layer was asked, and the callbacks it still holds.
struct AdCalls {
    std::vector<Reward> videos;
    std::vector<AdServices::RewardCallback> videoCallbacks;
    std::vector<InterLocation> inters;
    std::vector<MrecLocation> mrecs;
    int mrecCloses = 0;
    bool loseAd = false;
    bool mrecReady = false;
};

// The level scene with the game's four defeat dialogs registered as the game registers them, a fake
// ad layer that shows every interstitial at once and earns nothing until told, and the analytics
// calls captured.
struct DefeatFixture : PanelGameFixture {
    // A last accepted click this long ago (ms) lets the next press through the fast-click guard.
    static constexpr int64_t kLongAgo = -1'000'000;
    AdCalls ads;
    platform::LogCapture log;

    DefeatFixture() {
        DialogMgr& dialogs = DialogMgr::Instance();
        dialogs.RegisterDialog<DialogBuyStep>(DialogName::DialogBuyStep);
        dialogs.RegisterDialog<DialogRetain>(DialogName::DialogRetain);
        dialogs.RegisterDialog<DialogLose>(DialogName::DialogLose);
        dialogs.RegisterDialog<DialogLoseStart>(DialogName::DialogLoseStart);
        RecordDialogs({DialogName::DialogShop, DialogName::DialogWin});
        AdServices fake;
        fake.ShowRv = [this](const Reward& reward, AdServices::RewardCallback done) {
            ads.videos.push_back(reward);
            ads.videoCallbacks.push_back(std::move(done));
        };
        fake.ShowInter = [this](InterLocation at, std::function<void(bool)> done) {
            ads.inters.push_back(at);
            if (done) done(true);
        };
        fake.ShowMREC = [this](MrecLocation at) { ads.mrecs.push_back(at); };
        fake.CloseMREC = [this] { ++ads.mrecCloses; };
        fake.IsMrecReady = [this] { return ads.mrecReady; };
        fake.IsOpenLoseAd = [this] { return ads.loseAd; };
        AdServices::Set(std::move(fake));
        TgaManager::Init();
        platform::AnalyticsService::Current().EnableLog(true);
        GlobalData::CurrentScore = 0;
        // Strategy C hands out the level's colours in a fixed order: every run takes the same shots.
        CommConfigBean config = DataManager::CommConfig();
        config.generatetype = "C";
        DataManager::SetCommConfig(config);
    }
    ~DefeatFixture() {
        AdServices::Set({});
        FlowServices::Set({});
        DialogBuyStep::SetServices({});
    }

    // The video earned: "MSG_REWARD" as the ad layer sends it.
    static void Earn(const Reward& reward) { MsgDispatcher::SendMsg(nullptr, MsgName::MSG_REWARD, {reward}); }

    template <class T>
    static T* Find(DialogName name) {
        for (const auto& [type, dialog] : DialogMgr::Instance().dialogs()) {
            if (type == ToString(name)) return dynamic_cast<T*>(dialog.Get());
        }
        return nullptr;
    }
    static bool IsUp(DialogName name) {
        return DialogMgr::Instance().isShowDialog(name) &&
               !DialogMgr::Instance().IsClosing(std::string(ToString(name)));
    }
    // A button of a dialog pressed, past the shared fast-click guard.
    static void Press(DialogBase& dialog, const std::string& name) {
        MyUtilities::mLastClickTime = kLongAgo;
        platform::SceneObject* button = DynamicLoad::FindObject(*dialog.skin(), name);
        ASSERT_NE(button, nullptr) << name;
        dialog.OnClick(button->transform());
    }
    // The properties of every analytics event of that name tracked so far.
    std::vector<platform::Json> Events(const std::string& name) const {
        std::vector<platform::Json> found;
        for (const std::string& line : log.Lines()) {
            const size_t at = line.find("Analytics: ");
            if (at == std::string::npos) continue;
            const auto entry = platform::ParseJson(std::string_view(line).substr(at + 11));
            if (entry && entry->value("call", "") == "track" && entry->value("name", "") == name)
                found.push_back((*entry)["properties"]);
        }
        return found;
    }

    GamePlayCtr& ctr() { return GamePlayCtr::Instance(); }
    int Shots() { return GlobalData::Instance().RemainBubbleShoot(); }

    // Level 1 played to its defeat, its last shots fired: the continue offer is up.
    void LoseLevel(int level = 1, int mode = 0) {
        Open(level, mode);
        PlayUntilReady();
        GlobalData::Instance().SetRemainBubbleShoot(1);
        ShootOut();
    }
    // Fires until the level has ended (the launcher may still hold its waiting bubble), then lets
    // the defeat sequence run.
    void ShootOut() {
        for (int shot = 0; shot < 4 && ctr().CurrentStatus() == GameStatus::gameStarted; ++shot) ShootOnce();
        engine.StepSeconds(1.5);
    }
    void ShootOnce() {
        PlayUntilReady();
        MyUtilities::mLastClickTime = kLongAgo;
        script->PressWorld({0, 2, 0});
        script->Wait(3);
        script->Release();
        engine.StepSeconds(3);
    }
};
