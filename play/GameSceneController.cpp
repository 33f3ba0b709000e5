/*
 * Restarts, next levels and starts from the home list share one path: BGManager::ChangeStart
 * closes the cloud, and its callback does the real work kSwitchTime later. A level can vanish
 * during that wait, so the restart and next-level callbacks hold a Ref to this controller, and the
 * restart looks the level up again. Daily challenge levels branch off in most steps and ask for a
 * ticket before a restart or a next level. Hooks in FlowServices may be unset, so each is tested
 * before it is called. SaveWin and GameWin share savedWin_, which holds at most one win.
 */
#include "play/GameSceneController.h"

#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include "board/BoardSource.h"
#include "board/GlobalData.h"
#include "data/analytics/DotManager.h"
#include "data/backend/CommHttpManager.h"
#include "data/backend/LevelUpdate.h"
#include "data/player/DataManager.h"
#include "data/tables/LevelConfig.h"
#include "framework/core/CallIfSet.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/ui/DialogMgr.h"
#include "framework/ui/PanelMgr.h"
#include "platform/core/Log.h"
#include "platform/scene/Ref.h"
#include "play/BGManager.h"
#include "play/FlowServices.h"
#include "play/GamePlayCtr.h"

namespace {

using Values = DotManager::EventValues;

const FlowServices& Services() {
    return FlowServices::Get();
}

// Without `values` the event goes out with an empty optional, as for the page events that carry no
// data.
void Tga(std::string_view name, std::optional<Values> values = std::nullopt) {
    DotManager::Instance().sendEvent(name, DottingType::Tga, values);
}

// Asks the daily challenge for a ticket: `action` runs once one is spent, never when refused.
void WithTicket(const std::function<void(GameSceneController::Action)>& ask,
                GameSceneController::Action action) {
    // With no ticket hook installed the action runs at once and no ticket is asked for.
    if (ask) {
        ask(std::move(action));
    } else {
        action();
    }
}

// Hands `then` to the connection check, which decides when it runs; without that hook it runs
// before this returns. Callers therefore put everything that must follow the check inside `then`.
void DisconnectedCheck(int level, GameSceneController::Action then) {
    if (Services().DisconnectedCheck) {
        Services().DisconnectedCheck(level, std::move(then));
    } else {
        then();
    }
}

}  // namespace

// Asks Live rather than Instance, so the question never creates a level controller; with no level
// the answer is false.
bool GameSceneController::IsDaily() {
    const GamePlayCtr* level = GamePlayCtr::Live();
    return level && level->IsDailyChallenge;
}

void GameSceneController::StartPlay(int level) {
    if (!IsDaily()) {
        // The look-up selects the strategy letter's level table for the loader.
        (void)LevelConfig::Get(level, GamePlayCtr::GetStrategyIndex(DataManager::CommConfig().generatetype));
        // Set before Play, and only for ordinary levels: a daily stage leaves the player's own
        // level number as it was.
        GlobalData::CurrentLevel = level;
    }
    GamePlayCtr::Instance().Play();
}

void GameSceneController::RestartLevel(AdHook adHook) {
    // The restart may run long after this call, once a ticket or an ad is done, so it holds a Ref
    // and does nothing if the controller is gone by then.
    Action restart = [self = platform::Ref<GameSceneController>(this)] {
        if (self) self->RestartAction();
    };
    if (IsDaily()) {
        // The restart flag waits for the ticket: a refused restart must leave touches working.
        WithTicket(Services().OnClickRestart, [adHook = std::move(adHook), restart = std::move(restart)] {
            GamePlayCtr::Instance().SetRestarIng(true);
            if (adHook) {
                // Here the ad gets the restart and runs it when it is over; without an ad hook the
                // restart follows the ticket directly.
                adHook(restart);
            } else {
                restart();
            }
        });
        return;
    }
    GamePlayCtr::Instance().SetRestarIng(true);
    // An empty action means the ad has nothing to run afterwards: the restart below starts without
    // waiting for it.
    if (adHook) adHook({});
    restart();
}

void GameSceneController::RestartAction() {
    if (IsDaily()) {
        // Read before the flag is cleared below, so the first challenge restart reports true and
        // later ones false.
        const bool first = DataManager::IsFirstChallengeRestart();
        Tga("daily_battle_restart", Values{{"game_level", FlowServices::ChallengeStage()},
                                           {"game_first", first},
                                           {"ticket_account", DataManager::GetTickets()}});
        if (first) DataManager::SetIsFirstChallengeRestart(false);
    } else {
        Tga("game_restart", Values{{"game_level", GlobalData::CurrentLevel}});
    }
    BGManager::Instance().ChangeStart(
        [self = platform::Ref<GameSceneController>(this)] {
            // Looked up when the callback runs, not when the cloud closes, because the level may
            // have been left in between.
            GamePlayCtr* level = GamePlayCtr::Live();
            if (!self || !level) return;  // the level was left meanwhile
            level->Restart();
            level->Play();
        },
        kSwitchTime);
}

// Keeps apart a pause during loading and one during play, so that Recover can return to the right
// state: Loading becomes gameLoadingPaused, another status becomes gamePaused.
void GameSceneController::PauseGame() {
    GamePlayCtr* level = GamePlayCtr::Live();
    if (!level) return;
    level->SetCurrentStatus(level->CurrentStatus() == GameStatus::Loading ? GameStatus::gameLoadingPaused
                                                                          : GameStatus::gamePaused);
}

// Undoes PauseGame. A level paused while loading goes back to Loading and is not marked as started
// early; one paused in play becomes gameStarted with the shooter set to Check. Calling it on a
// level that already runs changes nothing, so a repeated resume does no harm.
void GameSceneController::Recover() {
    GamePlayCtr* level = GamePlayCtr::Live();
    if (!level) return;
    switch (level->CurrentStatus()) {
        case GameStatus::Loading:
        case GameStatus::gameStarted:
        case GameStatus::gameEnded:  // a level ends once; the continue offer resumes it from its pause
            return;
        case GameStatus::gameLoadingPaused:
            level->SetCurrentStatus(GameStatus::Loading);
            return;
        default:
            level->SetCurrentStatus(GameStatus::gameStarted);
            level->SetCurrentShootStatus(ShootStatus::Check);
    }
}

void GameSceneController::RecoverGame() {
    Invoke([this] { Recover(); }, kRecoverTime);
}

void GameSceneController::RecoverGameAndCheck() {
    Invoke(
        [this] {
            // The resume comes first, so the bubble check sees the status Recover has set.
            Recover();
            if (GamePlayCtr* level = GamePlayCtr::Live()) level->DoCheckBubble();
        },
        kRecoverTime);
}

// Closes the cloud, then runs `endCallback` straight away, about 0.85 seconds before
// SwitchToNextLevel tears the old level down. On a daily challenge both wait for the ticket, and a
// refusal runs neither.
void GameSceneController::NextLevel(Action endCallback) {
    Action transition = [self = platform::Ref<GameSceneController>(this)] {
        BGManager::Instance().ChangeStart(
            [self] {
                if (self) self->SwitchToNextLevel();
            },
            kSwitchTime);
    };
    Action go = [transition = std::move(transition), endCallback = std::move(endCallback)] {
        transition();
        CallIfSet(endCallback);
    };
    if (IsDaily()) {
        WithTicket(Services().OnClickNextLevel, std::move(go));
    } else {
        go();
    }
}

void GameSceneController::SwitchToNextLevel() {
    // Read before the resets below, so the choice of branch rests on the level just finished.
    const bool daily = IsDaily();
    CallIfSet(Services().ResetAllValue);
    GamePlayCtr::Instance().Restart();
    const int level = GlobalData::CurrentLevel;
    const FlowServices& services = Services();
    // A gold level needs both the hook's yes for this level number and coin_level switched on in
    // the config. It is tested before `daily`, so it takes precedence.
    if (services.IsOpenLevelManager && services.IsOpenLevelManager(level) &&
        DataManager::CommConfig().coin_level) {
        // The number stays: the level controller loads the gold level's own file.
        if (services.EnterGoldLevel) services.EnterGoldLevel(level, false);
        StartPlay(level);
    } else if (daily) {
        // While IsDaily holds, StartPlay ignores the number and leaves CurrentLevel alone.
        StartPlay(1);  // the challenge plays its own stage
    } else {
        // From level 7, for example, both the dialog and the start get 8, and StartPlay then
        // stores 8 as CurrentLevel.
        if (services.ShowPlayDialog) services.ShowPlayDialog(level + 1);
        StartPlay(level + 1);
    }
}

void GameSceneController::GoToHomeScene() {
    const FlowServices& services = Services();
    // The gold level is closed before ResetAllValue and the teardown, while the current board can
    // still tell that it is one.
    if (BoardSource::Current().IsChallengedGoldLevel() && services.EndGoldLevel)
        services.EndGoldLevel(3, false);
    CallIfSet(services.ResetAllValue);
    // At home there is no level to tear down, and none is to be made for it.
    if (GamePlayCtr* level = GamePlayCtr::Live()) level->Restart();
    Tga("game_page_show");
    PanelMgr::Instance().SwitchingPanel(PanelName::PanelMapGame, {false});
}

void GameSceneController::SaveWin(const LevelNetInfo& result) {
    UserNetInfo& info = CommHttpManager::GetUserInfo();
    // The hook works on the same user record that SaveLevelInfo receives next, so what it changes
    // there is part of the save.
    if (const auto& activate = Services().ActivationProp) activate(info);
    LevelUpdate update = CommHttpManager::SaveLevelInfo(result, info, true);
    // The coin reward is filled in on the saved update, which GameWin later passes to the win
    // dialog.
    update.gold = GlobalData::CoinReward;
    savedWin_ = SavedWin{result.level, update};
}

void GameSceneController::GameWin(const LevelNetInfo& result, int difficulty, int preDifficulty) {
    const CommConfigBean& config = DataManager::CommConfig();
    if (config.leveltime_Inter == 1) {
        // A long level earns an interstitial before the next one; a short one earns it a win later.
        if (GlobalData::IsNextLevelShowInter) {
            GlobalData::IsCurrentLevelShowInter = true;
        } else {
            // With levelInter_time at 60, a level of 75 sets the current flag and clears the next
            // one; a level of 40 does the reverse, and the win after it takes the branch above
            // whatever its length.
            const bool longLevel = GlobalData::LevelTimeConsuming >= config.levelInter_time;
            GlobalData::IsCurrentLevelShowInter = longLevel;
            GlobalData::IsNextLevelShowInter = !longLevel;
        }
    }
    // A win kept for another level number does not count and is replaced, so the dialog shows this
    // level's result. After this line savedWin_ is set.
    if (!savedWin_ || savedWin_->level != result.level) SaveWin(result);
    // Taking the update empties savedWin_, so a later win of the same level is saved afresh.
    const LevelUpdate update = std::exchange(savedWin_, std::nullopt)->update;
    const FlowServices& services = Services();
    const bool daily = IsDaily();
    int dailyStage = -1;
    if (daily) {
        dailyStage = FlowServices::ChallengeStage();  // before the challenge moves on
        CallIfSet(services.ChallengeWin);
        GamePlayCtr::Instance().HideWarning();
    }
    ++GlobalData::PlayInterIndex;
    // The values are captured by copy because the connection check may run this after GameWin has
    // returned.
    DisconnectedCheck(result.level, [update, difficulty, preDifficulty, daily, dailyStage] {
        const bool cleared = Services().IsCustomsClearance && Services().IsCustomsClearance();
        DialogMgr::Instance().ShowDialog(DialogName::DialogWin,
                                         {update, difficulty, preDifficulty, daily, cleared, dailyStage});
    });
}

void GameSceneController::BuyStep(bool withProps, int failCount) {
    // Paused before the connection check, so the level does not run on while the check or the
    // dialog is pending.
    PauseGame();
    DisconnectedCheck(GlobalData::CurrentLevel, [withProps, failCount] {
        DialogMgr::Instance().ShowDialog(DialogName::DialogBuyStep, {withProps, failCount});
    });
}

void GameSceneController::BuyStepComplete() {
    // Only schedules the resume: the event below is sent first, while the level is still paused.
    RecoverGame();
    Tga("game_continue",
        Values{{"game_level", GlobalData::CurrentLevel}, {"game_balls_left", GetBubbleBoardCount()}});
}

int GameSceneController::GetBubbleBoardCount() const {
    GamePlayCtr* level = GamePlayCtr::Live();
    return level ? level->GetBubbleBoardCount() : 0;
}

void GameSceneController::GameLose() {
    const bool daily = IsDaily();
    if (daily) {
        // A daily loss reports through the challenge's own hook instead of the game_giveup event.
        if (Services().SendTgaBattleFinish) Services().SendTgaBattleFinish(2);
    } else {
        Tga("game_giveup", Values{{"game_level", GlobalData::CurrentLevel},
                                  {"game_balls_left", GetBubbleBoardCount()},
                                  {"game_first", GlobalData::IsFirstPlayLevel()}});
    }
    // The panel plays the lose effect and runs this afterwards.
    std::function<void()> openLose = [daily] {
        DialogMgr::Instance().ShowDialog(DialogName::DialogLose, {daily});
    };
    MsgDispatcher::SendMsg(this, MsgName::MSG_JS_EFFECT, {false, openLose});
}

void GameSceneController::OpenGameStartView(std::any card, int cardLevel) {
    // Ignores a second tap while a start is under way, and cards above the player's current level.
    if (!allowOpenGameStartView || cardLevel > CommHttpManager::CurrentLevel()) return;
    allowOpenGameStartView = false;
    std::function<void(std::any)> start = [cardLevel](const std::any& value) {
        BGManager::Instance().ChangeStart(
            [cardLevel] {
                if (GlobalData::isEnterCurrentLevelPlayInter) {
                    CallIfSet(Services().ShowHomeStayInter);
                    GlobalData::IsShowInter = false;
                }
                CallIfSet(Services().ResetAllValue);
                Tga("home_page_show");
                // Reopened only when the switch happens, so taps on the list while the cloud
                // closes are ignored.
                allowOpenGameStartView = true;
                PanelMgr::Instance().SwitchingPanel(PanelName::PanelGame, {cardLevel, 0});
            },
            kSwitchTime);
        if (!value.has_value()) return;
        // any_cast needs the exact type: a bare lambda stored in the value would not match
        // std::function<void()> and would end in the error below. A matching action runs as the
        // cloud closes, before the panel switch.
        if (const auto* action = std::any_cast<std::function<void()>>(&value)) {
            CallIfSet(*action);
        } else {
            platform::Log::Error("GameSceneController: the level-start value is not an action; ignored");
        }
    };
    std::function<void()> close = [] { allowOpenGameStartView = true; };
    // A dialog that cannot open must not leave the level list dead.
    if (!DialogMgr::Instance().ShowDialog(DialogName::DialogStartGame,
                                          {std::move(card), false, start, close}))
        allowOpenGameStartView = true;
}
