/*
 * Runs the daily challenge: draws one level and time for each stage, stores the draw as JSON
 * through DataManager and starts the stage the player has reached. DataManager holds the lasting
 * state (stage, cleared flag, draw and its day), while data_ caches the parsed draw. Reads of the
 * stage pass through CheckNewDay, so a stale day is reset before its values are used. A win moves
 * the stage on at once, so the reward calls come after it and look one stage back: ChallengeReward
 * draws, ShowDailyRwardPanel shows and ReceiveReward pays.
 */
#include "meta/DailyChallengeManager.h"

#include <algorithm>
#include <any>
#include <chrono>
#include <utility>

#include "board/GameSetting.h"
#include "board/GlobalData.h"
#include "board/MapData.h"
#include "data/analytics/DotManager.h"
#include "data/player/DataManager.h"
#include "data/tables/DailyChallengeConfig.h"
#include "data/tables/DailyChallengeRewardConfig.h"
#include "framework/core/ComponentEx.h"
#include "framework/core/DebugUtils.h"
#include "framework/core/ListEx.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/TimeUtils.h"
#include "framework/text/LanguageManager.h"
#include "framework/ui/DialogBase.h"
#include "framework/ui/DialogMgr.h"
#include "framework/ui/DynamicLoad.h"
#include "framework/ui/PanelMgr.h"
#include "meta/DayKey.h"
#include "meta/MapListCard.h"
#include "platform/data/Resources.h"
#include "platform/loop/Engine.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"
#include "shell/ThirdPluginManager.h"

namespace {

constexpr int kTextNoGold = 1255;
constexpr int kTextAllCleared = 1314;
constexpr int kChallengeMode = 1;  // the in-level panel's mode for a challenge stage
constexpr float kGuideDelay = 0.5f;
constexpr std::string_view kAllClearedMsg = "MSG_DAILY_CHALLENGE_WIN_CUSTOMS_CLEARANCE";
constexpr std::string_view kRewardReason = "每日挑战";

bool IsRewardStage(int stage) {
    return stage == 2 || stage == 4 || stage == 5;
}

void Tga(std::string_view name, DotManager::EventValues values = {}) {
    DotManager::Instance().sendEvent(name, DottingType::Tga, std::move(values));
}

void Log(std::string_view tag, const std::string& message, std::string_view colour = "white") {
    DebugUtils::Log(tag, message, colour);
}

// The first-use click report, sent once in the game's lifetime: 1 a stage start, 2 a close.
void SendFirstClick(int clickType) {
    // A start and a close share this flag, so whichever comes first is the one reported.
    // OpenChallenge reads the same flag for its first-show event and does not clear it.
    if (!DataManager::IsFirstOpenChallengeDialog()) return;
    Tga("daily_battle_click", {{"click_type", clickType}, {"ticket_account", DataManager::GetTickets()}});
    DataManager::SetIsFirstOpenChallengeDialog(false);
}

// Runs the action the level start dialog hands to its opener: the one that closes the dialog.
void RunHandedAction(const std::any& value) {
    // The pointer form of any_cast gives null for an empty value or another type, so such a value
    // is ignored instead of throwing. The stored type must be exactly std::function<void()>; a
    // bare lambda in the any would not match.
    if (const auto* action = std::any_cast<std::function<void()>>(&value); action && *action) (*action)();
}

}  // namespace

// Makes its check on the first call and returns at once afterwards. A stored draw day that differs
// from today's date text is enough for a reset, and so is IsCurDayLogin returning true.
void DailyChallengeManager::CheckNewDay() {
    if (dayChecked_) return;
    dayChecked_ = true;
    if (DataManager::IsCurDayLogin() || DataManager::DailyChallengeDrawDay() != TodayDateText()) Reset();
}

int DailyChallengeManager::curChallengeLevel() {
    CheckNewDay();
    return DataManager::DailyChallengeLevel();
}

// The stage just won, once ChallengeWin has moved on: stage 5 gives 4. Stage 1 has none before it
// and gives 1.
int DailyChallengeManager::lastChallengLevel() {
    return std::max(curChallengeLevel() - 1, 1);
}

bool DailyChallengeManager::IsOpenChallenge() const {
    return GlobalData::IsOpenChallenge();
}

bool DailyChallengeManager::IsCustomsClearance() {
    CheckNewDay();
    return DataManager::IsCustomsClearance();
}

float DailyChallengeManager::time() const {
    return static_cast<float>(std::max(GlobalData::LevelTimeConsuming, 0));
}

// The reference points into data_, so a Reset makes it stale; fetch it again rather than keep it.
const ChallengeMainData& DailyChallengeManager::GetData() {
    if (!data_) Init();
    // The empty day is cached as well, so a failed draw is not tried again on each call, but after
    // the next Reset.
    if (!data_) data_.emplace();  // nothing to draw from: a day without stages
    return *data_;
}

void DailyChallengeManager::Init() {
    CheckNewDay();
    // CheckNewDay may have reset and drawn the day already, in which case there is nothing left to
    // load.
    if (!data_) LoadStored();
}

void DailyChallengeManager::LoadStored() {
    const auto stored = DataManager::DailyChallengeLevelData();
    // Reset writes empty text and a failed draw leaves it so, which makes empty mean that no draw
    // is stored yet.
    if (!stored || stored->empty()) {
        Log("challenge", "每日挑战数据错误！", "red");
        InitChallengeData();
        return;
    }
    ChallengeMainData parsed;
    std::string error;
    if (!platform::FromJsonText(*stored, parsed, &error)) {
        // An unreadable record is drawn again; the stage reached today stays.
        DebugUtils::LogError({std::string("daily challenge record unreadable, drawn again: ") + error});
        InitChallengeData();
        return;
    }
    data_ = std::move(parsed);
}

void DailyChallengeManager::Reset() {
    Log("chalenge", "reset chalenge data");
    // Without the flag the next read of the stage could reset again: after a failed draw, for one,
    // the stored draw day still differs from today.
    dayChecked_ = true;  // a reset is the day's start
    DataManager::SetDailyChallengeLevel(1);
    DataManager::SetIsCustomsClearance(false);
    DataManager::SetIsReceiveChallengeReward(false);
    DataManager::SetDailyChallengeLevelData("");
    // The cache is dropped before the draw, because a draw that fails returns without touching
    // data_ and yesterday's stages would stay in use.
    data_.reset();
    InitChallengeData();
}

// Draws the whole day or nothing. Both early returns leave the stored text, the draw day and data_
// as they were, so a later run finds the day still undrawn and tries again.
void DailyChallengeManager::InitChallengeData() {
    const int stages = DailyChallengeConfig::GetMaxLevel();
    if (DailyChallengeConfig::Datas().size() < static_cast<size_t>(stages)) {
        DebugUtils::LogError({std::string("daily challenge table has fewer rows than stages; no draw")});
        return;
    }
    ChallengeMainData day;
    for (int stage = 1; stage <= stages; ++stage) {
        // Set afresh for each stage, so a time from one stage cannot carry over to the next.
        float time = kDefaultTime;
        const auto levels = DailyChallengeConfig::GetLevelsById(stage, time);
        if (!levels || levels->empty()) {
            // A day with a stage that cannot be played is not stored.
            DebugUtils::LogError(
                {"daily challenge stage " + std::to_string(stage) + " has no level; no draw"});
            return;
        }
        // The check for an empty list above matters here: front() needs a level to have been
        // picked.
        day.datas.push_back({stage, ListEx::Random(*levels, 1).front(), time});
    }
    const std::string text = platform::ToJsonText(day);
    DataManager::SetDailyChallengeLevelData(text);
    DataManager::SetDailyChallengeDrawDay(TodayDateText());
    ChallengeMainData stored;
    // The cache is read back from the stored text, so this run plays the same values a restart
    // would load. The drawn record is used directly if that text cannot be parsed.
    data_ = platform::FromJsonText(text, stored) ? std::move(stored) : std::move(day);
    Log("challenge", text);
}

// Stages count from 1 and the list from 0, so stage 3 is entry 2. After the last of five stages
// the stored stage is 6, which is out of range and gives null. The pointer is into data_ and lasts
// until the next Reset.
const ChallengeLevelData* DailyChallengeManager::GetCurChallengeData() {
    const int stage = curChallengeLevel();
    const auto& stages = GetData().datas;
    if (stage < 1 || stage > static_cast<int>(stages.size())) return nullptr;
    return &stages[static_cast<size_t>(stage - 1)];
}

// Returns 0 when there is no stage to play; the methods that start a level or take a ticket test
// for that value.
int DailyChallengeManager::GetCurChallengeLevel() {
    const ChallengeLevelData* stage = GetCurChallengeData();
    return stage ? stage->levelId : 0;
}

float DailyChallengeManager::GetCurTime() {
    const ChallengeLevelData* stage = GetCurChallengeData();
    return stage ? stage->time : kDefaultTime;
}

int DailyChallengeManager::GetChallengeLevelById(int id) {
    const auto& stages = GetData().datas;
    if (id < 1 || id > static_cast<int>(stages.size())) {
        DebugUtils::LogError({"daily challenge has no stage " + std::to_string(id)});
        return 0;
    }
    const ChallengeLevelData& stage = stages[static_cast<size_t>(id - 1)];
    // A stage whose id does not match its place is logged, yet its level is still returned.
    if (stage.id != id) Log("challenge", "挑战数据错误！ 检查", "red");
    return stage.levelId;
}

const PropsConfig* DailyChallengeManager::GetPropsConfigById(int id) const {
    return PropsConfig::Get(id);
}

platform::SpritePtr DailyChallengeManager::GetSprite(std::string_view name) const {
    // The list is kept after the first successful load. A failed load leaves it null, so the next
    // call tries again and logs again.
    if (!IconSprites) {
        IconSprites = platform::Resources().LoadRecord<M_SpritesNoKey>(std::string(kIconList));
        if (!IconSprites) {
            DebugUtils::LogError({"no sprite list " + std::string(kIconList)});
            return nullptr;
        }
    }
    for (const platform::SpritePtr& sprite : IconSprites->spriteTags)
        if (sprite && sprite->name() == name) return sprite;
    return nullptr;
}

void DailyChallengeManager::OpenChallenge() {
    // While the challenge is locked nothing is reported or shown, so a caller cannot take it for
    // granted that the dialog is open afterwards.
    if (!GlobalData::IsUnlockChallengeLevel()) return;
    if (DataManager::IsFirstOpenChallengeDialog()) Tga("daily_battle_show");
    Tga("daily_battle_page_show");
    const int stage = curChallengeLevel();
    DialogMgr::Instance().ShowDialog(DialogName::DialogDailyChallenge, {stage, GetData()});
    Log("Tips", " 当前每日挑战等级:" + std::to_string(stage) +
                    "  挑战的关卡:" + std::to_string(GetCurChallengeLevel()));
}

void DailyChallengeManager::ExitChallenge() {
    IsAutoChanllenge = false;
    // Sends nothing if a stage start was reported first.
    SendFirstClick(2);
}

void DailyChallengeManager::OpenStartDialog() {
    const int stage = curChallengeLevel();
    const bool cleared = IsCustomsClearance();
    Log("challenge",
        "Challenge OpenStartDialog  " + std::to_string(stage) + "  " + (cleared ? "True" : "False"));
    // Either sign of a finished day is enough: a stage past the last one or the cleared flag. The
    // toast shows the countdown text as CountDownTick last wrote it.
    if (stage > DailyChallengeConfig::GetMaxLevel() || cleared) {
        ThirdPluginManager::ShowToast(LanguageManager::GetStr(kTextAllCleared, {countDownInfo}));
        return;
    }
    const int levelId = GetCurChallengeLevel();
    if (levelId == 0) {
        DebugUtils::LogError({"daily challenge stage " + std::to_string(stage) + " has no level to start"});
        return;
    }
    auto card = std::make_shared<MapListCard>();
    // The card carries the stage number, not the level id, which is used below to look up the
    // bubble count. Without level info the count keeps its default.
    card->levelNetInfo = {stage, 0, 0};
    int mapped = levelId;
    if (const auto file = MapData::Instance().GetLevelInfo(levelId, mapped, true))
        card->NumBubbles = file->NB;

    // The dialog passes in the action that closes it. It is run from the success callback, so when
    // a start is refused, for example for want of a ticket, both dialogs stay open.
    std::function<void(std::any)> start = [](const std::any& closeStart) {
        DailyChallengeManager::Instance().EnterChallengeLevel(-1, [closeStart] {
            DialogMgr::Instance().HideDialog(DialogName::DialogDailyChallenge);
            RunHandedAction(closeStart);
        });
    };
    DialogBase* dialog = DialogMgr::Instance().ShowDialog(DialogName::DialogStartGame, {card, true, start});

    // The guide points at the start button, so it is left out when a start would be refused.
    if (DataManager::GetTickets() < 1 || !GlobalData::IsUnlockChallengeLevel() ||
        DataManager::IsShowChallengeGuide())
        return;
    platform::SceneObject* button =
        dialog ? DynamicLoad::FindObject(dialog->gameObject(), "Btn_Start") : nullptr;
    OpenGuide(
        button, 3,
        [] {
            // The guide's click does not come through the start dialog, so no closing action is
            // handed over and both dialogs are hidden by name.
            DailyChallengeManager::Instance().EnterChallengeLevel(-1, [] {
                DialogMgr::Instance().HideDialog(DialogName::DialogStartGame);
                DialogMgr::Instance().HideDialog(DialogName::DialogDailyChallenge);
            });
        },
        321.0f, ChallengeGuideType::Guide3);
}

// A level of -1 means the current stage; another number is accepted when it equals that stage, so
// earlier and later stages cannot be started. The success callback runs last, after the panel
// switch and the ticket, and is not called when the start is refused.
void DailyChallengeManager::EnterChallengeLevel(int level, const Action& success) {
    if (IsCustomsClearance()) {
        Log("challenge", "每日挑战已经通关！");
        return;
    }
    const int stage = curChallengeLevel();
    if (level == -1) level = stage;
    if (!GlobalData::IsUnlockChallengeLevel() || level != stage) return;
    const int levelId = GetCurChallengeLevel();
    if (levelId == 0) {
        DebugUtils::LogError({"daily challenge stage " + std::to_string(stage) + " has no level to start"});
        return;
    }
    // Set ahead of the ticket check, so it is also true while the ticket dialog is open.
    // ExitChallenge clears it.
    IsAutoChanllenge = true;
    if (DataManager::IsFirstChallengeDialogClickStart()) {
        DataManager::SetIsFirstChallengeDialogClickStart(false);
        SendFirstClick(1);
    }
    if (DataManager::GetTickets() <= 0) {
        OpenTicketDialog();
        return;
    }
    // The game panel gets the level id, not the stage. The refusals are all behind by now, so a
    // ticket is taken only for a start that goes ahead.
    PanelMgr::Instance().SwitchingPanel(PanelName::PanelGame, {levelId, kChallengeMode});
    DataManager::SaveTicket(-1, true);
    if (success) success();
}

void DailyChallengeManager::OpenTicketDialog() {
    if (GlobalData::IsOpenChallenge()) DialogMgr::Instance().ShowDialog(DialogName::DialogTicketBuy, {});
}

void DailyChallengeManager::OnClickRestart(const Action& cb) {
    PayTicketFor(cb);
}

void DailyChallengeManager::OnClickNextLevel(const Action& cb) {
    PayTicketFor(cb);
}

// Takes a ticket and then runs the callback. With no ticket the gold decides: one coin short of
// ticketCast gives the toast, exactly ticketCast opens the ticket dialog. The callback is not kept
// for after a purchase, so the player has to ask again.
void DailyChallengeManager::PayTicketFor(const Action& cb) {
    if (GetCurChallengeLevel() == 0) {
        // After the fifth stage, or on a day without stages, there is nothing to play for a ticket.
        DebugUtils::LogError({std::string("daily challenge has no stage to play; no ticket spent")});
        return;
    }
    if (DataManager::GetTickets() >= 1) {
        DataManager::SaveTicket(-1, true);
        if (cb) cb();
    } else if (DataManager::GetGold() < GameSetting::Ins().ticketCast) {
        ThirdPluginManager::ShowToast(LanguageManager::GetStr(kTextNoGold));
    } else {
        OpenTicketDialog();
    }
}

void DailyChallengeManager::ChallengeWin() {
    // This and the report read the current stage, so both must come before NextChallengeLevel: a
    // win on stage 4 has to count as 4, not 5.
    if (IsRewardStage(curChallengeLevel())) DataManager::SetIsReceiveChallengeReward(true);
    SendTgaBattleFinish(1);
    NextChallengeLevel();
}

void DailyChallengeManager::NextChallengeLevel() {
    const int stage = curChallengeLevel();
    const int last = DailyChallengeConfig::GetMaxLevel();
    if (stage < last) {
        // With five stages, 3 becomes 4. The lower bound brings a stored stage below zero back to
        // 1.
        DataManager::SetDailyChallengeLevel(std::clamp(stage + 1, 1, last));
        return;
    }
    Log("Challenge", "已经通关每日挑战");
    // One past the last stage, 6 of 5, so that GetCurChallengeData finds nothing to play. The
    // message goes out after both values are stored, so its receivers read the finished state.
    DataManager::SetDailyChallengeLevel(last + 1);
    DataManager::SetIsCustomsClearance(true);
    MsgDispatcher::SendMsg(this, kAllClearedMsg, {false});
}

void DailyChallengeManager::SendTgaBattleFinish(int type) {
    const std::string pool = lastChallengeRewards.empty() ? "" : platform::ToJsonText(lastChallengeRewards);
    Tga("daily_battle_finish", {{"game_first", DataManager::IsFirstChallengeSuccessPass() ? 1 : 0},
                                {"game_level", curChallengeLevel()},
                                {"game_finish_type", type},
                                {"game_time ", time()},
                                {"Reward_Pool ", pool}});
    // Cleared after the event is built, so the first report still carries game_first as 1.
    DataManager::SetIsFirstChallengeSuccessPass(false);
}

void DailyChallengeManager::ChallengeReward() {
    // Looks one stage back because the win has moved on already: after winning stage 4 the current
    // stage is 5 and the draw is for 4. Stages without a reward return early and leave the earlier
    // list in place, which is why rewardDrawn_ is tracked apart from it.
    const int stage = lastChallengLevel();
    if (!IsRewardStage(stage)) return;
    lastChallengeRewards = DailyChallengeRewardConfig::GetRandomReward(stage);
    rewardDrawn_ = !lastChallengeRewards.empty();
    if (!rewardDrawn_) Log("challenge", "奖励不存在！！", "red");
}

void DailyChallengeManager::ShowDailyRwardPanel() {
    // Only a list drawn for this claim: an earlier one was shown (and may have been paid) already.
    if (!rewardDrawn_) return;
    // The flag goes down before the dialog opens, so a second call shows nothing. The list stays,
    // because ReceiveReward pays from it.
    rewardDrawn_ = false;
    DialogMgr::Instance().ShowDialog(DialogName::DialogDailyClgReward, {lastChallengeRewards});
}

// Pays the whole list, with a count of 3 becoming 6 when doubled. It keeps no record of having
// paid, so one claim must mean one call.
void DailyChallengeManager::ReceiveReward(bool isDouble) {
    for (const ChallengeRewardData& reward : lastChallengeRewards)
        DataManager::ReceivePropsById(reward.id, isDouble ? reward.num * 2 : reward.num, kRewardReason);
}

void DailyChallengeManager::ShowRv(int amount, AdServices::RewardCallback cb) {
    // When no ShowRv service is set, nothing happens and the callback is not run.
    if (const auto& show = AdServices::Get().ShowRv)
        show(Reward{RewardLocation::DailyChallenge, amount}, std::move(cb));
}

void DailyChallengeManager::BuyGold() {
    DialogMgr::Instance().ShowDialog(DialogName::DialogShop, {});
}

void DailyChallengeManager::ShowGuide1() {
    OpenChallenge();
    DialogBase* dialog = DialogMgr::Instance().current();
    // OpenChallenge may have shown nothing, or another dialog may be on top, so the current dialog
    // has to be the challenge dialog by name before its button is looked up.
    if (!dialog || !DialogMgr::Instance().isShowDialog(DialogName::DialogDailyChallenge) ||
        dialog->gameObject().name() != ToString(DialogName::DialogDailyChallenge))
        return;
    platform::Ref<platform::SceneObject> button(DynamicLoad::FindObject(dialog->gameObject(), "Btn_Start"));
    // _disposable holds a single timer that the guide delay and the countdown share, so starting
    // one stops the other. This one is bound to the dialog, and the guide does not open if that
    // closes first.
    _disposable.Dispose();
    _disposable = platform::Engine::Current().timers().After(kGuideDelay, *dialog, [button] {
        DailyChallengeManager::Instance().OpenGuide(
            button.Get(), 2, [] { DailyChallengeManager::Instance().OpenStartDialog(); }, -211.0f,
            ChallengeGuideType::Guide2);
    });
}

// The dialog takes its arguments by position, so order and types must stay in step with what it
// unpacks. The empty action fills the slot before the click action, and the type travels as an
// int.
void DailyChallengeManager::OpenGuide(platform::SceneObject* target, int index, const Action& click, float y,
                                      ChallengeGuideType type) {
    DialogMgr::Instance().ShowDialog(DialogName::DialogDailyChallengeGuide,
                                     {platform::Ref<platform::SceneObject>(target), index, Action{}, click,
                                      0.0f, y, static_cast<int>(type), false});
}

void DailyChallengeManager::StartCountDown(platform::Text* text, const platform::Living& owner) {
    _disposable.Dispose();
    platform::Ref<platform::Text> target(text);
    // Bound to the owner; the manager is asked for at each tick, not held.
    _disposable = platform::Engine::Current().timers().Every(
        1, owner, [target] { DailyChallengeManager::Instance().CountDownTick(target.Get()); });
}

void DailyChallengeManager::CountDownTick(platform::Text* text) {
    // The countdown is for a finished day, so the text is hidden while stages remain.
    if (!IsCustomsClearance()) {
        if (text) ComponentEx::SetActive(text, false);
        return;
    }
    const auto untilMidnight = TimeUntilMidnight();
    // A day drawn before today means the midnight counted to has passed (a tick may be skipped).
    if (untilMidnight <= std::chrono::seconds(1) || DataManager::DailyChallengeDrawDay() != TodayDateText()) {
        Log("Challenge", "reset challenge data!");
        Reset();
    }
    // The time was taken before a possible reset and is cut to whole seconds, so 61.9 s left is
    // passed on as 61. After a reset this tick still writes its text; the next finds the day no
    // longer cleared and hides it.
    countDownInfo = TimeUtils::SecondFormatHhMmSs(
        std::chrono::duration_cast<std::chrono::seconds>(untilMidnight).count());
    if (text) text->SetText(countDownInfo);
}
