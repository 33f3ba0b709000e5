/*
 * Carries out what the debug console's rows ask for, mostly by passing the request to the manager
 * that owns the matter. Some values are kept in the profile or in DataManager; typed inputs such
 * as CurLevel or LockLevel wait in this object until a button uses them. The home, shop and ad
 * features are reached through tables of functions that may be empty, in which case a press does
 * nothing and a getter gives a fallback. Changes to ball counts and unlocks are stored first and
 * then announced with a message.
 */
#include "shell/DebugOptions.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "board/GlobalData.h"
#include "board/IBubbleBoard.h"
#include "board/MapData.h"
#include "data/analytics/DotManager.h"
#include "data/backend/CommHttpManager.h"
#include "data/player/DataManager.h"
#include "data/tables/LevelConfig.h"
#include "data/tables/SkinInfoBgConfig.h"
#include "data/tables/SkinInfoBubbleConfig.h"
#include "data/tables/TaskConfig.h"
#include "framework/core/DebugUtils.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/ProfileMgr.h"
#include "framework/core/TimeUtils.h"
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
#include "shell/DebugServices.h"
#include "shell/EscapeUtils.h"
#include "shell/ShopServices.h"
#include "shell/TagConfig.h"

namespace {

// The stored debug switches.
constexpr std::string_view kIsOpenLogKey = "IsOpenLog";
// The exact spelling, small first letter included, is the stored name. Changing it would leave the
// old value behind and make the getter return its default.
constexpr std::string_view kIsClearAllKey = "isClearAll";
constexpr std::string_view kIsNetworkKey = "isNetwork";
constexpr std::string_view kNetworkTypeKey = "NetworkType";
constexpr std::string_view kIsInitIAPKey = "IsInitIAP";

// The crazy box counts its rewards from this index after a reset.
constexpr int kCrazyBoxResetIndex = 9;
// The levels the pack checks are asked for.
constexpr int kLimitPackLevel = 20;
constexpr int kDifficultyPackLevel = 38;

// The table is fetched again on each use, so a function installed later is found by the next
// press.
const DebugHomeServices& Home() {
    return DebugHomeServices::Get();
}

const DebugAdServices& Ads() {
    return DebugAdServices::Get();
}

// Calls a service member that may be empty.
template <class F, class... Args>
void Call(const F& member, Args&&... args) {
    // An empty std::function tests false, so a missing service is skipped instead of throwing. The
    // result is dropped, so methods that need one, such as TestAdPlatform, test the member
    // themselves.
    if (member) member(std::forward<Args>(args)...);
}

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

// Replaces the whole list of level records. With LockLevel 3 the list becomes levels 1, 2 and 3,
// and the current level becomes 4. A number lower than the player's progress therefore also
// removes the records above it.
void DebugOptions::UnLockLevel() {
    // Below 1 the loop further down would add no record, and back() must not be called on an empty
    // list.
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
        // The field itself is lowered, so the console shows the level that was really used. When
        // the table reports a last level of 0, the number is not capped.
        LockLevel = last;
    }
    // A local copy: the edits below count only once SaveUserInfo has been given it.
    UserNetInfo info = CommHttpManager::GetUserInfo();
    info.Levels.clear();
    for (int level = 1; level <= LockLevel; ++level) info.Levels.push_back({level, 3, 0});
    // The list holds at least one record here, since LockLevel is 1 or more.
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

// Reads 4 until a type has been stored.
int DebugOptions::NetworkType() {
    return ProfileMgr::GetInt(kNetworkTypeKey, 4);
}

void DebugOptions::SetNetworkType(int type) {
    ProfileMgr::SaveInt(kNetworkTypeKey, type);
}

// Reads true until something is stored, unlike the other profile switches here, which start out
// false.
bool DebugOptions::IsInitIAP() {
    return ProfileMgr::GetBoolean(kIsInitIAPKey, true);
}

void DebugOptions::SetIsInitIAP(bool on) {
    ProfileMgr::SaveBoolean(kIsInitIAPKey, on);
}

// This switch and the two level-skipping ones below live in DataManager variables; nothing here
// saves them to the profile.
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

// Reads and writes the count the running level itself uses, so there is no separate debug copy to
// keep in step.
int DebugOptions::LevelStep() {
    return GlobalData::Instance().RemainBubbleShoot();
}

void DebugOptions::SetLevelStep(int steps) {
    GlobalData::Instance().SetRemainBubbleShoot(steps);
}

void DebugOptions::SetTestMySteryId() {
    // From here on DataManager holds the id; typing another number in the console changes only
    // this object's field until the next press.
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
    // The clamped values go back into the fields before they are copied, so the console and
    // DataManager agree: a typed -3 becomes 0 in both.
    TestDifficulty = std::clamp(TestDifficulty, 0, kMaxDifficulty);
    TestPreDifficulty = std::clamp(TestPreDifficulty, 0, kMaxDifficulty);
    DataManager::TestDifficuty = TestDifficulty;
    DataManager::TestPreDifficuty = TestPreDifficulty;
    platform::Log::Info("设置难度 M:" + std::to_string(TestDifficulty) +
                        "  N:" + std::to_string(TestPreDifficulty));
}

// Changes only the generation type, by taking the current configuration, replacing that one field
// and handing the whole back. For 'C' the field becomes the text "C"; the other settings stay as
// they were.
void DebugOptions::SetBubbleProgram(char letter) {
    DebugUtils::Log("Tips:", std::string("切换到策略") + letter);
    CommConfigBean config = DataManager::CommConfig();
    config.generatetype = std::string(1, letter);
    DataManager::SetCommConfig(std::move(config));
}

// The configuration in use stays until a reply has arrived, is not empty and can be read. The
// callback captures nothing, so it does not depend on this object when the reply comes.
void DebugOptions::SetProgram(char letter) {
    DebugUtils::Log("Tips:", std::string("切换到策略") + letter);
    CommHttpManager::GetTag("tag", [](std::optional<TagInfoStr> reply) {
        // No reply and an empty value end quietly; only text that fails to read is worth a
        // warning, with the reader's reason in it.
        if (!reply || reply->value.empty()) return;
        std::string error;
        const std::optional<CommConfigBean> config = TagConfig::Read(reply->value, &error);
        if (!config) {
            platform::Log::Warning("tag \"tag\": the configuration does not read (" + error + "); it stays");
            return;
        }
        platform::Log::Info("TagLabelInfos==>>>  strategy:" + config->strategy + "  " + reply->ToString());
        // The label information travels with the configuration, as both come from the same reply.
        TagConfig::Apply(*config, reply->label_info);
    });
}

void DebugOptions::DeleteLevel() {
    CommHttpManager::DeletePersistentData();
}

void DebugOptions::ResetUser() {
    CommHttpManager::ResetUser();
}

// Needs the game panel on screen as well as a live level, because the press can come from any
// screen.
void DebugOptions::PaseCurrentLevel() {
    if (!PanelMgr::Instance().isShowPanel(PanelName::PanelGame)) return;
    if (GamePlayCtr* level = GamePlayCtr::Live()) level->AnnounceVictory();
}

void DebugOptions::Failure() {
    if (!PanelMgr::Instance().isShowPanel(PanelName::PanelGame)) return;
    // The shots are set to 0 before the defeat is announced, so code reacting to the announcement
    // finds none left.
    GlobalData::Instance().SetRemainBubbleShoot(0);
    if (GamePlayCtr* level = GamePlayCtr::Live()) level->AnnounceDefeated();
}

// Opens CurLevel, either within the game panel when it is already showing or by switching to that
// panel. isDirectReply is true only while this call does the opening.
void DebugOptions::OpenLevel() {
    // Refusing before the flag is raised means this early return cannot leave isDirectReply on.
    if (CurLevel < 1) {
        platform::Log::Warning("OpenLevel: level " + std::to_string(CurLevel) +
                               " is below 1; nothing opened");
        return;
    }
    MapData& data = MapData::Instance();
    data.isDirectReply = true;
    if (PanelMgr::Instance().isShowPanel(PanelName::PanelGame)) {
        // The order matters: shared values are reset and the live level restarted before StartPlay
        // begins the requested one, so the new level does not start on what the last one left.
        if (const auto& reset = FlowServices::Get().ResetAllValue) reset();
        if (GamePlayCtr* level = GamePlayCtr::Live()) level->Restart();
        GameSceneController::Instance().StartPlay(CurLevel);
    } else {
        PanelMgr::Instance().SwitchingPanel(PanelName::PanelGame, {CurLevel, 0});
    }
    data.isDirectReply = false;
}

// A CurLevel of 0 or less counts as not given, and the player's current level is used instead:
// with 7 there, level 8 opens. The result stays in CurLevel, so the next press goes on from it.
void DebugOptions::NextLevel() {
    CurLevel = (CurLevel > 0 ? CurLevel : CommHttpManager::GetUserInfo().CurrentLevel) + 1;
    OpenLevel();
}

// From level 1 this arrives at 0, which OpenLevel refuses with a warning. The 0 then counts as not
// given on the next press.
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

// Tells listeners that a ball count or an unlock has changed. It carries no values, so callers
// must store the change before calling it.
void DebugOptions::SendProp() {
    MsgDispatcher::SendMsg(this, MsgName::MSG_GAME_PROP, {});
}

int DebugOptions::FrozenSet() {
    return DataManager::GetFrozen();
}

// Store first, then announce, so a listener that reads the count on the message gets the new one.
// The other ball setters follow the same order.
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

// Serves all four unlock switches; the pointer to a member picks which flag of the user record to
// change. A flag of 1 means unlocked and 0 locked, although the fields are named lock. The rest of
// the record is saved back as it was read.
void DebugOptions::SetUnlock(int UserNetInfo::*flag, bool on) {
    UserNetInfo info = CommHttpManager::GetUserInfo();
    info.*flag = on ? 1 : 0;
    CommHttpManager::SaveUserInfo(info, false);
    SendProp();
}

// Only exactly 1 counts as unlocked, matching what SetUnlock writes; the three getters like it
// compare in the same way.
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

// Successive presses alternate between cards 1 and 2. The message is sent with the present id
// before the switch, and an id other than 1 turns into 1.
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

// Opens the same dialog as ShowBuyStepsRv, but with true as the first argument and FailCount, as
// typed in the console, as the second.
void DebugOptions::ShowBuySteps() {
    DialogMgr::Instance().ShowDialog(DialogName::DialogBuyStep, {true, FailCount});
}

void DebugOptions::ShowDialogPermissions() {
    DialogMgr::Instance().ShowDialog(DialogName::DialogPermissions, {});
}

void DebugOptions::ShowStartAnim() {
    // Uses the scene controller's own switch time, so a change to that constant applies here as
    // well.
    BGManager::Instance().ChangeStart(nullptr, GameSceneController::kSwitchTime);
}

// Goes through the controller's win handling instead of opening a dialog directly. The result is
// fixed at level 1, 3 stars and a score of 1000, whichever level is open.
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
    // These events go straight to Firebase, past DotManager, and so keep their parameters: one has
    // none, one a single decimal, and one mixes a whole number, a text and a decimal.
    platform::FirebaseServices& firebase = platform::FirebaseServices::Current();
    firebase.LogEvent("test111");
    firebase.LogEvent("progress", {{"percent", 0.4}});
    // The types are spelled out because bare literals would be an int and a const char*.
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
    // The first argument names the kind of skin, "Bg" or "Bubble"; UnlockSkin is called with the
    // same two words.
    if (const auto& change = ShopServices::Get().ChangeSkin) change("Bg", IndexBg);
}

void DebugOptions::ChangeBubble() {
    if (const auto& change = ShopServices::Get().ChangeSkin) change("Bubble", IndexBubble);
}

// Unlocks ids from 0 up to one less than the number of rows, so a table of 4 rows gives 0 to 3.
// This relies on the ids being numbered from 0 without gaps.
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

// Deletes the stored unlocks outright instead of writing an empty value, so the next read finds no
// entry.
void DebugOptions::LockBubble() {
    platform::Engine::Current().preferences().DeleteKey(DataManager::CUR_UNLOCK_SKIN);
}

void DebugOptions::StartSkinGuide() {
    // The mark is cleared before the move, so the home scene already finds it false when it opens.
    DataManager::SetIsShowSkinGuide(false);
    GameSceneController::Instance().GoToHomeScene();
}

// Needs both a table row for IndexBubble and the shop's preview function, and quietly opens
// nothing without them. Index 3 asks for the preview "skin_3_bubble".
void DebugOptions::OpenGetBubbleReward() {
    const SkinInfoBubbleConfig* row = SkinInfoBubbleConfig::Get(IndexBubble);
    const auto& preview = ShopServices::Get().SkinCenterObj;
    if (!row || !preview) return;
    DialogMgr::Instance().ShowDialog(DialogName::DialogUnlockSkin,
                                     {LanguageManager::GetStr(row->SKinTitle),
                                      preview("skin_" + std::to_string(IndexBubble) + "_bubble")});
}

// The value is kept in this object even when no home service is there to receive it.
void DebugOptions::SetIsShow(bool on) {
    isShow = on;
    Call(Home().ShowMapGm, on);
}

void DebugOptions::TestRevenue() {
    // Without a formatter the raw input is logged. std::to_string then prints six decimals, so 1.5
    // appears as 1.500000.
    const double rounded = Ads().FormatToDecimal ? Ads().FormatToDecimal(InputRevenue) : InputRevenue;
    platform::Log::Error(std::to_string(rounded));
}

void DebugOptions::RewardReceive() {
    // The reward is marked as received before the two home services run. The stage is read only
    // for the log line, with 1 standing in when the service is missing.
    DataManager::SetIsReceiveChallengeReward(true);
    Call(Home().DrawChallengeReward);
    Call(Home().ShowChallengeReward);
    const int stage = Home().ChallengeStage ? Home().ChallengeStage() : 1;
    platform::Log::Info("领取奖励测试  " + std::to_string(stage));
}

void DebugOptions::PassAllChallenge() {
    // One past the last of the five stages: the day is done.
    constexpr int kAllCleared = 6;
    DataManager::SetIsCustomsClearance(true);
    DataManager::SetDailyChallengeLevel(kAllCleared);
    platform::Log::Info("一键通关每日挑战  " + std::to_string(DataManager::DailyChallengeLevel()));
}

void DebugOptions::ResetChallenge() {
    Call(Home().ResetChallenge);
    platform::Log::Info("初始化每日挑战关卡");
}

void DebugOptions::ResetChallengeGuide() {
    DataManager::SetIsShowChallengeGuide(false);
    platform::Log::Info("初始化每日挑战引导");
}

// Does nothing outside a level, or when the level has no board yet: both pointers are tested
// before the skill is used.
void DebugOptions::OnClockAbility() {
    GamePlayCtr* level = GamePlayCtr::Live();
    if (IBubbleBoard* board = level ? level->_bubbleBoard.Get() : nullptr) board->ClockSkill();
}

void DebugOptions::CompleteTask() {
    Call(Home().CompleteTask);
}

void DebugOptions::CompleteRoundTask() {
    Call(Home().CompleteRoundTask);
}

void DebugOptions::CompleteAllTodayTask() {
    Call(Home().CompleteAllTodayTask);
}

void DebugOptions::ShowbuyWait() {
    DialogMgr::Instance().ShowDialog(DialogName::DialogBuyWait, {});
}

void DebugOptions::ClosebuyWait() {
    DialogMgr::Instance().HideDialog(DialogName::DialogBuyWait);
}

void DebugOptions::ShowTask() {
    DialogMgr::Instance().ShowDialog(DialogName::DialogTask, {});
}

// Draws a random chest reward on each press, so repeated presses can show different lists. Without
// a chest row there is nothing to draw, and a warning replaces the dialog.
void DebugOptions::ShowTaskRew() {
    std::optional<std::vector<TaskRewardItem>> rewards = TaskConfig::RandomChestReward();
    if (!rewards) {
        platform::Log::Warning("ShowTaskRew: the task table has no chest row; nothing opened");
        return;
    }
    DialogMgr::Instance().ShowDialog(DialogName::DialogTaskReward, {std::move(*rewards)});
}

void DebugOptions::EnterGamePop() {
    Call(ShopServices::Get().EnterGamePop);
}

void DebugOptions::Limit2() {
    Call(ShopServices::Get().CheckLimit2, kLimitPackLevel);
}

void DebugOptions::Difficulty() {
    Call(ShopServices::Get().CheckDifficulty, kDifficultyPackLevel);
}

void DebugOptions::GetRacePassLevel() {
    Call(Home().RacePassLevel);
}

void DebugOptions::StartCountdown() {
    Call(Home().StartRaceCountdown);
}

void DebugOptions::DeleteActiveTime() {
    Call(Home().DeleteRaceTime);
}

// Falls back to a default LocalDateTime when there is no race service, so the row still has a text
// to show. ActiveOverTime does the same.
std::string DebugOptions::RaceUnlockTime() {
    return TimeUtils::DateTimeText(Home().RaceUnlockTime ? Home().RaceUnlockTime() : LocalDateTime{});
}

std::string DebugOptions::ActiveOverTime() {
    return TimeUtils::DateTimeText(Home().ActiveOverTime ? Home().ActiveOverTime() : LocalDateTime{});
}

void DebugOptions::InitActiveTime() {
    Call(Home().InitRaceTime);
}

void DebugOptions::GetNames() {
    Call(Home().RaceNames);
}

void DebugOptions::Reset() {
    Call(Home().ResetRace);
}

void DebugOptions::CrazyBoxReset() {
    DataManager::SetSkinShowIndex(kCrazyBoxResetIndex);
}

void DebugOptions::LuckyBox1Reset() {
    Call(ShopServices::Get().ResetBox1Data);
}

void DebugOptions::OpenDailyReward() {
    DialogMgr::Instance().ShowDialog(DialogName::DialogDayReward, {});
}

void DebugOptions::DailyRewardClearIndex() {
    DataManager::SetDailyRvIndex(0);
}

void DebugOptions::GetCoin() {
    Call(ShopServices::Get().GetCoinByRv);
}

void DebugOptions::GetDiamond() {
    Call(ShopServices::Get().GetDiamondByRv);
}

// A missing service reads as off, thanks to the test before the call; IsShowMaxDebug follows the
// same pattern.
bool DebugOptions::IsPubMaticTestMode() {
    return Ads().IsPubMaticTestMode && Ads().IsPubMaticTestMode();
}

void DebugOptions::SetIsPubMaticTestMode(bool on) {
    Call(Ads().SetIsPubMaticTestMode, on);
}

bool DebugOptions::IsShowMaxDebug() {
    return Ads().IsShowMaxDebug && Ads().IsShowMaxDebug();
}

void DebugOptions::SetIsShowMaxDebug(bool on) {
    Call(Ads().SetIsShowMaxDebug, on);
}

// Here a missing service reads as on, the opposite of the two switches above: ads count as shown
// unless a service says otherwise.
bool DebugOptions::IsShowAd() {
    return !Ads().IsShowAd || Ads().IsShowAd();
}

void DebugOptions::SetIsShowAd(bool on) {
    Call(Ads().SetIsShowAd, on);
}

// Shared by the rows that choose a network, one value per ad type. 0 is returned when no service
// is installed.
int DebugOptions::TestAdPlatform(std::string_view adType) {
    return Ads().TestPlatform ? Ads().TestPlatform(adType) : 0;
}

void DebugOptions::SetTestAdPlatform(std::string_view adType, int value) {
    Call(Ads().SetTestPlatform, adType, value);
}

void DebugOptions::ShowMREC() {
    Call(AdServices::Get().ShowMREC, MrecLocation::Test);
}

void DebugOptions::CloseMREC() {
    Call(AdServices::Get().CloseMREC);
}

void DebugOptions::ShowBanner() {
    Call(AdServices::Get().ShowBanner);
}

// Hides the banner through the general ad services; DestroyBanner is a separate function of the
// debug ad services.
void DebugOptions::CloseBanner() {
    Call(AdServices::Get().HideBanner);
}

void DebugOptions::DestroyBanner() {
    Call(Ads().DestroyBanner);
}

// Asks for the ad under the test location, so the request carries none of the game's own places;
// ShowInter does likewise.
void DebugOptions::ShowRv() {
    Call(Ads().ShowRvDirect, Reward{RewardLocation::test, 0}, nullptr);
}

void DebugOptions::ShowInter() {
    Call(Ads().ShowInterDirect, InterLocation::test, nullptr);
}

void DebugOptions::OpenAdInspector() {
    Call(Ads().OpenAdInspector);
}
