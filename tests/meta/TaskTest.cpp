/*
 * Drives the daily tasks from a level's reports to the chest that closes a wave. Reports enter
 * through UpdateTask and gather in currentLevelPro; WinUpdateTaskPro adds them to the saved model,
 * PassLevelSettlement tells whether the current task is done, NextTask moves on, and ReceiveRew
 * pays the chest and starts the next wave. The manager is a singleton, so model, level count and
 * profile store are shared between a test's helpers, the strip and the dialogs. Tests that look at
 * persistence parse the stored text again instead of trusting the live model. One fixture plays on
 * the game's own task table, the other writes a tiny one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "HomeFixture.h"
#include "data/player/DataManager.h"
#include "data/tables/TaskConfig.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/ProfileMgr.h"
#include "framework/core/TimeUtils.h"
#include "framework/text/LanguageManager.h"
#include "framework/text/LocalizationText.h"
#include "meta/DayKey.h"
#include "meta/DialogTask.h"
#include "meta/DialogTaskReward.h"
#include "meta/TaskManager.h"
#include "meta/TaskView.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shell/DebugOptions.h"
#include "tests/data/FixtureResources.h"
#include "tests/framework/LocalInstant.h"

namespace {

using std::chrono::system_clock;

// Looked up on each call and not kept in a variable, because one test destroys the manager and
// expects the next lookup to give a usable one.
TaskManager& Tasks() {
    return TaskManager::Instance();
}

// Counts one bus message.
struct MessageLog : IMsgReceiver {
    std::vector<VoidDelegate::Params> received;
    explicit MessageLog(std::string_view name) : name_(name) {
        // The callback captures this, so the log must stay at one address while registered. The
        // destructor cancels the registration, which limits counting to the log's scope: messages
        // sent before its declaration are not in it.
        MsgDispatcher::RegisterMsg(this, name,
                                   [this](const VoidDelegate::Params& p) { received.push_back(p); });
    }
    ~MessageLog() { MsgDispatcher::CancelLogicMsg(this, name_); }
    // A view, not a copy: the characters passed in must outlive the log, since the destructor
    // needs them again to cancel.
    std::string_view name_;
};

// The game's meta layer on a fixed local clock, tasks switched on, at level 10 (nine passed).
struct TaskFixture : HomeFixture {
    system_clock::time_point now = Local(2026, 5, 4, 15);

    TaskFixture() {
        // The lambda reads the member on each call, so a test moves the game's time just by
        // assigning now. Stepping the engine does not change it.
        TimeUtils::SetClock([this] { return now; });
        Configure([](CommConfigBean& config) { config.missionCtrl = true; });
        SetLevel(10);
    }
    // Today's model with the current task made the row `taskId` at `pro`.
    TaskModel& WithTask(int taskId, int pro = 0, int taskIndex = 1) {
        // Dereferenced without a check, so the table must be able to fill a day. The reference
        // returned at the end is the manager's live model: later writes through it are seen by the
        // manager at once but reach the store only with a save.
        TaskModel& model = *Tasks().GetTaskCurrentModel();
        model.taskIndex = taskIndex;
        // taskIndex counts from 1 while the vector counts from 0, so index 5 writes tasks[4]. An
        // index of 0 would wrap to a huge size_t and make at() throw.
        model.tasks.at(static_cast<size_t>(taskIndex - 1)) = {taskId, pro, pro};
        Tasks().SaveModel();
        // Clears what earlier reports left in the level count, so a test starts from pro alone.
        Tasks().ResetLevelPro();
        return model;
    }
    // Parses what is in the profile store, so a change made only in memory does not show here.
    static TaskModel Saved() {
        TaskModel saved;
        // EXPECT and not ASSERT, because gtest's fatal assertions need a function returning void.
        // After a failed parse the test goes on with whatever the model then holds.
        EXPECT_TRUE(platform::FromJsonText(ProfileMgr::GetString(TaskManager::Task_Model_Key), saved));
        return saved;
    }
    // Closing or closed already.
    static bool Leaving(const std::string& name) {
        // Both questions are needed: a dialog that is still playing its close can be listed as
        // shown.
        return !DialogMgr::Instance().isShowDialog(name) || DialogMgr::Instance().IsClosing(name);
    }
    // The id must exist in the loaded table; the row is dereferenced unchecked.
    static int Target(int taskId) { return TaskConfig::Get(taskId)->taskTargetNum; }
    void Click(platform::SceneObject& root, const std::string& name) {
        platform::SceneObject* object = DynamicLoad::FindObject(root, name);
        // A failed ASSERT leaves only this helper, not the calling test, which then runs on
        // without the click.
        ASSERT_NE(object, nullptr) << name;
        // ButtonEx is tried first and takes a pointer event with a click count of 1. Objects
        // without one fall back to the plain button, whose onClick is invoked directly.
        if (auto* button = object->GetComponent<ButtonEx>()) {
            platform::PointerEventData data;
            data.clickCount = 1;
            button->OnPointerClick(data);
            return;
        }
        auto* button = object->GetComponent<platform::Button>();
        ASSERT_NE(button, nullptr) << name;
        button->onClick.Invoke();
    }
    // A strip of `type` on an object of its own under the canvas.
    TaskView* Strip(TaskOpenType type) {
        platform::SceneObject* canvas = engine.scene().Find("Canvas");
        platform::SceneObject* holder = canvas->CreateChild("StripHolder");
        holder->AddComponent<platform::RectTransform>()->SetSizeDelta({600, 110});
        auto* view = holder->AddComponent<TaskView>();
        // Runs last, once the holder is sized and under the canvas. For TaskOpenType::Win this
        // call already pays a finished task and advances the model, so read any balance to compare
        // against before building the strip.
        view->InitView(type);
        return view;
    }
    // Tells for every task marker, in order, whether its child number `child` is active. On the
    // third task, child 0 gives false, false, true, false, false; with the chest waiting, child 2
    // gives five times true.
    static std::vector<bool> Markers(const TaskView& view, size_t child) {
        std::vector<bool> shown;
        for (platform::SceneObject* marker : view.trs_task_Index->children())
            shown.push_back(marker->children().at(child)->activeSelf());
        return shown;
    }
};

// One report to UpdateTask together with the state it meets. The row passes when currentLevelPro,
// which starts at 0, ends at `counted`.
struct FilterCase {
    const char* name;
    bool switchOn;
    int level;
    int taskId;  // 12: booster 1001 x2; 9: any booster; 2: pass levels; 4: pop any bubble
    TaskKind kind;
    int count;
    // What the report says was used or popped, such as booster 1001; -1 where the report names
    // nothing in particular.
    int target;
    int counted;
};

class TaskFilter : public TaskFixture, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(TaskFilter, CountsOnlyWhatTheCurrentTaskAsksFor) {
    const FilterCase& c = GetParam();
    // Replaces the switch the fixture's constructor turned on, before the model is fetched.
    // WithTask therefore also relies on a model being there while tasks are switched off.
    Configure([&c](CommConfigBean& config) { config.missionCtrl = c.switchOn; });
    WithTask(c.taskId);
    // Set after WithTask, so the model is prepared at level 10 in every row and the row's level
    // matters only to the report.
    SetLevel(c.level);
    Tasks().UpdateTask(c.kind, c.count, c.target);
    EXPECT_EQ(Tasks().currentLevelPro, c.counted);
}

// The level is the one being played, so level 5 means four passed and counts 0, while level 6
// means five passed and counts 1: that pair pins the threshold. The row names become part of the
// test names, so they must be unique and purely alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Entry, TaskFilter,
    ::testing::Values(FilterCase{"SwitchOff", false, 10, 9, TaskKind::Prop, 1, 1001, 0},
                      FilterCase{"FourLevelsPassed", true, 5, 9, TaskKind::Prop, 1, 1001, 0},
                      FilterCase{"FiveLevelsPassed", true, 6, 9, TaskKind::Prop, 1, 1001, 1},
                      FilterCase{"CountZero", true, 10, 9, TaskKind::Prop, 0, 1001, 0},
                      FilterCase{"OtherKind", true, 10, 9, TaskKind::Drap, 3, -1, 0},
                      FilterCase{"OtherBooster", true, 10, 12, TaskKind::Prop, 1, 1002, 0},
                      FilterCase{"TheBooster", true, 10, 12, TaskKind::Prop, 1, 1001, 1},
                      FilterCase{"AnyBooster", true, 10, 9, TaskKind::Prop, 1, 1009, 1},
                      FilterCase{"AnyBubble", true, 10, 4, TaskKind::Eliminate, 1, 17, 1},
                      FilterCase{"TargetIgnoredForPass", true, 10, 2, TaskKind::Pass, 1, 1001, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// With the task two short, the first two of five reports each bring it nearer and send a message;
// the other three still raise the level count to 5 but send nothing. The win then saves the target
// itself, not target + 3.
TEST_F(TaskFixture, ATaskTwoShortSendsTwoProgressMessagesAndSavesItsTargetOnTheWin) {
    const int target = Target(3);  // drop bubbles
    WithTask(3, target - 2);
    MessageLog progress(MsgName::GAME_TASK_PRO_UPDATE);
    for (int i = 0; i < 5; ++i) Tasks().UpdateTask(TaskKind::Drap, 1, -1);
    EXPECT_EQ(progress.received.size(), 2u);
    EXPECT_EQ(Tasks().currentLevelPro, 5);
    EXPECT_EQ(Saved().tasks[0].pro, target - 2) << "nothing is saved during the level";
    Tasks().WinUpdateTaskPro();
    EXPECT_EQ(Saved().tasks[0].pro, target);
    EXPECT_TRUE(Tasks().PassLevelSettlement());
    EXPECT_EQ(CountEvent("daily_task_finish"), 1);
    EXPECT_EQ(LastEventOf("daily_task_finish").value("task_id", 0), 3);
}

TEST_F(TaskFixture, ALostLevelsCountsAreDroppedWithTheNextLevelStart) {
    WithTask(3, 4);
    Tasks().UpdateTask(TaskKind::Drap, 6, -1);
    // Goes through the hook the level code is given instead of calling ResetLevelPro, so the test
    // also fails when the hook is not wired up.
    const auto& levelStarts = GamePlayCtr::CurrentServices().ResetTaskPro;
    ASSERT_TRUE(levelStarts);
    levelStarts();
    Tasks().WinUpdateTaskPro();
    // The six reports were dropped by the hook, so the stored 4 stays 4 and does not become 10.
    EXPECT_EQ(Saved().tasks[0].pro, 4);
    EXPECT_FALSE(Tasks().PassLevelSettlement());
}

TEST_F(TaskFixture, ALevelAcrossMidnightCreditsNothingToTheNewDaysTask) {
    now = Local(2026, 5, 4, 23, 58);
    // The id is copied out now, because the model it comes from is replaced once the date changes.
    const int first = WithTask(3, 0).tasks[0].taskId;
    Tasks().UpdateTask(TaskKind::Drap, 6, -1);
    now = Local(2026, 5, 5, 0, 2);
    // The win comes four minutes later but on another date. The manager has to switch to the new
    // day's model before it credits anything, otherwise the six would land on a task drawn for May
    // 5.
    Tasks().WinUpdateTaskPro();
    const TaskModel saved = Saved();
    // The key is the date with its time set to zero, so a win at 00:02 still gives 00:00:00.
    EXPECT_EQ(saved.dayKey, "05/05/2026 00:00:00");
    EXPECT_EQ(saved.tasks[0].pro, 0) << "yesterday's task " << first << " had the count";
    EXPECT_FALSE(Tasks().PassLevelSettlement());
}

TEST_F(TaskFixture, WavesDrawOneTaskPerDifficultyAndAvoidTheSlotsPreviousTask) {
    TaskModel model = *Tasks().GetTaskCurrentModel();
    ASSERT_EQ(model.tasks.size(), 5u);
    // Slot order is difficulty order: slot 0 holds a row of difficulty 1, slot 4 one of difficulty
    // 5.
    for (int slot = 0; slot < 5; ++slot)
        EXPECT_EQ(TaskConfig::Get(model.tasks[slot].taskId)->taskdifficulty, slot + 1);
    EXPECT_EQ(CountEvent("daily_task"), 1);
    for (int wave = 2; wave <= 5; ++wave) {
        // A copy, since CreateWaveTask changes the manager's own model and a reference would
        // compare the new wave with itself.
        const std::vector<TaskItem> before = Tasks().GetTaskCurrentModel()->tasks;
        Tasks().CreateWaveTask();
        const TaskModel& next = *Tasks().GetTaskCurrentModel();
        EXPECT_EQ(next.dayIndex, wave);
        for (int slot = 0; slot < 5; ++slot) {
            // Holds only while the table has at least two rows of every difficulty; with a single
            // row the draw has to repeat it.
            EXPECT_NE(next.tasks[slot].taskId, before[slot].taskId) << "wave " << wave << " slot " << slot;
            EXPECT_EQ(TaskConfig::Get(next.tasks[slot].taskId)->taskdifficulty, slot + 1);
        }
    }
}

TEST_F(TaskFixture, TheFifthTaskOpensTheChestOnceAndBlocksSettlementUntilClaimed) {
    const int target = Target(15);
    WithTask(15, target, 5);
    ASSERT_TRUE(Tasks().PassLevelSettlement());
    // On the fifth task there is no sixth to move to, so the wave stays where it is and the chest
    // is marked as waiting. The second call below must change nothing, or the chest would be
    // reported twice.
    Tasks().NextTask();
    EXPECT_TRUE(Saved().isUnaccalimed);
    EXPECT_EQ(CountEvent("box_reward"), 1);
    // The fifth task is still full, yet settlement answers no while the chest is unclaimed.
    EXPECT_FALSE(Tasks().PassLevelSettlement()) << "the chest waits";
    Tasks().NextTask();
    EXPECT_EQ(CountEvent("box_reward"), 1);

    const int goldBefore = DataManager::GetGold();
    Tasks().ReceiveRew();
    EXPECT_EQ(CountEvent("box_click"), 1);
    DialogTaskReward* chest = nullptr;
    for (const auto& [name, dialog] : DialogMgr::Instance().dialogs())
        if (name == "DialogTaskReward") chest = dynamic_cast<DialogTaskReward*>(dialog.Get());
    ASSERT_NE(chest, nullptr);
    EXPECT_FALSE(chest->rews.empty());
    EXPECT_GT(DataManager::GetGold(), goldBefore) << "the chest pays as it opens";
    const TaskModel saved = Saved();
    EXPECT_FALSE(saved.isUnaccalimed);
    // Claiming also starts the next wave: from wave 1, task 5 to wave 2, task 1.
    EXPECT_EQ(saved.dayIndex, 2);
    EXPECT_EQ(saved.taskIndex, 1);
}

TEST_F(TaskFixture, TheChestOfTheFifthWaveEndsTheDayUntilTheNextOne) {
    TaskModel& model = WithTask(3, 0, 5);
    // Written to the live model without a save; ReceiveRew works from memory, so this is enough.
    model.dayIndex = 5;
    model.isUnaccalimed = true;
    Tasks().ReceiveRew();
    // Five waves make a day. Claiming at wave 5 marks the day complete and draws no sixth wave,
    // and the reports that follow are ignored, so four drops count 0.
    EXPECT_TRUE(Saved().isCompleteAll);
    EXPECT_TRUE(Tasks().isCompleteTask());
    Tasks().UpdateTask(TaskKind::Drap, 4, -1);
    EXPECT_EQ(Tasks().currentLevelPro, 0);

    now += std::chrono::hours(24);
    // This question itself notices the new date, draws a fresh model and stores it, which is why
    // the saved wave is back to 1 on the next line.
    EXPECT_FALSE(Tasks().isCompleteTask());
    EXPECT_EQ(Saved().dayIndex, 1);
}

struct ActivationCase {
    int level;
    const char* type;
};

class TaskActivation : public TaskFixture, public ::testing::WithParamInterface<ActivationCase> {};

TEST_P(TaskActivation, TheFirstActivationIsReportedOnceWithHowItCame) {
    SetLevel(GetParam().level);
    EXPECT_TRUE(Tasks().isTaskActivating());
    // Asked twice on purpose: the answer stays true, but the event may be sent only the first
    // time. The flag that prevents a repeat is kept in the profile store.
    EXPECT_TRUE(Tasks().isTaskActivating());
    EXPECT_EQ(CountEvent("daily_task_first"), 1);
    EXPECT_EQ(LastEventOf("daily_task_first").value("task_start_type", ""), GetParam().type);
    EXPECT_EQ(ProfileMgr::GetString(TaskManager::TaskActivatingKey), "true");
}

// Level 6 is exactly five passed, so the tasks were reached by playing and the type is "level5".
// At level 12 the player is already beyond that point and the type is "open".
INSTANTIATE_TEST_SUITE_P(Entry, TaskActivation,
                         ::testing::Values(ActivationCase{6, "level5"}, ActivationCase{12, "open"}));

TEST_F(TaskFixture, AStoredModelOfAnotherFormOrUnreadableIsReplacedByToday) {
    // The first text is valid JSON but has a key of another form and no tasks; the second does not
    // parse at all. Both must end in a full model for today at wave 1.
    for (const char* stored :
         {R"({"dayKey":"2026-05-04","dayIndex":3,"taskIndex":2,"tasks":[]})", "{not json"}) {
        // A new run: the manager reads the store again.
        platform::Destroy(&Tasks());
        // Stepped before the text is planted, so the planted text is the last thing stored when
        // the manager reads it.
        engine.Step();
        ProfileMgr::SaveString(TaskManager::Task_Model_Key, stored);
        const TaskModel* model = Tasks().GetTaskCurrentModel();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->dayKey, TodayDateText());
        EXPECT_EQ(model->dayIndex, 1);
        EXPECT_EQ(Saved().tasks.size(), 5u);
    }
}

TEST_F(TaskFixture, TheCountdownReachesListenersOnAddAndEverySecondUntilTheirOwnerGoes) {
    // One hour before local midnight, which gives the countdown text 01:00:00.
    now = Local(2026, 5, 4, 23, 0);
    std::vector<std::string> heard;
    platform::SceneObject* owner = platform::SceneObject::Create("Listener");
    // The listener is tied to the owner object and is called once during AddEvent, so it has text
    // to show without waiting for the first tick.
    Tasks().AddEvent(*owner, [&heard](const std::string& left) { heard.push_back(left); });
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], "01:00:00");
    // Slightly over a second, so exactly one tick falls inside. Ticks follow engine time, while
    // the text follows the fixed clock.
    engine.StepSeconds(1.05);
    EXPECT_EQ(heard.size(), 2u);
    platform::Destroy(owner);
    // Long enough for two more ticks; the count staying at 2 shows that destroying the owner ended
    // the calls.
    engine.StepSeconds(2.1);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(TaskFixture, BeforeActivationTheStripShowsLevelsPassedOfFiveWithoutCountdown) {
    SetLevel(4);
    TaskView* strip = Strip(TaskOpenType::Map);
    EXPECT_TRUE(strip->trs_NotUnlocked->activeSelf());
    EXPECT_FALSE(strip->trs_task_Content->activeSelf());
    EXPECT_FALSE(strip->trs_Task_Time->activeSelf());
    // Level 4 means three passed, so the bar stands at 3 / 5 = 0.6.
    EXPECT_FLOAT_EQ(strip->img_unlocked_pro->fillAmount(), 3.0f / 5.0f);
    EXPECT_EQ(strip->txt_unlocked_pro->text(), LanguageManager::GetStr(1164, {3}));
    // Drawing the strip before the threshold must not use up the one-time activation event.
    EXPECT_EQ(CountEvent("daily_task_first"), 0);
}

TEST_F(TaskFixture, TheStripOfTheTaskDialogClaimsAWaitingChest) {
    TaskModel& model = WithTask(15, Target(15), 5);
    // Set in memory only; the strip draws from the live model.
    model.isUnaccalimed = true;
    TaskView* strip = Strip(TaskOpenType::Task);
    EXPECT_EQ(Markers(*strip, 2), std::vector<bool>(5, true));
    EXPECT_EQ(strip->txt_task_pro->text(), std::to_string(Target(15)) + "/" + std::to_string(Target(15)));
    EXPECT_TRUE(strip->img_Task_lb_close->children().front()->activeSelf());
    Click(*strip->skin(), "Btn_OpenRew");
    EXPECT_TRUE(DialogMgr::Instance().isShowDialog(DialogName::DialogTaskReward));
    EXPECT_EQ(Saved().dayIndex, 2);
}

TEST_F(TaskFixture, TheWinStripPaysAFinishedGoldTaskOnceFliesItTwiceAndRedrawsTheNextTask) {
    const int target = Target(3);
    WithTask(3, target - 2, 2);
    Tasks().UpdateTask(TaskKind::Drap, 2, -1);
    Tasks().WinUpdateTaskPro();
    // Read before the strip is built, because building it moves the model to the next task and
    // GetRew would then give that task's reward.
    const int reward = Tasks().GetRew().front().num;
    const int gold = DataManager::GetGold();
    MessageLog fly(MsgName::FLY_TASK_GOLD);
    TaskView* strip = Strip(TaskOpenType::Win);

    // Payment, the first flight message and the move to task 3 all happen while the strip is being
    // built, before any engine step.
    EXPECT_EQ(DataManager::GetGold(), gold + reward);
    EXPECT_EQ(LastEventOf("coin_get").value("coin_location", ""), "任务完成");
    ASSERT_EQ(fly.received.size(), 1u) << "at once";
    EXPECT_EQ(std::any_cast<int>(fly.received[0].at(0)), reward);
    EXPECT_EQ(Markers(*strip, 0), (std::vector<bool>{false, false, true, false, false}));
    EXPECT_EQ(Saved().taskIndex, 3);

    engine.StepSeconds(0.5);
    ASSERT_EQ(fly.received.size(), 2u) << "at the bar's end";
    EXPECT_EQ(std::any_cast<int>(fly.received[1].at(0)), reward);
    // The model is already on task 3, but the strip keeps showing the finished one at its full
    // target until the later redraw.
    EXPECT_EQ(strip->txt_task_pro->text(), std::to_string(target) + "/" + std::to_string(target));

    engine.StepSeconds(2.0);
    const TaskConfig* next = Tasks().GetCurrentConfig();
    EXPECT_EQ(strip->txt_task_pro->text(), "0/" + std::to_string(next->taskTargetNum)) << "the next task";
    // Two flights were announced but the balance rose by one reward: the message is only for show
    // and does not pay.
    EXPECT_EQ(DataManager::GetGold(), gold + reward) << "paid once";
    EXPECT_EQ(CountEvent("daily_task_finish"), 1);
}

TEST_F(TaskFixture, TheTaskDialogsStartClaimsTheChest) {
    TaskModel& model = WithTask(15, Target(15), 5);
    model.isUnaccalimed = true;
    auto* dialog = dynamic_cast<DialogTask*>(DialogMgr::Instance().ShowDialog(DialogName::DialogTask, {}));
    ASSERT_NE(dialog, nullptr);
    engine.StepSeconds(0.5);
    EXPECT_EQ(dialog->Text_Start->text(), LanguageManager::GetStr(1167));
    // With a chest waiting, the start button claims it instead of starting a level, and the dialog
    // leaves without reporting task_close.
    Click(*dialog->skin(), "Btn_Start");
    EXPECT_TRUE(DialogMgr::Instance().isShowDialog(DialogName::DialogTaskReward));
    EXPECT_TRUE(Leaving("DialogTask"));
    EXPECT_EQ(CountEvent("task_close"), 0);
}

TEST_F(TaskFixture, FromTheHomeTheTaskDialogClosesAndTheHomePlays600MsLater) {
    WithTask(3, 1);
    // The argument tells the dialog where it was opened from, which decides what its start button
    // does; it is reported as show_type 1 for Map and 2 for Win.
    auto* dialog = DialogMgr::Instance().ShowDialog(DialogName::DialogTask, {TaskOpenType::Map});
    ASSERT_NE(dialog, nullptr);
    engine.StepSeconds(0.5);
    EXPECT_EQ(LastEventOf("task_show").value("show_type", 0), 1);
    MessageLog play(MsgName::PLAY_GAME_EVENT);
    Click(*dialog->skin(), "Btn_Start");
    EXPECT_EQ(CountEvent("task_start"), 1);
    EXPECT_TRUE(Leaving("DialogTask"));
    // The two steps bracket the 600 ms delay: nothing yet at 0.5 s, exactly one message by 0.7 s.
    engine.StepSeconds(0.5);
    EXPECT_TRUE(play.received.empty());
    engine.StepSeconds(0.2);
    EXPECT_EQ(play.received.size(), 1u);
}

TEST_F(TaskFixture, FromTheWinDialogTheTaskDialogClosesItAndGoesToTheNextLevel) {
    // Registers a recording dialog under the win dialog's name, so the task dialog has something
    // to close without the real win screen.
    DialogMgr::Instance().RegisterDialog("DialogWin", [this](platform::SceneObject& object) -> DialogBase* {
        auto* win = object.AddComponent<HomeRecordingDialog>();
        win->opened = &dialogs;
        return win;
    });
    ASSERT_NE(DialogMgr::Instance().ShowDialog(DialogName::DialogWin, {}), nullptr);
    WithTask(3, 1);
    auto* dialog = DialogMgr::Instance().ShowDialog(DialogName::DialogTask, {TaskOpenType::Win});
    engine.StepSeconds(0.5);
    EXPECT_EQ(LastEventOf("task_show").value("show_type", 0), 2);
    MessageLog play(MsgName::PLAY_GAME_EVENT);
    Click(*dialog->skin(), "Btn_Start");
    EXPECT_TRUE(Leaving("DialogWin"));
    EXPECT_TRUE(Leaving("DialogTask"));
    // Well past the 600 ms that the home route waits, so an empty log means the message is not
    // coming, not that it is late.
    engine.StepSeconds(1.0);
    EXPECT_TRUE(play.received.empty()) << "the home is not asked";
}

TEST_F(TaskFixture, TheChestDialogPaysEveryEntryOnOpeningAndClosesItselfAfterAboutThreeSeconds) {
    const int gold = DataManager::GetGold();
    const int diamonds = DataManager::GetDiamond();
    const int bombs = DataManager::GetBomb();
    int actions = 0;
    MessageLog redraw(MsgName::UPDATE_TASK_UI);
    const std::vector<TaskRewardItem> chest{{1005, 200}, {1001, 2}, {1006, 5}};
    // The action is wrapped as std::function<void()> explicitly: arguments travel as std::any, and
    // any_cast matches the exact type, so a bare lambda would be stored as its own type.
    auto* dialog = dynamic_cast<DialogTaskReward*>(DialogMgr::Instance().ShowDialog(
        DialogName::DialogTaskReward, {chest, std::function<void()>([&actions] { ++actions; })}));
    ASSERT_NE(dialog, nullptr);
    // The balances are compared before any engine step, so payment cannot depend on the animation
    // finishing. In this chest, 1005 adds gold, 1001 bombs and 1006 diamonds.
    EXPECT_EQ(DataManager::GetGold(), gold + 200);
    EXPECT_EQ(DataManager::GetBomb(), bombs + 2);
    EXPECT_EQ(DataManager::GetDiamond(), diamonds + 5) << "diamonds are paid too";
    EXPECT_EQ(LastEventOf("coin_get").value("coin_location", ""), "任务礼包");
    EXPECT_TRUE(dialog->trs_prop->activeSelf());
    EXPECT_EQ(dialog->txt_prop->text(), "5") << "the last item entry is shown";
    // The account already holds gold + 200 here; the label lags behind on purpose and catches up
    // during the animation.
    EXPECT_EQ(dialog->Text_Gold_Total->text(), std::to_string(gold)) << "the total before the flight";

    engine.StepSeconds(2.8);
    EXPECT_FALSE(DialogMgr::Instance().IsClosing("DialogTaskReward"));
    EXPECT_EQ(dialog->Text_Gold_Total->text(), std::to_string(gold + 200));
    // Brings the time to 3.2 s, past the dialog's own close at about 3 s. The redraw message and
    // the caller's action must each come once.
    engine.StepSeconds(0.4);
    EXPECT_EQ(redraw.received.size(), 1u);
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(DialogMgr::Instance().IsClosing("DialogTaskReward"));
}

TEST_F(TaskFixture, AChestOfGoldAloneKeepsTheItemSlotHidden) {
    const std::vector<TaskRewardItem> chest{{1005, 200}};
    // Opened without an action, so that second argument is optional.
    auto* dialog = dynamic_cast<DialogTaskReward*>(
        DialogMgr::Instance().ShowDialog(DialogName::DialogTaskReward, {chest}));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->trs_gold->activeSelf());
    EXPECT_FALSE(dialog->trs_prop->activeSelf());
}

// The rules over a small table of the test's own: one task row per entry, by default "Pass 2 levels".
struct ThinTaskTableTest : FreshEngine, ::testing::Test {
    // Only the difficulty has to be given: {3} is a Pass task of difficulty 3. Ids are not part of
    // a row, since UseTable numbers them by position.
    struct Row {
        int difficulty;
        TaskKind kind = TaskKind::Pass;
        int target = -1;
    };
    FixtureResources resources;
    // A member, so capturing begins before the constructor body runs.
    platform::LogCapture log;

    ThinTaskTableTest() {
        SetTestLogSwitch(true);
        GameDataServices::Install();
        CommConfigBean config = DataManager::CommConfig();
        config.missionCtrl = true;
        DataManager::SetCommConfig(config);
        UserNetInfo info = CommHttpManager::GetUserInfo();
        // Nine levels passed, which is past the five that tasks need.
        info.CurrentLevel = 10;
        CommHttpManager::SaveUserInfo(info, false);
    }
    // Call this before the first fetch of the model, which draws its tasks from the loaded table.
    // Rows get the ids 1, 2, 3 and so on, all with tasktype 1 and a target count of 2, so such a
    // table has no chest row.
    void UseTable(const std::vector<Row>& table) {
        std::string rows;
        for (size_t i = 0; i < table.size(); ++i) {
            rows += std::string(rows.empty() ? "" : ",") + R"({"Id": )" + std::to_string(i + 1) +
                    R"(, "tasktype": 1, "taskkind": )" + std::to_string(static_cast<int>(table[i].kind)) +
                    R"(, "taskdifficulty": )" + std::to_string(table[i].difficulty) + R"(, "taskTarget": )" +
                    std::to_string(table[i].target) + R"(, "taskTargetNum": 2})";
        }
        resources.Write("Data/TaskConfig", R"({"datas": [)" + rows + "]}");
        TaskConfig::Init();
    }
};

TEST_F(ThinTaskTableTest, AnUnfillableDayLeavesNoModelIgnoresReportsAndShowsTheDayDone) {
    // No row has difficulty 5, so the fifth slot cannot be filled and no partial day is kept or
    // stored. Callers must cope with a null model: a report then counts nothing and the day reads
    // as complete.
    UseTable({{1}, {2}, {3}, {4}});
    EXPECT_EQ(Tasks().GetTaskCurrentModel(), nullptr);
    EXPECT_TRUE(Tasks().isCompleteTask());
    Tasks().UpdateTask(TaskKind::Pass, 1, -1);
    EXPECT_EQ(Tasks().currentLevelPro, 0);
    EXPECT_FALSE(Tasks().PassLevelSettlement());
    EXPECT_FALSE(Tasks().IsLocalExist());
    EXPECT_TRUE(log.Contains("no task row of difficulty 5"));
}

TEST_F(ThinTaskTableTest, ASingleRowRepeatsAndAMissingChestKeepsTheChestWaiting) {
    UseTable({{1}, {2}, {3}, {4}, {5}});
    TaskModel* model = Tasks().GetTaskCurrentModel();
    ASSERT_NE(model, nullptr);
    // Row 3 is the sole row of difficulty 3, so it comes back even when it is also the id to
    // avoid.
    EXPECT_EQ(TaskManager::GetRandomConfig(3, 3)->Id, 3);
    model->isUnaccalimed = true;
    // Without a chest row there is nothing to pay, so the claim is logged and given up before the
    // state changes: the flag stays set and the wave stays 1.
    Tasks().ReceiveRew();
    EXPECT_TRUE(Tasks().GetTaskCurrentModel()->isUnaccalimed);
    EXPECT_EQ(Tasks().GetTaskCurrentModel()->dayIndex, 1);
    EXPECT_TRUE(log.Contains("no chest row"));
}

TEST_F(ThinTaskTableTest, APopTaskOfOneBubbleCountsOnlyThatBubble) {
    // Row 1 is the sole row of difficulty 1, so it is sure to be the current task and needs no
    // WithTask. It asks for bubble 5: the report of 6 leaves 0, the report of 5 makes 1.
    UseTable({{1, TaskKind::Eliminate, 5}, {2}, {3}, {4}, {5}});
    Tasks().UpdateTask(TaskKind::Eliminate, 1, 6);
    EXPECT_EQ(Tasks().currentLevelPro, 0);
    Tasks().UpdateTask(TaskKind::Eliminate, 1, 5);
    EXPECT_EQ(Tasks().currentLevelPro, 1);
}

// The debug options complete the current task, the wave and the day in the saved model.
TEST_F(TaskFixture, TheDebugOptionsCompleteTheTaskTheWaveAndTheDay) {
    DebugOptions& options = DebugOptions::Current();
    // Puts the task already drawn for slot 1 back at progress 0, so the id stays a valid draw and
    // the rise to the target is the option's own doing.
    const TaskModel& model = WithTask(Tasks().GetTaskCurrentModel()->tasks[0].taskId);
    options.CompleteTask();
    EXPECT_EQ(Saved().tasks[0].pro, Target(model.tasks[0].taskId));
    // Completing a task fills its progress but does not move on to the next one.
    EXPECT_EQ(Saved().taskIndex, 1);
    EXPECT_FALSE(Saved().isUnaccalimed);

    options.CompleteRoundTask();
    EXPECT_EQ(Saved().taskIndex, TaskManager::taskCount);
    EXPECT_TRUE(Saved().isUnaccalimed) << "the wave's chest waits";
    EXPECT_EQ(Saved().tasks[4].pro, Target(Saved().tasks[4].taskId));

    // Declared only now, so messages from the two earlier options are not counted.
    MessageLog updates(MsgName::UPDATE_TASK_UI);
    options.CompleteAllTodayTask();
    EXPECT_TRUE(Saved().isCompleteAll);
    EXPECT_TRUE(Tasks().isCompleteTask());
    EXPECT_EQ(updates.received.size(), 1u);
}

// The task screens by name: the task dialog, and the chest's reward dialog with a chest row's list.
TEST_F(TaskFixture, TheDebugOptionsOpenTheTaskDialogAndAChestsRewards) {
    DebugOptions::Current().ShowTask();
    EXPECT_TRUE(DialogMgr::Instance().isShowDialog(DialogName::DialogTask));
    DebugOptions::Current().ShowTaskRew();
    ASSERT_TRUE(DialogMgr::Instance().isShowDialog(DialogName::DialogTaskReward));
    // The any_cast names the exact stored type and throws on any other. It reads the dialog shown
    // last, which must be the reward dialog.
    const auto rewards =
        std::any_cast<std::vector<TaskRewardItem>>(DialogMgr::Instance().current()->dialogArgs().at(0));
    bool fromChest = false;
    for (const TaskConfig& row : TaskConfig::Datas()) {
        // The test does not fix which chest row is used, so a match with one of them is enough.
        // The type is checked first, so reward text is parsed for chest rows only, and the lists
        // are compared through their JSON text.
        fromChest |=
            row.tasktype == TaskConfig::kChestType &&
            platform::ToJsonText(ReadRewardEntries(row.reward, "test")) == platform::ToJsonText(rewards);
    }
    EXPECT_TRUE(fromChest);
}

}  // namespace
