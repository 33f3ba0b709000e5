#include "meta/TaskManager.h"

#include <algorithm>

#include "data/analytics/DotManager.h"
#include "data/backend/CommHttpManager.h"
#include "data/player/DataManager.h"
#include "framework/core/DebugUtils.h"
#include "framework/core/ListEx.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/ProfileMgr.h"
#include "framework/ui/M_SpritesNoKey.h"
#include "meta/DayKey.h"
#include "platform/data/Resources.h"

namespace {

constexpr std::string_view kActivatedKey = "isTaskActivating";
constexpr int kWaveSize = 5;

}  // namespace

bool TaskManager::isTaskActivating() {
    const int passed = CommHttpManager::CurrentLevel() - 1;
    if (passed < taskActionLevel) return false;
    if (ProfileMgr::GetString(kActivatedKey) != "true") {
        DotManager::Instance().sendEvent(
            "daily_task_first", DottingType::Tga,
            DotManager::EventValues{
                {"task_start_type", std::string(passed > taskActionLevel ? "open" : "level5")}});
        ProfileMgr::SaveString(kActivatedKey, "true");
    }
    return true;
}

TaskModel* TaskManager::GetTaskCurrentModel() {
    if (!taskMode) {
        const std::string saved = ProfileMgr::GetString(Task_Model_Key);
        TaskModel model;
        std::string error;
        if (!saved.empty()) {
            if (platform::FromJsonText(saved, model, &error)) {
                taskMode = std::move(model);
            } else {
                DebugUtils::LogError({std::string("TaskManager: saved tasks unreadable: ") + error});
            }
        }
        if (!taskMode) CreateTaskModel();
    }
    if (taskMode && taskMode->dayKey != TodayDateText()) CreateTaskModel();
    if (!taskMode) DebugUtils::LogError({std::string("TaskManager Error: taskMode is Null")});
    return taskMode ? &*taskMode : nullptr;
}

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

platform::SpritePtr TaskManager::GetSprite() {
    const TaskConfig* row = GetCurrentConfig();
    const auto icons = platform::Resources().LoadRecord<M_SpritesNoKey>("Data/TaskIcon");
    if (!row || !icons) return nullptr;
    for (const platform::SpritePtr& sprite : icons->spriteTags)
        if (sprite && sprite->name() == row->taskicon) return sprite;
    return nullptr;
}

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
    currentLevelPro += count;
    if (item->pro + currentLevelPro <= row->taskTargetNum)
        MsgDispatcher::SendMsg(this, MsgName::GAME_TASK_PRO_UPDATE, {count, GetSprite()});
}

void TaskManager::WinUpdateTaskPro() {
    TaskItem* item = GetCurrentTaskItem();
    const TaskConfig* row = item ? TaskConfig::Get(item->taskId) : nullptr;
    if (!row) return;
    item->pro = std::min(item->pro + currentLevelPro, row->taskTargetNum);
    SaveModel();
}

void TaskManager::SaveModel() {
    if (taskMode) ProfileMgr::SaveString(Task_Model_Key, platform::ToJsonText(*taskMode));
}

const TaskConfig* TaskManager::GetRandomConfig(int difficulty, int excluded) {
    std::vector<const TaskConfig*> all, others;
    for (const TaskConfig& row : TaskConfig::Datas()) {
        if (row.taskdifficulty != difficulty) continue;
        all.push_back(&row);
        if (row.Id != excluded) others.push_back(&row);
    }
    const auto& pool = others.empty() ? all : others;
    return pool.empty() ? nullptr : ListEx::Random(pool, 1).front();
}

void TaskManager::CreateTaskModel() {
    TaskModel model;
    model.dayKey = TodayDateText();
    for (int slot = 1; slot <= kWaveSize; ++slot) {
        const TaskConfig* row = GetRandomConfig(slot, -1);
        model.tasks.push_back({row ? row->Id : 0, 0, 0});
    }
    taskMode = std::move(model);
    SendDailyTask("daily_task", CommHttpManager::CurrentLevel());
    SaveModel();
}

void TaskManager::SendDailyTask(std::string_view name, int level) {
    const TaskConfig* row = GetCurrentConfig();
    DotManager& dot = DotManager::Instance();
    dot.sendEvent(name, DottingType::Tga,
                  DotManager::EventValues{{"game_level", level},
                                          {"task_id", row ? row->Id : 0},
                                          {"task_kind", row ? row->taskkind : 0},
                                          {"task_difficulty", row ? row->taskdifficulty : 0}});
    dot.UserAdd("user_daily_task_num", 1);
}
