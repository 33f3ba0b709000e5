#include "shell/DebugOptions.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "board/GlobalData.h"
#include "board/MapData.h"
#include "data/analytics/DotManager.h"
#include "data/backend/CommHttpManager.h"
#include "data/player/DataManager.h"
#include "data/tables/LevelConfig.h"
#include "data/tables/SkinInfoBgConfig.h"
#include "data/tables/SkinInfoBubbleConfig.h"
#include "framework/core/DebugUtils.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/ProfileMgr.h"
#include "framework/device/FacebookUtils.h"
#include "framework/text/LanguageManager.h"
#include "framework/ui/DialogMgr.h"
#include "framework/ui/PanelMgr.h"
#include "platform/core/Log.h"
#include "platform/data/PreferenceStore.h"
#include "platform/sdk/FirebaseServices.h"
#include "play/BGManager.h"
#include "play/DynamicDifficultyManagerNew.h"
#include "play/FlowServices.h"
#include "play/GamePlayCtr.h"
#include "play/GameSceneController.h"
#include "shell/CMPMgr.h"
#include "shell/EscapeUtils.h"
#include "shell/ShopServices.h"
#include "shell/TagConfig.h"

namespace {

// The stored debug switches.
constexpr std::string_view kIsOpenLogKey = "IsOpenLog";
constexpr std::string_view kIsClearAllKey = "isClearAll";
constexpr std::string_view kIsNetworkKey = "isNetwork";
constexpr std::string_view kNetworkTypeKey = "NetworkType";
constexpr std::string_view kIsInitIAPKey = "IsInitIAP";

}  // namespace

bool DebugOptions::IsOpenLog() {
    return ProfileMgr::GetBoolean(kIsOpenLogKey, false);
}

void DebugOptions::SetIsOpenLog(bool on) {
    ProfileMgr::SaveBoolean(kIsOpenLogKey, on);
}

bool DebugOptions::IsClearAll() {
    return ProfileMgr::GetBoolean(kIsClearAllKey, false);
}

void DebugOptions::SetIsClearAll(bool on) {
    ProfileMgr::SaveBoolean(kIsClearAllKey, on);
}

void DebugOptions::UnLockLevel() {
    if (LockLevel < 1) {
        platform::Log::Warning("UnLockLevel: level " + std::to_string(LockLevel) +
                               " is below 1; nothing changed");
        return;
    }
    // Past the level table there is nothing to win: a huge number would write a record of millions of
    // levels that every later start reads.
    if (const int last = LevelConfig::LastLevel(); LockLevel > last && last > 0) {
        platform::Log::Warning("UnLockLevel: level " + std::to_string(LockLevel) +
                               " is past the last level " + std::to_string(last) + "; unlocking up to that");
        LockLevel = last;
    }
    UserNetInfo info = CommHttpManager::GetUserInfo();
    info.Levels.clear();
    for (int level = 1; level <= LockLevel; ++level) info.Levels.push_back({level, 3, 0});
    info.CurrentLevel = info.Levels.back().level + 1;
    CommHttpManager::SaveUserInfo(info, false);
}

bool DebugOptions::isLocalRes() {
    return DataManager::IsLoadLocalRes();
}

void DebugOptions::SetIsLocalRes(bool on) {
    DataManager::SetIsLoadLocalRes(on);
}

bool DebugOptions::IsNetwork() {
    return ProfileMgr::GetBoolean(kIsNetworkKey, false);
}

void DebugOptions::SetIsNetwork(bool on) {
    ProfileMgr::SaveBoolean(kIsNetworkKey, on);
}

int DebugOptions::NetworkType() {
    return ProfileMgr::GetInt(kNetworkTypeKey, 4);
}

void DebugOptions::SetNetworkType(int type) {
    ProfileMgr::SaveInt(kNetworkTypeKey, type);
}

bool DebugOptions::IsInitIAP() {
    return ProfileMgr::GetBoolean(kIsInitIAPKey, true);
}

void DebugOptions::SetIsInitIAP(bool on) {
    ProfileMgr::SaveBoolean(kIsInitIAPKey, on);
}

bool DebugOptions::isShowVisibleSwitch() {
    return DataManager::TestShowVisibleSwitch;
}

void DebugOptions::SetIsShowVisibleSwitch(bool on) {
    DataManager::TestShowVisibleSwitch = on;
}

bool DebugOptions::skipLevelLoop() {
    return DataManager::skipLevelLoop;
}

void DebugOptions::SetSkipLevelLoop(bool on) {
    DataManager::skipLevelLoop = on;
}

bool DebugOptions::isSkipFirstLevel() {
    return DataManager::skipFirstLevel;
}

void DebugOptions::SetIsSkipFirstLevel(bool on) {
    DataManager::skipFirstLevel = on;
}

int DebugOptions::LevelStep() {
    return GlobalData::Instance().RemainBubbleShoot();
}

void DebugOptions::SetLevelStep(int steps) {
    GlobalData::Instance().SetRemainBubbleShoot(steps);
}

void DebugOptions::SetTestMySteryId() {
    DataManager::TestMysteryId = TestMysteryId;
    platform::Log::Info("set " + std::to_string(TestMysteryId));
}

void DebugOptions::DynamicInitAB() {
    GlobalData::coefficientA = 0;
    GlobalData::coefficientB = 0;
    platform::Log::Info("动态难度参数初始化 " + std::to_string(GlobalData::coefficientA) + "   " +
                        std::to_string(GlobalData::coefficientB));
}

void DebugOptions::SetDynamicDifficulty() {
    TestDifficulty = std::clamp(TestDifficulty, 0, kMaxDifficulty);
    TestPreDifficulty = std::clamp(TestPreDifficulty, 0, kMaxDifficulty);
    DataManager::TestDifficuty = TestDifficulty;
    DataManager::TestPreDifficuty = TestPreDifficulty;
    platform::Log::Info("设置难度 M:" + std::to_string(TestDifficulty) +
                        "  N:" + std::to_string(TestPreDifficulty));
}

void DebugOptions::SetBubbleProgram(char letter) {
    DebugUtils::Log("Tips:", std::string("切换到策略") + letter);
    CommConfigBean config = DataManager::CommConfig();
    config.generatetype = std::string(1, letter);
    DataManager::SetCommConfig(std::move(config));
}

void DebugOptions::SetProgram(char letter) {
    DebugUtils::Log("Tips:", std::string("切换到策略") + letter);
    CommHttpManager::GetTag("tag", [](std::optional<TagInfoStr> reply) {
        if (!reply || reply->value.empty()) return;
        std::string error;
        const std::optional<CommConfigBean> config = TagConfig::Read(reply->value, &error);
        if (!config) {
            platform::Log::Warning("tag \"tag\": the configuration does not read (" + error + "); it stays");
            return;
        }
        platform::Log::Info("TagLabelInfos==>>>  strategy:" + config->strategy + "  " + reply->ToString());
        TagConfig::Apply(*config, reply->label_info);
    });
}

void DebugOptions::DeleteLevel() {
    CommHttpManager::DeletePersistentData();
}

void DebugOptions::ResetUser() {
    CommHttpManager::ResetUser();
}

void DebugOptions::PaseCurrentLevel() {
    if (!PanelMgr::Instance().isShowPanel(PanelName::PanelGame)) return;
    if (GamePlayCtr* level = GamePlayCtr::Live()) level->AnnounceVictory();
}

void DebugOptions::Failure() {
    if (!PanelMgr::Instance().isShowPanel(PanelName::PanelGame)) return;
    GlobalData::Instance().SetRemainBubbleShoot(0);
    if (GamePlayCtr* level = GamePlayCtr::Live()) level->AnnounceDefeated();
}

void DebugOptions::OpenLevel() {
    if (CurLevel < 1) {
        platform::Log::Warning("OpenLevel: level " + std::to_string(CurLevel) +
                               " is below 1; nothing opened");
        return;
    }
    MapData& data = MapData::Instance();
    data.isDirectReply = true;
    if (PanelMgr::Instance().isShowPanel(PanelName::PanelGame)) {
        if (const auto& reset = FlowServices::Get().ResetAllValue) reset();
        if (GamePlayCtr* level = GamePlayCtr::Live()) level->Restart();
        GameSceneController::Instance().StartPlay(CurLevel);
    } else {
        PanelMgr::Instance().SwitchingPanel(PanelName::PanelGame, {CurLevel, 0});
    }
    data.isDirectReply = false;
}

void DebugOptions::NextLevel() {
    CurLevel = (CurLevel > 0 ? CurLevel : CommHttpManager::GetUserInfo().CurrentLevel) + 1;
    OpenLevel();
}

void DebugOptions::UpLevel() {
    CurLevel = (CurLevel > 0 ? CurLevel : CommHttpManager::GetUserInfo().CurrentLevel) - 1;
    OpenLevel();
}

int DebugOptions::GoldAdd() {
    return DataManager::GetGold();
}

void DebugOptions::SetGoldAdd(int value) {
    DataManager::SetGold(value, true);
}

int DebugOptions::DiamondAdd() {
    return DataManager::GetDiamond();
}

void DebugOptions::SetDiamondAdd(int value) {
    DataManager::SetDiamond(value, true);
}

void DebugOptions::SendProp() {
    MsgDispatcher::SendMsg(this, MsgName::MSG_GAME_PROP, {});
}

int DebugOptions::FrozenSet() {
    return DataManager::GetFrozen();
}

void DebugOptions::SetFrozenSet(int value) {
    DataManager::SetFrozen(value);
    SendProp();
}

int DebugOptions::ClockSet() {
    return DataManager::GetClock();
}

void DebugOptions::SetClockSet(int value) {
    DataManager::SetClock(value);
    SendProp();
}

int DebugOptions::BombSet() {
    return DataManager::GetBomb();
}

void DebugOptions::SetBombSet(int value) {
    DataManager::SetBomb(value);
    SendProp();
}

int DebugOptions::FireSet() {
    return DataManager::GetFire();
}

void DebugOptions::SetFireSet(int value) {
    DataManager::SetFire(value);
    SendProp();
}

int DebugOptions::LightSet() {
    return DataManager::GetLight();
}

void DebugOptions::SetLightSet(int value) {
    DataManager::SetLight(value);
    SendProp();
}

int DebugOptions::RainbowSet() {
    return DataManager::GetRainbow();
}

void DebugOptions::SetRainbowSet(int value) {
    DataManager::SetRainbow(value);
    SendProp();
}

void DebugOptions::SetUnlock(int UserNetInfo::*flag, bool on) {
    UserNetInfo info = CommHttpManager::GetUserInfo();
    info.*flag = on ? 1 : 0;
    CommHttpManager::SaveUserInfo(info, false);
    SendProp();
}

bool DebugOptions::FireUnLock() {
    return CommHttpManager::GetUserInfo().lockFire == 1;
}

void DebugOptions::SetFireUnLock(bool on) {
    SetUnlock(&UserNetInfo::lockFire, on);
}

bool DebugOptions::LightUnLock() {
    return CommHttpManager::GetUserInfo().lockLight == 1;
}

void DebugOptions::SetLightUnLock(bool on) {
    SetUnlock(&UserNetInfo::lockLight, on);
}

bool DebugOptions::RainbowUnLock() {
    return CommHttpManager::GetUserInfo().lockRainbow == 1;
}

void DebugOptions::SetRainbowUnLock(bool on) {
    SetUnlock(&UserNetInfo::lockRainbow, on);
}

bool DebugOptions::BombUnLock() {
    return CommHttpManager::GetUserInfo().lockBomb == 1;
}

void DebugOptions::SetBombUnLock(bool on) {
    SetUnlock(&UserNetInfo::lockBomb, on);
}

void DebugOptions::ShowCard() {
    MsgDispatcher::SendMsg(this, MsgName::MSG_SHOW_SKILLSCARD, {true, id});
    id = id == 1 ? 2 : 1;
}

void DebugOptions::ShowExit() {
    EscapeUtils::Escape();
}

void DebugOptions::ShowLoseStar() {
    DialogMgr::Instance().ShowDialog(DialogName::DialogLoseStart, {});
}

void DebugOptions::ShowBuyStepsRv() {
    DialogMgr::Instance().ShowDialog(DialogName::DialogBuyStep, {false});
}

void DebugOptions::ShowBuySteps() {
    DialogMgr::Instance().ShowDialog(DialogName::DialogBuyStep, {true, FailCount});
}

void DebugOptions::ShowDialogPermissions() {
    DialogMgr::Instance().ShowDialog(DialogName::DialogPermissions, {});
}

void DebugOptions::ShowStartAnim() {
    BGManager::Instance().ChangeStart(nullptr, GameSceneController::kSwitchTime);
}

void DebugOptions::ShowWin() {
    GameSceneController::Instance().GameWin({.level = 1, .star = 3, .score = 1000}, -1, -1);
}

void DebugOptions::ShowLose() {
    GameSceneController::Instance().GameLose();
}

void DebugOptions::ShowNetwork() {
    DialogMgr::Instance().ShowDialog(DialogName::DialogOffLine, {});
}

void DebugOptions::ShowEva() {
    DialogMgr::Instance().ShowDialog(DialogName::DialogEvaluation, {});
}

void DebugOptions::ShowTV() {
    DialogMgr::Instance().ShowDialog(DialogName::DialogTVLoad, {});
}

void DebugOptions::ShowAgreement() {
    DialogMgr::Instance().ShowDialog(DialogName::DialogAgreement, {});
}

void DebugOptions::JoinFacebook() {
    FacebookUtils::JoinFacebook();
}

void DebugOptions::SendFireBase() {
    // The dispatcher hands Firebase no parameters of its own: the value stays behind.
    DotManager::Instance().sendEvent("AdLTV_OneDay_Top10Percent", DottingType::Firebase,
                                     DotManager::EventValues{{"value", 123}});
    platform::FirebaseServices& firebase = platform::FirebaseServices::Current();
    firebase.LogEvent("test111");
    firebase.LogEvent("progress", {{"percent", 0.4}});
    firebase.LogEvent(
        "level_up",
        {{"level", std::int64_t{5}}, {"character", std::string("mrspoon")}, {"hit_accuracy", 3.14}});
}

void DebugOptions::GetDyDiff() {
    DynamicDifficultyManagerNew::GetDynamicDifficulty();
}

void DebugOptions::SetMaster() {
    DynamicDifficultyManagerNew::SetMaster();
}

void DebugOptions::SetNoMaster() {
    DynamicDifficultyManagerNew::SetNoMaster();
}

void DebugOptions::SetLevelFailCount() {
    DynamicDifficultyManagerNew::SetLevelFailCount(ddFailLevel, ddFailCount);
}

void DebugOptions::Start() {
    CMPMgr::Instance().Start();
}

void DebugOptions::UMPReset() {
    CMPMgr::Instance().Reset();
}

void DebugOptions::ChangeBg() {
    if (const auto& change = ShopServices::Get().ChangeSkin) change("Bg", IndexBg);
}

void DebugOptions::ChangeBubble() {
    if (const auto& change = ShopServices::Get().ChangeSkin) change("Bubble", IndexBubble);
}

void DebugOptions::UnlockBubble() {
    const auto& unlock = ShopServices::Get().UnlockSkin;
    if (!unlock) return;
    for (int id = 0; id < static_cast<int>(SkinInfoBubbleConfig::Datas().size()); ++id) unlock("Bubble", id);
}

void DebugOptions::UnlockBg() {
    const auto& unlock = ShopServices::Get().UnlockSkin;
    if (!unlock) return;
    for (int id = 0; id < static_cast<int>(SkinInfoBgConfig::Datas().size()); ++id) unlock("Bg", id);
}

void DebugOptions::LockBubble() {
    platform::Engine::Current().preferences().DeleteKey(DataManager::CUR_UNLOCK_SKIN);
}

void DebugOptions::StartSkinGuide() {
    DataManager::SetIsShowSkinGuide(false);
    GameSceneController::Instance().GoToHomeScene();
}

void DebugOptions::OpenGetBubbleReward() {
    const SkinInfoBubbleConfig* row = SkinInfoBubbleConfig::Get(IndexBubble);
    const auto& preview = ShopServices::Get().SkinCenterObj;
    if (!row || !preview) return;
    DialogMgr::Instance().ShowDialog(DialogName::DialogUnlockSkin,
                                     {LanguageManager::GetStr(row->SKinTitle),
                                      preview("skin_" + std::to_string(IndexBubble) + "_bubble")});
}
