/*
 * Answers what the level flow, the board, the screens, the shell and the debug options ask of the
 * meta features. Install fills their service slots with small lambdas; when a layer calls one, it
 * usually fetches a manager's singleton and forwards the call, so the state stays in the managers
 * and nothing is captured here. Install also registers the panels, dialogs and components of the
 * home. A slot must be filled before its layer relies on the answer, which is why this belongs at
 * start-up.
 */
#include "meta/MetaServices.h"

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "board/BoardSource.h"
#include "board/MapData.h"
#include "board/grid/BubbleBoard.h"
#include "framework/core/ComponentEx.h"
#include "framework/core/ServiceSlot.h"
#include "framework/core/TimeUtils.h"
#include "framework/ui/DialogMgr.h"
#include "framework/ui/PanelMgr.h"
#include "meta/BranchPairSetup.h"
#include "meta/DailyChallengeManager.h"
#include "meta/DialogGoldLevelStart.h"
#include "meta/DialogMoreGame.h"
#include "meta/DialogTask.h"
#include "meta/DialogTaskReward.h"
#include "meta/GoldLevelManager.h"
#include "meta/LevelSelectController.h"
#include "meta/LogoChange.h"
#include "meta/MapDecorations.h"
#include "meta/MapGm.h"
#include "meta/MapListCard.h"
#include "meta/MapListView.h"
#include "meta/MapListViewMgr.h"
#include "meta/MapManager.h"
#include "meta/MoreGamesManager.h"
#include "meta/MovingQueue.h"
#include "meta/PanelMap.h"
#include "meta/PanelMapGame.h"
#include "meta/SelectLevel.h"
#include "meta/StarParticle.h"
#include "meta/TaskManager.h"
#include "meta/TaskView.h"
#include "meta/challenge/ChallengeDialogs.h"
#include "meta/race/RaceManager.h"
#include "meta/race/RaceScreens.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/PreferenceStore.h"
#include "platform/loop/Engine.h"
#include "platform/physics/Rigidbody2D.h"
#include "play/FlowServices.h"
#include "play/GamePlayCtr.h"
#include "screens/DialogStartGame.h"
#include "screens/DialogWin.h"
#include "screens/PanelGame.h"
#include "screens/defeat/DialogBuyStep.h"
#include "shell/DebugServices.h"
#include "shell/DialogSetting.h"
#include "shell/Main.h"

namespace {

DailyChallengeManager& Challenge() {
    return DailyChallengeManager::Instance();
}

GoldLevelManager& Gold() {
    return GoldLevelManager::Instance();
}

void InstallFlow() {
    // Members() gives access to the slot's own fields, so each assignment replaces one function
    // and leaves the rest of the slot as it was. The other installers work the same way.
    FlowServices& flow = ServiceSlot<FlowServices>::Members();
    flow.curChallengeLevel = [] { return Challenge().curChallengeLevel(); };
    flow.OnClickRestart = [](FlowServices::Action cb) { Challenge().OnClickRestart(cb); };
    flow.OnClickNextLevel = [](FlowServices::Action cb) { Challenge().OnClickNextLevel(cb); };
    flow.ChallengeWin = [] { Challenge().ChallengeWin(); };
    flow.IsCustomsClearance = [] { return Challenge().IsCustomsClearance(); };
    flow.SendTgaBattleFinish = [](int type) { Challenge().SendTgaBattleFinish(type); };
    flow.IsOpenLevelManager = [](int level) { return Gold().IsOpenLevelManager(level); };
    flow.EnterGoldLevel = [](int level, bool replay) { Gold().EnterGoldLevel(level, replay); };
    flow.EndGoldLevel = [](int finishType, bool completed) {
        // The finish type is stored first, so it is already in place while EndGoldLevel runs.
        Gold().finish_type = finishType;
        Gold().EndGoldLevel(completed);
    };
    flow.ResetAllValue = [] { BranchPairSetup::ResetAllValue(); };
    flow.ShowPlayDialog = [](int level) { LevelSelectController::ShowPlayDialog(level); };
}

void InstallBoard() {
    BoardSource& source = BoardSource::Members();
    source.GetIcon = [](std::string_view name) { return MapManager::Instance().GetIcon(name); };
    // Reads the flag at the moment of the call; copying its value here would freeze the start-up
    // state.
    source.IsAutoChanllenge = [] { return Challenge().IsAutoChanllenge; };
    source.IsChallengedGoldLevel = [] { return Gold().isChallengedGoldLeve; };
    source.CountEliminatedBubble = [](int id) {
        // One bubble is reported per call, with its id as the task's target, so a caller that
        // removes five bubbles has to call five times.
        TaskManager::Instance().UpdateTask(TaskKind::Eliminate, 1, id);
    };

    MapData::Services& loader = ServiceSlot<MapData::Services>::Members();
    loader.GoldLevelId = []() -> std::optional<int> {
        // goldLevelId alone does not tell whether a gold level is being played, so the flag
        // decides, and an empty optional means an ordinary level.
        if (!Gold().isChallengedGoldLeve) return std::nullopt;
        return Gold().goldLevelId;
    };

    BubbleBoard::Services& board = ServiceSlot<BubbleBoard::Services>::Members();
    // This is GetCurChallengeLevel(), a separate member from the curChallengeLevel() that the flow
    // and the debug options use; keep the two apart when editing.
    board.CurChallengeLevel = [] { return Challenge().GetCurChallengeLevel(); };
}

void InstallLevel() {
    GamePlayCtr::Services& level = ServiceSlot<GamePlayCtr::Services>::Members();
    level.DailyChallengeTime = [] { return Challenge().GetCurTime(); };
    level.UpdateTask = [](TaskKind kind, int count, int target) {
        TaskManager::Instance().UpdateTask(kind, count, target);
    };
    level.ResetTaskPro = [] { TaskManager::Instance().ResetLevelPro(); };
    level.SetUnlockedLevel = [](int unlocked) {
        // A level beyond the limit returns before either static is written, so an earlier unlock
        // and its pending icon move stay as they were.
        if (unlocked > LevelSelectController::kMaxLevel) return;  // past the scene's map
        LevelSelectController::NewUnlockedLevel = unlocked;
        // The value -1 stands for no new level: it is stored like any other but clears the flag.
        // Unlocking level 12, for example, stores 12 and asks for the squirrel icon to move.
        LevelSelectController::needUpdateMoveSquirrelIcon = unlocked != -1;
    };
    level.SetGoldFinishType = [](int finishType) { Gold().finish_type = finishType; };
    level.IsGoldGuideSeen = [] { return Gold().IsGuide(); };
    level.SetGoldGuideSeen = [] { Gold().SetIsGuide(true); };
    // Three plain ints are passed by position, so the compiler cannot catch a swapped pair. The
    // order must match the caller's, and the second one goes to RemainBubbleShoot despite its
    // different name.
    level.SetGoldResults = [](int remainingBalls, int remainShots, int meetLineTrue) {
        Gold().RemainingBalls = remainingBalls;
        Gold().RemainBubbleShoot = remainShots;
        Gold().MeetLineTrue = meetLineTrue;
    };

    PanelGame::Services& panel = ServiceSlot<PanelGame::Services>::Members();
    // Adds and returns the new total, not the amount added: with 30 counted so far, a call with 5
    // returns 35. DialogWin reads the same counter through CurrentGoldCount.
    panel.AddGoldLevelCount = [](int gold) { return Gold().CurrentGoldCount += gold; };
    panel.IsShowMoreGamesRed = [] { return MoreGamesManager::Instance().IsShowRed(); };
    panel.GetPropSprite = [](int id) { return MapManager::Instance().GetPropSprite(id); };
}

// The level dialogs and the settings read the home's cards, gold levels, tasks and cross-promotion.
void InstallScreens() {
    ServiceSlot<DialogStartGame::Services>::Members().ReadCard =
        [](const std::any& value) -> std::optional<DialogStartGame::Card> {
        // The dialog's own card too: a start without the home list (the start options) has it.
        if (const auto* own = std::any_cast<DialogStartGame::Card>(&value)) return *own;
        // The pointer form of any_cast gives null for another type instead of throwing, so an
        // unknown value ends as "no card". The second test below covers a shared pointer of the
        // right type that holds nothing.
        const auto* card = std::any_cast<std::shared_ptr<MapListCard>>(&value);
        if (!card || !*card) return std::nullopt;
        // Only the level info and the bubble count go across, which keeps the dialog independent
        // of MapListCard.
        return DialogStartGame::Card{(*card)->levelNetInfo, (*card)->NumBubbles};
    };

    DialogWin::Services& win = ServiceSlot<DialogWin::Services>::Members();
    // A pass counts once and belongs to no particular bubble, hence -1 where the eliminate task
    // passes an id.
    win.ReportLevelPassed = [] { TaskManager::Instance().UpdateTask(TaskKind::Pass, 1, -1); };
    win.ShowTaskStrip = [](platform::SceneObject& holder) {
        // The task progress is brought up to date before the view is set up, so InitView runs
        // after the win has been counted.
        TaskManager::Instance().WinUpdateTaskPro();
        // Reuses a TaskView already on the holder, so showing the strip again on the same object
        // does not stack a second one.
        ComponentEx::GetOrAddComponent<TaskView>(&holder)->InitView(TaskOpenType::Win);
    };
    win.CurrentGoldCount = [] { return Gold().CurrentGoldCount; };
    // Unlike the flow's EndGoldLevel, this one leaves finish_type alone; whatever was set earlier,
    // for instance through SetGoldFinishType, still stands.
    win.EndGoldLevel = [](bool completed) { Gold().EndGoldLevel(completed); };
    win.CountOrdinaryWin = [] { ++Gold().GoldlevelAfterCount; };

    ServiceSlot<DialogBuyStep::Services>::Members().GetIcon = [](std::string_view name) {
        return MapManager::Instance().GetIcon(name);
    };

    DialogSetting::Services& settings = ServiceSlot<DialogSetting::Services>::Members();
    settings.IsMoreGamesOpen = [] { return MoreGamesManager::Instance().IsOpen(); };
    settings.IsMoreGamesHaveNotReceive = [] { return MoreGamesManager::Instance().IsHaveNotReceive(); };

    Main::Services& resume = ServiceSlot<Main::Services>::Members();
    // `next` is handed on, not run here: MoreGamesManager runs it when no reward is paid and skips
    // it when one is.
    resume.CheckHaveWaitGetReward = [](std::function<void()> next) {
        MoreGamesManager::Instance().CheckHaveWaitGetReward(next);
    };
}

// The debug options over the home's test panel, the daily challenge, the tasks and the race.
void InstallDebug() {
    DebugHomeServices& debug = ServiceSlot<DebugHomeServices>::Members();
    debug.ShowMapGm = [](bool shown) {
        // Ins is empty while no test panel is live, and the option then does nothing.
        MapGm* panel = MapGm::Ins.Get();
        if (!panel) return;
        if (shown) {
            panel->Show();
        } else {
            panel->Hide();
        }
    };
    debug.ChallengeStage = [] { return Challenge().curChallengeLevel(); };
    debug.DrawChallengeReward = [] { Challenge().ChallengeReward(); };
    debug.ShowChallengeReward = [] { Challenge().ShowDailyRwardPanel(); };
    debug.ResetChallenge = [] { Challenge().Reset(); };
    debug.CompleteTask = [] { TaskManager::Instance().CompleteTask(); };
    debug.CompleteRoundTask = [] { TaskManager::Instance().CompleteRoundTask(); };
    debug.CompleteAllTodayTask = [] { TaskManager::Instance().CompleteAllTodayTask(); };
    debug.RacePassLevel = [] { return RaceManager::Instance().GetPassLevel(); };
    // No label is handed over, whereas the home passes its Text_Race.
    debug.StartRaceCountdown = [] { RaceManager::Instance().StartCountdown(nullptr); };
    debug.RaceUnlockTime = [] { return RaceManager::Instance().RaceUnlockTime(); };
    debug.ActiveOverTime = [] { return RaceManager::Instance().ActiveOverTime(); };
    debug.InitRaceTime = [] { RaceManager::Instance().SetRaceUnlockTime(TimeUtils::GetNowDateTime()); };
    // Removes the saved key alone; this call does not touch what RaceManager holds in memory.
    debug.DeleteRaceTime = [] {
        platform::Engine::Current().preferences().DeleteKey(RaceManager::kUnlockTimeKey);
    };
    // The cast drops the result on purpose, since the debug hook returns nothing.
    debug.RaceNames = [] { static_cast<void>(RaceManager::Instance().GetName()); };
    debug.ResetRace = [] { RaceManager::Instance().ResetRace(true); };
}

// The home panel and the components its template names.
void RegisterScreens() {
    platform::RegisterComponent<platform::Rigidbody2D>();
    platform::RegisterComponent<MapListViewMgr>();
    platform::RegisterComponent<LogoChange>();
    platform::RegisterComponent<StarParticle>();
    platform::RegisterComponent<MapGm>();
    MapListView::RegisterComponents();
    // The level-select scene's template.
    platform::RegisterComponent<LevelSelectController>();
    platform::RegisterComponent<BranchPairSetup>();
    platform::RegisterComponent<SelectLevel>();
    platform::RegisterComponent<MovingQueue>();
    platform::RegisterComponent<ParallaxScrolling>();
    platform::RegisterComponent<RotateMe>();
    platform::RegisterComponent<DisableAnimator>();
    PanelMgr::Instance().RegisterPanel<PanelMapGame>(PanelName::PanelMapGame);
    // The retired paged home: no PanelName leads to it.
    PanelMgr::Instance().RegisterPanel("PanelMap", [](platform::SceneObject& object) -> PanelBase* {
        // Registered through a factory under a plain string, because this panel has no PanelName;
        // the component it adds is also the PanelBase that PanelMgr receives.
        return object.AddComponent<PanelMap>();
    });
    DialogMgr::Instance().RegisterDialog<DialogGoldLevelStart>(DialogName::DialogGoldLevelStart);
    DialogMgr::Instance().RegisterDialog<DialogMoreGame>(DialogName::DialogMoreGame);
    ChallengeDialogs::Register();
    DialogMgr::Instance().RegisterDialog<DialogTask>(DialogName::DialogTask);
    DialogMgr::Instance().RegisterDialog<DialogTaskReward>(DialogName::DialogTaskReward);
}

// The views no player reaches, as start screens; added before the command line is read.
[[maybe_unused]] const bool kStartScreens = [] {
    Main::AddStartScreen("LevelSelectController", [] { LevelSelectController::OpenScene(); });
    // The second string must match the one RegisterScreens gives to RegisterPanel, as the panel is
    // looked up by it.
    Main::AddStartScreen("PanelMap", [] { PanelMgr::Instance().SwitchingPanel("PanelMap", {false}); });
    return true;
}();

}  // namespace

void MetaServices::Install() {
    InstallFlow();
    InstallBoard();
    InstallLevel();
    InstallScreens();
    InstallDebug();
    RegisterScreens();
    RaceScreens::Install();
}
