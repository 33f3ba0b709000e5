#include "meta/DailyChallengeManager.h"

#include <chrono>

#include "board/GameSetting.h"
#include "board/GlobalData.h"
#include "data/analytics/DotManager.h"
#include "data/player/DataManager.h"
#include "data/tables/DailyChallengeConfig.h"
#include "data/tables/DailyChallengeRewardConfig.h"
#include "framework/core/ComponentEx.h"
#include "framework/core/DebugUtils.h"
#include "framework/core/ListEx.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/TimeUtils.h"
#include "framework/device/AndroidManager.h"
#include "framework/text/LanguageManager.h"
#include "framework/ui/DialogMgr.h"
#include "platform/loop/Engine.h"
#include "platform/ui/Text.h"

namespace {

constexpr int kTextNoGold = 1255;
constexpr std::string_view kAllClearedMsg = "MSG_DAILY_CHALLENGE_WIN_CUSTOMS_CLEARANCE";

bool IsRewardStage(int stage) {
    return stage == 2 || stage == 4 || stage == 5;
}

void Tga(std::string_view name, DotManager::EventValues values = {}) {
    DotManager::Instance().sendEvent(name, DottingType::Tga, std::move(values));
}

}  // namespace

int DailyChallengeManager::curChallengeLevel() const {
    return DataManager::DailyChallengeLevel();
}

int DailyChallengeManager::lastChallengLevel() const {
    return std::max(curChallengeLevel() - 1, 1);
}

bool DailyChallengeManager::IsOpenChallenge() const {
    return GlobalData::IsOpenChallenge();
}

bool DailyChallengeManager::IsCustomsClearance() const {
    return DataManager::IsCustomsClearance();
}

const ChallengeMainData& DailyChallengeManager::GetData() {
    if (!data_) Init();
    if (!data_) data_.emplace();  // no table to draw from: a day without stages
    return *data_;
}

void DailyChallengeManager::Init() {
    if (DataManager::IsCurDayLogin()) {
        Reset();
    } else if (!DataManager::DailyChallengeLevelData()) {
        DebugUtils::Log("challenge", std::string("每日挑战数据错误！"), "red");
        InitChallengeData();
    }
    if (data_) return;
    if (const auto stored = DataManager::DailyChallengeLevelData()) {
        ChallengeMainData parsed;
        std::string error;
        if (platform::FromJsonText(*stored, parsed, &error)) {
            data_ = std::move(parsed);
        } else {
            DebugUtils::LogError({std::string("daily challenge record unreadable: ") + error});
        }
    }
}

void DailyChallengeManager::Reset() {
    DebugUtils::Log("chalenge", std::string("reset chalenge data"));
    DataManager::SetDailyChallengeLevel(1);
    DataManager::SetIsCustomsClearance(false);
    DataManager::SetIsReceiveChallengeReward(false);
    DataManager::SetDailyChallengeLevelData("");
    data_.reset();
    InitChallengeData();
}

void DailyChallengeManager::InitChallengeData() {
    if (DailyChallengeConfig::Datas().size() < static_cast<size_t>(DailyChallengeConfig::GetMaxLevel()))
        return;
    ChallengeMainData day;
    for (int stage = 1; stage <= DailyChallengeConfig::GetMaxLevel(); ++stage) {
        float time = kDefaultTime;
        const auto levels = DailyChallengeConfig::GetLevelsById(stage, time);
        const int level = levels && !levels->empty() ? ListEx::Random(*levels, 1).front() : 0;
        day.datas.push_back({stage, level, time});
    }
    const std::string text = platform::ToJsonText(day);
    DataManager::SetDailyChallengeLevelData(text);
    data_ = std::move(day);
    DebugUtils::Log("challenge", text);
}

const ChallengeLevelData* DailyChallengeManager::GetCurChallengeData() {
    const auto& stages = GetData().datas;
    const int stage = curChallengeLevel();
    if (stage < 1 || stage > static_cast<int>(stages.size())) return nullptr;
    return &stages[static_cast<size_t>(stage - 1)];
}

int DailyChallengeManager::GetCurChallengeLevel() {
    const ChallengeLevelData* stage = GetCurChallengeData();
    return stage ? stage->levelId : 0;
}

float DailyChallengeManager::GetCurTime() {
    const ChallengeLevelData* stage = GetCurChallengeData();
    return stage ? stage->time : kDefaultTime;
}

void DailyChallengeManager::OpenChallenge() {
    if (!GlobalData::IsUnlockChallengeLevel()) return;
    if (DataManager::IsFirstOpenChallengeDialog()) Tga("daily_battle_show");
    Tga("daily_battle_page_show");
    const ChallengeMainData& day = GetData();
    DialogMgr::Instance().ShowDialog(DialogName::DialogDailyChallenge, {curChallengeLevel(), day});
    DebugUtils::Log("Tips", " 当前每日挑战等级:" + std::to_string(curChallengeLevel()) +
                                "  挑战的关卡:" + std::to_string(GetCurChallengeLevel()));
}

void DailyChallengeManager::OnClickRestart(const Action& cb) {
    if (DataManager::GetTickets() >= 1) {
        DataManager::SaveTicket(-1, true);
        if (cb) cb();
    } else if (DataManager::GetGold() < GameSetting::Ins().ticketCast) {
        AndroidManager::ShowToast(LanguageManager::GetStr(kTextNoGold));
    } else if (GlobalData::IsOpenChallenge()) {
        DialogMgr::Instance().ShowDialog(DialogName::DialogTicketBuy, {});
    }
}

void DailyChallengeManager::ChallengeWin() {
    if (IsRewardStage(curChallengeLevel())) DataManager::SetIsReceiveChallengeReward(true);
    SendTgaBattleFinish(1);
    NextChallengeLevel();
}

void DailyChallengeManager::NextChallengeLevel() {
    const int stage = curChallengeLevel();
    if (stage < DailyChallengeConfig::GetMaxLevel()) {
        DataManager::SetDailyChallengeLevel(std::clamp(stage + 1, 1, DailyChallengeConfig::GetMaxLevel()));
        return;
    }
    DebugUtils::Log("Challenge", std::string("已经通关每日挑战"));
    DataManager::SetDailyChallengeLevel(DailyChallengeConfig::GetMaxLevel() + 1);
    DataManager::SetIsCustomsClearance(true);
    MsgDispatcher::SendMsg(this, kAllClearedMsg, {false});
}

void DailyChallengeManager::SendTgaBattleFinish(int type) {
    const std::string pool = lastChallengeRewards.empty() ? "" : platform::ToJsonText(lastChallengeRewards);
    Tga("daily_battle_finish",
        {{"game_first", DataManager::IsFirstChallengeSuccessPass() ? 1 : 0},
         {"game_level", curChallengeLevel()},
         {"game_finish_type", type},
         {"game_time ", static_cast<float>(std::max(GlobalData::LevelTimeConsuming, 0))},
         {"Reward_Pool ", pool}});
    DataManager::SetIsFirstChallengeSuccessPass(false);
}

void DailyChallengeManager::ChallengeReward() {
    const int stage = lastChallengLevel();
    if (!IsRewardStage(stage)) return;
    lastChallengeRewards = DailyChallengeRewardConfig::GetRandomReward(stage);
    if (lastChallengeRewards.empty()) DebugUtils::Log("challenge", std::string("奖励不存在！！"), "red");
}

void DailyChallengeManager::ShowDailyRwardPanel() {
    if (lastChallengeRewards.empty()) return;
    DialogMgr::Instance().ShowDialog(DialogName::DialogDailyClgReward, {lastChallengeRewards});
}

void DailyChallengeManager::StartCountDown(platform::Text* text, const platform::Living& owner) {
    _disposable.Dispose();
    platform::Ref<platform::Text> target(text);
    // Bound to the owner; the manager is asked for at each tick, not held.
    _disposable = platform::Engine::Current().timers().Every(
        1, owner, [target] { DailyChallengeManager::Instance().CountDownTick(target.Get()); });
}

void DailyChallengeManager::CountDownTick(platform::Text* text) {
    if (!IsCustomsClearance()) {
        if (text) ComponentEx::SetActive(text, false);
        return;
    }
    const auto now = TimeUtils::GetNowDateTime();
    const auto midnight = std::chrono::floor<std::chrono::days>(now) + std::chrono::days(1);
    const int64_t left = std::chrono::duration_cast<std::chrono::seconds>(midnight - now).count();
    if (left <= 1) {
        DebugUtils::Log("Challenge", std::string("reset challenge data!"));
        Reset();
    }
    countDownInfo = TimeUtils::SecondFormatHhMmSs(left);
    if (text) text->SetText(countDownInfo);
}
