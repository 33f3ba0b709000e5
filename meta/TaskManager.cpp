/*
 * Draws the day's tasks in waves, tracks progress and hands out a chest after each wave. The state
 * is taskMode, saved as text in the profile and replaced when the date changes. During a level
 * UpdateTask only counts in memory; after a win WinUpdateTaskPro adds the count to the task,
 * PassLevelSettlement tells whether it is finished and NextTask moves on. After the last task the
 * chest waits for ReceiveRew, which leads through NextWave to a new wave or the end of the day. A
 * separate once-a-second countdown serves listeners.
 */
#include "meta/TaskManager.h"

#include <algorithm>
#include <chrono>

#include "data/analytics/DotManager.h"
#include "data/backend/CommHttpManager.h"
#include "data/player/DataManager.h"
#include "data/tables/PropsConfig.h"
#include "framework/core/DebugUtils.h"
#include "framework/core/ListEx.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/ProfileMgr.h"
#include "framework/core/TimeUtils.h"
#include "framework/ui/DialogMgr.h"
#include "meta/DayKey.h"
#include "platform/data/Resources.h"
#include "platform/loop/Engine.h"

namespace {

constexpr int kChestRow = TaskConfig::kChestType;

void LogError(const std::string& text) {
    DebugUtils::LogError({text});
}

int SavedLevel() {
    return CommHttpManager::CurrentLevel();
}

}  // namespace

// More than a query: the first call that finds enough levels passed sends the activation event and
// stores the key so that it is not sent again. Reaching the threshold exactly is reported as
// "level5", being past it already as "open".
bool TaskManager::isTaskActivating() {
    const int passed = SavedLevel() - 1;
    if (passed < taskActionLevel) return false;
    if (ProfileMgr::GetString(TaskActivatingKey) != "true") {
        DotManager::Instance().sendEvent(
            "daily_task_first", DottingType::Tga,
            DotManager::EventValues{
                {"task_start_type", std::string(passed > taskActionLevel ? "open" : "level5")}});
        ProfileMgr::SaveString(TaskActivatingKey, "true");
    }
    return true;
}

// A day without a model counts as complete, so callers need no separate null case.
bool TaskManager::isCompleteTask() {
    const TaskModel* model = GetTaskCurrentModel();
    return !model || model->isCompleteAll;
}

bool TaskManager::IsLocalExist() const {
    return !ProfileMgr::GetString(Task_Model_Key).empty();
}

// Gives nothing for an absent, unreadable or wrongly sized save, and the caller then draws new
// tasks. The size check matters because taskIndex is compared with taskCount elsewhere.
std::optional<TaskModel> TaskManager::GetModel() const {
    const std::string saved = ProfileMgr::GetString(Task_Model_Key);
    if (saved.empty()) return std::nullopt;
    TaskModel model;
    std::string error;
    if (!platform::FromJsonText(saved, model, &error)) {
        LogError("TaskManager: saved tasks unreadable, drawn anew: " + error);
        return std::nullopt;
    }
    if (model.tasks.size() != static_cast<size_t>(taskCount)) {
        LogError("TaskManager: saved tasks are not a wave of five, drawn anew");
        return std::nullopt;
    }
    return model;
}

// Other methods reach the day's tasks through here. It loads the save on first use, drops a model
// of another day and draws a new one if none is left. The pointer refers to taskMode itself, so do
// not keep it past a call that may replace the model.
TaskModel* TaskManager::GetTaskCurrentModel() {
    const std::string today = TodayDateText();
    if (!taskMode) taskMode = GetModel();
    if (taskMode && taskMode->dayKey != today) taskMode.reset();
    // A day whose draw failed is remembered, so the tables are not searched, nor the error logged,
    // on every call until the date changes.
    if (!taskMode && unfillableDay_ != today) CreateTaskModel();
    if (!taskMode) {
        if (unfillableDay_ != today) LogError("TaskManager Error: taskMode is Null");
        return nullptr;
    }
    return &*taskMode;
}

// taskIndex counts from 1, so 3 means tasks[2]; anything outside the list gives null. The pointer
// goes into the task vector and dies when CreateWaveTask replaces it.
TaskItem* TaskManager::GetCurrentTaskItem() {
    TaskModel* model = GetTaskCurrentModel();
    if (!model || model->taskIndex < 1 || model->taskIndex > static_cast<int>(model->tasks.size()))
        return nullptr;
    return &model->tasks[static_cast<size_t>(model->taskIndex - 1)];
}

const TaskConfig* TaskManager::GetCurrentConfig() {
    const TaskItem* item = GetCurrentTaskItem();
    return item ? TaskConfig::Get(item->taskId) : nullptr;
}

void TaskManager::SaveModel() {
    if (taskMode) ProfileMgr::SaveString(Task_Model_Key, platform::ToJsonText(*taskMode));
}

// Picks a random row of the given difficulty, leaving out chest rows and, if possible, the
// excluded id. With rows 11 and 12 and 11 excluded the result is 12; if 11 is the only row, it is
// drawn again. No row of that difficulty gives null.
const TaskConfig* TaskManager::GetRandomConfig(int difficulty, int excluded) {
    std::vector<const TaskConfig*> all, others;
    for (const TaskConfig& row : TaskConfig::Datas()) {
        if (row.tasktype == kChestRow || row.taskdifficulty != difficulty) continue;
        all.push_back(&row);
        if (row.Id != excluded) others.push_back(&row);
    }
    const auto& pool = others.empty() ? all : others;
    return pool.empty() ? nullptr : ListEx::Random(pool, 1).front();
}

void TaskManager::CreateTaskModel() {
    TaskModel model;
    model.dayKey = TodayDateText();
    // The slot number is also the difficulty, so each wave climbs from 1 to taskCount.
    for (int slot = 1; slot <= taskCount; ++slot) {
        const TaskConfig* row = GetRandomConfig(slot, -1);
        if (!row) {
            // A wave with an empty slot could never finish: the day stays without tasks.
            LogError("TaskManager: no task row of difficulty " + std::to_string(slot) + "; no tasks today");
            unfillableDay_ = model.dayKey;
            taskMode.reset();
            return;
        }
        model.tasks.push_back({row->Id, 0, 0});
    }
    // Must be stored before SendDailyTask, which looks up the current task through
    // GetTaskCurrentModel; with no model in place that would start another draw from inside this
    // one.
    taskMode = std::move(model);
    SendDailyTask(SavedLevel());
    SaveModel();
}

// Replaces the finished wave with the next one of the same day. Each slot avoids the task it held
// before, and keeps that task if the table has no row for the difficulty.
void TaskManager::CreateWaveTask() {
    if (!taskMode) return;
    ++taskMode->dayIndex;
    taskMode->taskIndex = 1;
    std::vector<TaskItem> previous = std::move(taskMode->tasks);
    // A moved-from vector has no guaranteed content, so it is cleared before being refilled.
    taskMode->tasks.clear();
    for (int slot = 1; slot <= taskCount; ++slot) {
        const int before = static_cast<size_t>(slot - 1) < previous.size() ? previous[slot - 1].taskId : -1;
        const TaskConfig* row = GetRandomConfig(slot, before);
        taskMode->tasks.push_back({row ? row->Id : before, 0, 0});
    }
    SaveModel();
}

// Identifies the task that progress is counted for by day, wave, position and id. The id alone
// would not do, since a later wave may draw the same task.
std::optional<TaskManager::LevelProOwner> TaskManager::CurrentOwner() {
    const TaskItem* item = GetCurrentTaskItem();
    if (!item) return std::nullopt;
    return LevelProOwner{taskMode->dayKey, taskMode->dayIndex, taskMode->taskIndex, item->taskId};
}

// Counts an action in the running level if it suits the current task. The kind must match; for
// Prop and Eliminate the target must match too, unless the row's taskTarget is -1, which accepts
// any.
void TaskManager::UpdateTask(TaskKind kind, int count, int target) {
    if (!DataManager::CommConfig().missionCtrl) return;
    if (!isTaskActivating() || count == 0) return;
    const TaskModel* model = GetTaskCurrentModel();
    if (!model || model->isCompleteAll) return;
    const TaskItem* item = GetCurrentTaskItem();
    const TaskConfig* row = item ? TaskConfig::Get(item->taskId) : nullptr;
    if (!row || row->taskkind != static_cast<int>(kind)) return;
    if ((kind == TaskKind::Prop || kind == TaskKind::Eliminate) && row->taskTarget != -1 &&
        row->taskTarget != target)
        return;
    // Counts made for another task (yesterday's, or one finished since) are not this task's.
    const std::optional<LevelProOwner> owner = CurrentOwner();
    if (levelProOwner_ != owner) {
        levelProOwner_ = owner;
        currentLevelPro = 0;
    }
    currentLevelPro += count;
    // The saved progress is not touched here. With 3 saved, a goal of 10 and 5 counted, a further
    // 2 makes 10 and is announced; one more makes 11, which is counted but sends no message.
    if (item->pro + currentLevelPro <= row->taskTargetNum)
        MsgDispatcher::SendMsg(this, MsgName::GAME_TASK_PRO_UPDATE, {count, GetSprite()});
}

// Drops the level's count together with its owner, so a win with no new matching action adds 0.
void TaskManager::ResetLevelPro() {
    currentLevelPro = 0;
    levelProOwner_.reset();
}

// Moves the level's count into the saved task, capped at the goal. The count itself stays until
// ResetLevelPro or a new owner clears it, so a second call for the same win would add it again.
void TaskManager::WinUpdateTaskPro() {
    TaskItem* item = GetCurrentTaskItem();
    const TaskConfig* row = item ? TaskConfig::Get(item->taskId) : nullptr;
    if (!row) return;
    // A count made for a different task, for example before midnight, is worth 0.
    const int counted = levelProOwner_ && levelProOwner_ == CurrentOwner() ? currentLevelPro : 0;
    item->pro = std::min(item->pro + counted, row->taskTargetNum);
    SaveModel();
}

// Reports whether the current task has just been finished, without moving on; NextTask does that.
// Call it after WinUpdateTaskPro, whose cap makes the equality test below work. A waiting chest or
// a finished day gives false.
bool TaskManager::PassLevelSettlement() {
    const TaskModel* model = GetTaskCurrentModel();
    if (!model || model->isUnaccalimed || model->isCompleteAll) return false;
    TaskItem* item = GetCurrentTaskItem();
    const TaskConfig* row = item ? TaskConfig::Get(item->taskId) : nullptr;
    if (!row) return false;
    if (item->pro != row->taskTargetNum) {
        item->oldPro = item->pro;
        return false;
    }
    SendTaskEvent("daily_task_finish", SavedLevel() - 1, row, true);
    DotManager::Instance().UserAdd("user_daily_task_success", 1);
    return true;
}

// Advances within the wave, or marks the chest as waiting once the last task is reached.
void TaskManager::NextTask() {
    if (!taskMode) return;
    if (taskMode->taskIndex >= taskCount) {
        // Repeated calls at the end of a wave report the chest once.
        if (!taskMode->isUnaccalimed)
            DotManager::Instance().sendEvent("box_reward", DottingType::Tga,
                                             DotManager::EventValues{{"game_level", SavedLevel()}});
        taskMode->isUnaccalimed = true;
    } else {
        ++taskMode->taskIndex;
        // Sent after the increment, so the event describes the new task.
        SendDailyTask(SavedLevel() - 1);
    }
    SaveModel();
}

// Opens the waiting chest. The rewards are drawn before anything changes, so a missing chest row
// leaves the chest claimable. NextWave then clears the flag, and a second call returns at the top.
void TaskManager::ReceiveRew() {
    const TaskModel* model = GetTaskCurrentModel();
    if (!model || !model->isUnaccalimed) return;
    std::optional<std::vector<TaskRewardItem>> rewards = TaskConfig::RandomChestReward();
    if (!rewards) {
        LogError("TaskManager: no chest row in TaskConfig; the chest keeps waiting");
        return;
    }
    DotManager::Instance().sendEvent("box_click", DottingType::Tga,
                                     DotManager::EventValues{{"game_level", SavedLevel()}});
    DialogMgr::Instance().ShowDialog(DialogName::DialogTaskReward, {std::move(*rewards), std::any{}});
    DialogMgr::Instance().HideDialog(DialogName::DialogTask);
    NextWave();
}

void TaskManager::NextWave() {
    if (!taskMode) return;
    taskMode->isUnaccalimed = false;
    // With a group count of 3, waves 1 and 2 lead to another wave and wave 3 ends the day.
    // CreateWaveTask saves the model itself, hence the plain return.
    if (taskMode->dayIndex < taskTodayGroupCount) {
        CreateWaveTask();
        return;
    }
    taskMode->isCompleteAll = true;
    SaveModel();
}

void TaskManager::CompleteTask() {
    TaskItem* item = GetCurrentTaskItem();
    const TaskConfig* row = item ? TaskConfig::Get(item->taskId) : nullptr;
    if (!row) return;
    item->pro = row->taskTargetNum;
    SaveModel();
}

// Jumps to the end of the wave with the chest waiting. The index is set before CompleteTask, which
// fills and saves whichever task is current; earlier tasks keep their progress.
void TaskManager::CompleteRoundTask() {
    TaskModel* model = GetTaskCurrentModel();
    if (!model) return;
    model->isUnaccalimed = true;
    model->taskIndex = taskCount;
    CompleteTask();
}

void TaskManager::CompleteAllTodayTask() {
    TaskModel* model = GetTaskCurrentModel();
    if (!model) return;
    model->isCompleteAll = true;
    SaveModel();
    MsgDispatcher::SendMsg(this, MsgName::UPDATE_TASK_UI, {});
}

platform::SpritePtr TaskManager::GetSprite() {
    const TaskConfig* row = GetCurrentConfig();
    return row ? GetRewIcon(row->taskicon) : nullptr;
}

std::vector<TaskRewardItem> TaskManager::GetRew() {
    const TaskConfig* row = GetCurrentConfig();
    return row ? ReadRewardEntries(row->reward, "TaskConfig " + std::to_string(row->Id))
               : std::vector<TaskRewardItem>{};
}

platform::SpritePtr TaskManager::GetRewIcon() {
    const std::vector<TaskRewardItem> rewards = GetRew();
    return rewards.empty() ? nullptr : GetItemIcon(rewards.front().id);
}

// The icon set is loaded on first use and kept. A failed load returns null and is tried again on
// the next call.
platform::SpritePtr TaskManager::GetRewIcon(std::string_view name) {
    if (!IconSprites) {
        IconSprites = platform::Resources().LoadRecord<M_SpritesNoKey>(IconSpritesPath);
        if (!IconSprites) return nullptr;
    }
    return IconSprites->Find(name);
}

platform::SpritePtr TaskManager::GetItemIcon(int itemId) {
    const PropsConfig* item = PropsConfig::Get(itemId);
    return item ? GetRewIcon(item->uiIcon) : nullptr;
}

// Stores the owner's life record beside its address, so that Countdown can tell when the owner is
// gone. The immediate round gives the new listener its text without waiting for the next tick, and
// calls the existing ones too.
void TaskManager::AddEvent(const platform::Living& owner, CountdownListener listener) {
    TimeUpdateAction.push_back({&owner, owner.Life(), std::move(listener)});
    Countdown();
}

void TaskManager::RemoveEvent(const platform::Living& owner) {
    std::erase_if(TimeUpdateAction, [&owner](const Listener& listener) { return listener.owner == &owner; });
}

// Sends the time left to all living listeners, after discarding those whose owners have died.
void TaskManager::Countdown() {
    std::erase_if(TimeUpdateAction, [](const Listener& listener) { return !listener.life->alive; });
    if (TimeUpdateAction.empty()) return;
    const std::string left = GetCountDown();
    // A listener may add or remove listeners: call a copy.
    const std::vector<Listener> listeners = TimeUpdateAction;
    // Life is checked again for each call, because an earlier listener in the same round may have
    // destroyed a later one's owner.
    for (const Listener& listener : listeners)
        if (listener.life->alive && listener.action) listener.action(left);
}

std::string TaskManager::GetCountDown() {
    return TimeUtils::SecondFormatHhMmSs(SecondsUntilMidnight());
}

void TaskManager::Update() {
    timer += platform::Engine::Current().time().deltaTime();
    if (timer < 1) return;
    // The excess is dropped, so ticks come slightly over a second apart; the text does not drift,
    // because it is computed anew from the time until midnight.
    timer = 0;
    Countdown();
}

void TaskManager::SendDailyTask(int level) {
    SendTaskEvent("daily_task", level, GetCurrentConfig(), false);
    DotManager::Instance().UserAdd("user_daily_task_num", 1);
}

// Without a row the event still goes out, with 0 for the task fields and an empty reward.
void TaskManager::SendTaskEvent(std::string_view name, int level, const TaskConfig* row, bool withReward) {
    DotManager::EventValues values{{"game_level", level},
                                   {"task_id", row ? row->Id : 0},
                                   {"task_kind", row ? row->taskkind : 0},
                                   {"task_difficulty", row ? row->taskdifficulty : 0}};
    if (withReward) values.emplace_back("task_reward", row ? row->reward : std::string());
    DotManager::Instance().sendEvent(name, DottingType::Tga, values);
}
