#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/tables/TaskConfig.h"
#include "framework/core/IMsgSender.h"
#include "framework/core/SingletonMono.h"
#include "platform/json/JsonRecord.h"
#include "platform/render/Sprite.h"

// Where a task strip is shown.
enum class TaskOpenType { Task = 0, Map = 1, Win = 2 };

// One daily task of a wave: its table row and its saved progress.
struct TaskItem {
    int taskId = 0;
    int pro = 0;
    int oldPro = 0;  // the progress shown before the last won level

    PLATFORM_JSON_FIELDS(taskId, pro, oldPro)
};

// The day's tasks, saved under "Task_Model_Key".
struct TaskModel {
    std::string dayKey;
    int dayIndex = 1;   // the wave, 1..5
    int taskIndex = 1;  // the current task of the wave, 1..5
    bool isCompleteAll = false;
    bool isUnaccalimed = false;  // the wave's chest waits to be claimed
    std::vector<TaskItem> tasks;

    PLATFORM_JSON_FIELDS(dayKey, dayIndex, taskIndex, isCompleteAll, isUnaccalimed, tasks)
};

// The daily tasks: five a wave, drawn by difficulty each day, counted during levels while the remote
// switch `missionCtrl` is on and five levels are passed, and committed after a win. Main thread only.
class TaskManager : public SingletonMono<TaskManager>, public IMsgSender {
  public:
    static constexpr std::string_view Task_Model_Key = "Task_Model_Key";
    static constexpr int taskActionLevel = 5;  // levels to pass before tasks count

    int currentLevelPro = 0;  // progress gathered in the level being played

    // Five levels are passed (sends the first-activation event once).
    bool isTaskActivating();
    // Today's model, drawn anew on a new day.
    TaskModel* GetTaskCurrentModel();
    // The current task, none past the wave's fifth.
    TaskItem* GetCurrentTaskItem();
    const TaskConfig* GetCurrentConfig();
    // The current task's icon from "Data/TaskIcon", none when absent.
    platform::SpritePtr GetSprite();

    // Progress during a level: `count` of `kind` (for pops and boosters, of `target`; -1 any).
    void UpdateTask(TaskKind kind, int count, int target);
    // Commits the level's progress to the current task, capped at its target, and saves.
    void WinUpdateTaskPro();
    void SaveModel();

  private:
    void CreateTaskModel();
    static const TaskConfig* GetRandomConfig(int difficulty, int excluded);
    void SendDailyTask(std::string_view name, int level);

    std::optional<TaskModel> taskMode;
};
