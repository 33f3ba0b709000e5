#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/RewardEntry.h"
#include "data/tables/TaskConfig.h"
#include "framework/core/IMsgSender.h"
#include "framework/core/SingletonMono.h"
#include "framework/ui/M_SpritesNoKey.h"
#include "platform/json/JsonRecord.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Ref.h"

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

// The daily tasks: five a wave, up to five waves a day, drawn by difficulty each day, counted during
// levels while the remote switch `missionCtrl` is on and five levels are passed, committed after a
// win, and closed by a chest per wave. Main thread only.
class TaskManager : public SingletonMono<TaskManager>, public IMsgSender {
  public:
    using CountdownListener = std::function<void(const std::string&)>;

    static constexpr std::string_view Task_Model_Key = "Task_Model_Key";
    static constexpr std::string_view TaskActivatingKey = "isTaskActivating";
    static constexpr std::string_view IconSpritesPath = "Data/TaskIcon";
    static constexpr int taskTodayGroupCount = 5;  // waves a day
    static constexpr int taskCount = 5;            // tasks a wave
    static constexpr int GoldId = 1005;

    int taskActionLevel = 5;  // levels to pass before tasks count
    // Progress gathered in the level being played; it belongs to the task it was counted for.
    int currentLevelPro = 0;
    float timer = 0;  // seconds since the last countdown call

    // Five levels are passed (sends the first-activation event once).
    bool isTaskActivating();
    // All of today's waves are done; also when no model can be drawn.
    bool isCompleteTask();
    // Today's model, drawn anew on a new day; none when the table cannot fill a wave (logged).
    TaskModel* GetTaskCurrentModel();
    // The current task, none past the wave's fifth.
    TaskItem* GetCurrentTaskItem();
    const TaskConfig* GetCurrentConfig();

    bool IsLocalExist() const;
    // The saved model, none when absent, unreadable (logged) or not of five tasks.
    std::optional<TaskModel> GetModel() const;
    void SaveModel();

    // A new day's first wave; a new wave of the same day, each slot avoiding its previous task.
    void CreateTaskModel();
    void CreateWaveTask();
    // A uniform draw among the task rows of `difficulty` other than `excluded` (all of them when that
    // leaves none); none when the difficulty has no row.
    static const TaskConfig* GetRandomConfig(int difficulty, int excluded);

    // Progress during a level: `count` of `kind` (for pops and boosters, of `target`; -1 any).
    void UpdateTask(TaskKind kind, int count, int target);
    // A new level: nothing counted yet.
    void ResetLevelPro();
    // Commits the level's progress to the current task, capped at its target, and saves.
    void WinUpdateTaskPro();
    // After a win: true when the current task is finished (reported), false while the chest waits
    // or the task is not done yet.
    bool PassLevelSettlement();
    // The next task of the wave, or the wave's chest after its fifth.
    void NextTask();
    // Claims a waiting chest: opens the chest dialog with a random chest row's rewards.
    void ReceiveRew();
    void NextWave();

    // Testers' shortcuts, saved: the current task's progress to its target; the wave at its fifth
    // task, done, with its chest waiting; the whole day done ("UPDATE_TASK_UI" sent).
    void CompleteTask();
    void CompleteRoundTask();
    void CompleteAllTodayTask();

    // The current task's icon, its rewards (parsed anew each call) and the first reward's icon.
    platform::SpritePtr GetSprite();
    std::vector<TaskRewardItem> GetRew();
    platform::SpritePtr GetRewIcon();
    // The sprite of `name` in the task icon set; the icon of an item id by its `uiIcon`.
    platform::SpritePtr GetRewIcon(std::string_view name);
    platform::SpritePtr GetItemIcon(int itemId);

    // The midnight countdown: `listener` (bound to `owner`) is called once a second; adding one calls
    // every listener at once.
    void AddEvent(const platform::Living& owner, CountdownListener listener);
    void RemoveEvent(const platform::Living& owner);
    void Countdown();
    static std::string GetCountDown();

    void Update() override;

  private:
    struct Listener {
        const platform::Living* owner;
        std::shared_ptr<platform::LifeFlag> life;
        CountdownListener action;
    };
    // The task a level's count belongs to.
    struct LevelProOwner {
        std::string dayKey;
        int dayIndex = 0;
        int taskIndex = 0;
        int taskId = 0;
        bool operator==(const LevelProOwner&) const = default;
    };

    std::optional<LevelProOwner> CurrentOwner();
    void SendDailyTask(int level);
    void SendTaskEvent(std::string_view name, int level, const TaskConfig* row, bool withReward);

    std::optional<TaskModel> taskMode;
    std::optional<LevelProOwner> levelProOwner_;
    // The day whose draw failed for want of rows: not retried until the day changes.
    std::string unfillableDay_;
    std::vector<Listener> TimeUpdateAction;
    // "Data/TaskIcon", loaded on first use.
    std::shared_ptr<const M_SpritesNoKey> IconSprites;
};
