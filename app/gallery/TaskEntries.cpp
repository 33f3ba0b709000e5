// The daily tasks' dialogs, and the win dialog settling a finished task.
#include <functional>
#include <vector>

#include "app/gallery/Gallery.h"
#include "board/GlobalData.h"
#include "data/backend/CommHttpManager.h"
#include "data/backend/LevelUpdate.h"
#include "data/player/DataManager.h"
#include "framework/ui/DialogMgr.h"
#include "meta/TaskManager.h"

namespace {

// Frames stepped between opening the win entry and taking its picture, against 45 for the reward
// dialog.
constexpr int kWinSettleFrames = 180;

// A player at level 30 with the tasks switched on, today's model edited by `edit`.
void PrepareTasks(const std::function<void(TaskModel&)>& edit) {
    // This is a copy: the switch takes effect only once it is handed back through SetCommConfig.
    CommConfigBean config = DataManager::CommConfig();
    config.missionCtrl = true;
    DataManager::SetCommConfig(config);
    UserNetInfo info = CommHttpManager::GetUserInfo();
    info.CurrentLevel = 30;
    CommHttpManager::SaveUserInfo(info, false);
    DataManager::SetGold(250, false);
    TaskManager& tasks = TaskManager::Instance();
    // With no current model the edit is skipped silently and the caller still opens its dialog.
    // Otherwise the model is changed in place, then saved.
    if (TaskModel* model = tasks.GetTaskCurrentModel()) {
        edit(*model);
        tasks.SaveModel();
    }
}

// The progress at which a task counts as finished, or 0 when its id has no config row.
int Target(const TaskItem& item) {
    const TaskConfig* row = TaskConfig::Get(item.taskId);
    return row ? row->taskTargetNum : 0;
}

const GalleryRegistrar kTask("DialogTask", [] {
    PrepareTasks([](TaskModel& model) {
        model.dayIndex = 2;
        model.taskIndex = 3;
        // taskIndex counts from one and the list from zero, so task 3 is at(2); at() throws if the
        // list is shorter.
        TaskItem& item = model.tasks.at(2);
        // Integer division: a target of 5 gives 2. Equal pro and oldPro leave no gain to show.
        item.pro = item.oldPro = Target(item) / 2;
    });
    return DialogMgr::Instance().ShowDialog(DialogName::DialogTask, {TaskOpenType::Map}) != nullptr;
});

const GalleryRegistrar kTaskChest("DialogTask-chest", [] {
    PrepareTasks([](TaskModel& model) {
        model.taskIndex = 5;
        model.isUnaccalimed = true;
        TaskItem& item = model.tasks.at(4);
        // The fifth task stands at its full target, matching the unclaimed flag set above.
        item.pro = item.oldPro = Target(item);
    });
    return DialogMgr::Instance().ShowDialog(DialogName::DialogTask, {TaskOpenType::Map}) != nullptr;
});

const GalleryRegistrar kTaskDone("DialogTask-done", [] {
    PrepareTasks([](TaskModel& model) {
        model.dayIndex = TaskManager::taskTodayGroupCount;
        model.isCompleteAll = true;
    });
    return DialogMgr::Instance().ShowDialog(DialogName::DialogTask, {}) != nullptr;
});

const GalleryRegistrar kTaskReward(
    "DialogTaskReward",
    [] {
        // Nothing to edit, but the call still sets the task switch, level and gold.
        PrepareTasks([](TaskModel&) {});
        // Both rewards travel as one argument: the braces around chest below make a one-element
        // list holding the whole vector.
        const std::vector<TaskRewardItem> chest{{TaskManager::GoldId, 300}, {1002, 1}};
        return DialogMgr::Instance().ShowDialog(DialogName::DialogTaskReward, {chest}) != nullptr;
    },
    45);

// A won level that finishes the current task: the strip fills up and pays its coins.
const GalleryRegistrar kWinTask(
    "DialogWin-task",
    [] {
        PrepareTasks([](TaskModel& model) {
            model.taskIndex = 2;
            TaskItem& item = model.tasks.at(1);
            item.pro = Target(item);
            // Leaves a gap for the strip to fill: a target of 5 goes from 3 to 5. A target of 1
            // starts at 0 instead of going negative.
            item.oldPro = item.pro > 1 ? item.pro - 2 : 0;
        });
        // One below the level 30 that PrepareTasks gives the player.
        GlobalData::CurrentLevel = 29;
        LevelUpdate update;
        update.star = 3;
        update.score = 4200;
        update.gold = 30;
        return DialogMgr::Instance().ShowDialog(DialogName::DialogWin, {update, 0, 0, false, false, -1}) !=
               nullptr;
    },
    kWinSettleFrames);

}  // namespace
