/*
 * Draws the daily-task strip in one of three modes and, in the win mode, also settles the level
 * just won. InitView builds the template once, subscribes to the countdown and two messages, then
 * calls UPdateUI, which chooses between the finished, locked and current-task parts. The
 * current-task path reads its values from TaskManager and, in the win mode, goes on to Settle,
 * which pays the reward and moves the manager to the next task. The values to draw are therefore
 * read before the settlement, and a delayed redraw shows the new task afterwards.
 */
#include "meta/TaskView.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "data/backend/CommHttpManager.h"
#include "data/player/DataManager.h"
#include "framework/core/ComponentEx.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/text/ArabicTextTool.h"
#include "framework/text/LanguageManager.h"
#include "framework/text/LocalizationText.h"
#include "framework/ui/DialogMgr.h"
#include "platform/loop/Engine.h"
#include "platform/render/Animator.h"
#include "platform/render/Utf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using platform::SceneObject;

namespace {

// Text ids: the first takes the number of passed levels as its argument, the second is the caption
// put before the countdown outside the Task mode.
constexpr int kTextUnlockProgress = 1164;
constexpr int kTextTimeLeft = 1163;
constexpr std::string_view kGoldReason = "任务完成";
constexpr std::string_view kChestState = "state";
constexpr int kChestWaitingState = 1;
constexpr int kChestClosedState = 0;
constexpr float kSecondsPerStep = 0.1f;
constexpr float kMaxTweenSeconds = 1.0f;
// A marker's children: 0 marks the current task, 2 a finished one.
constexpr size_t kMarkCurrent = 0;
constexpr size_t kMarkFinished = 2;

TaskManager& Tasks() {
    return TaskManager::Instance();
}

void SetIcon(const platform::Ref<platform::Image>& image, platform::SpritePtr sprite) {
    if (!image) return;
    image->SetSprite(std::move(sprite));
    image->SetNativeSize();
}

}  // namespace

std::string TaskView::TemplatePath(TaskOpenType type) {
    switch (type) {
        case TaskOpenType::Map:
            return "Prefab/TaskViewMap";
        case TaskOpenType::Win:
            return "Prefab/TaskViewWin";
        case TaskOpenType::Task:
            break;
    }
    return "Prefab/TaskViewTask";
}

TaskView::TaskView() {
    // Each member is paired with the name of its object in the template, so renaming an object
    // there means changing the string here. The pairs only take effect when OnDynamicLoad binds
    // them.
    dynamicLoad.Field(trs_Complete, "trs_Complete");
    dynamicLoad.Field(trs_NotUnlocked, "trs_NotUnlocked");
    dynamicLoad.Field(trs_task_Content, "trs_task_Content");
    dynamicLoad.Field(trs_bom, "trs_bom");
    dynamicLoad.Field(Task_Abbreviation, "Task_Abbreviation");
    dynamicLoad.Field(trs_task_Index, "trs_task_Index");
    dynamicLoad.Field(trs_Task_Time, "trs_Task_Time");
    dynamicLoad.Field(txt_Task_Time, "txt_Task_Time");
    dynamicLoad.Field(txt_Task_Time_Complete, "txt_Task_Time_Complete");
    dynamicLoad.Field(img_unlocked_pro, "img_unlocked_pro");
    dynamicLoad.Field(txt_unlocked_pro, "txt_unlocked_pro");
    dynamicLoad.Field(img_Task_Icon, "img_Task_Icon");
    dynamicLoad.Field(txt_Task_Res, "txt_Task_Res");
    dynamicLoad.Field(img_task_pro, "img_task_pro");
    dynamicLoad.Field(txt_task_pro, "txt_task_pro");
    dynamicLoad.Field(img_TaskRew_Icon, "img_TaskRew_Icon");
    dynamicLoad.Field(txt_TaskRew_Num, "txt_TaskRew_Num");
    dynamicLoad.Field(img_Task_lb_close, "img_Task_lb_close");
    dynamicLoad.Field(img_Task_lb_open, "img_Task_lb_open");
    dynamicLoad.Field(Btn_OpenDialog, "Btn_OpenDialog");
    dynamicLoad.Field(Btn_OpenRew, "Btn_OpenRew");
    dynamicLoad.Field(ani_Empty, "ani_Empty");
}

void TaskView::OnDynamicLoad() {
    if (SceneObject* root = skin()) dynamicLoad.BindAll(*root, false);
}

void TaskView::InitView(TaskOpenType type) {
    openType = type;
    if (!isInitialized()) {
        // The template path has to be set before Init, and it is chosen only once: a later call
        // with another type changes openType but keeps the template already built.
        SetMainSkinPath(TemplatePath(type));
        Init();
    }
    trs_Task_Group = gameObject().GetComponent<platform::Animator>();
    // The flag keeps repeated InitView calls from subscribing twice. Subscribing comes after Init
    // because AddEvent calls every listener at once, so the bound time texts are filled straight
    // away.
    if (!listening_) {
        listening_ = true;
        Tasks().AddEvent(*this, [this](const std::string& countdown) { UpdateTime(countdown); });
        MsgDispatcher::RegisterMsg(this, MsgName::UPDATE_TASK_UI,
                                   [this](const VoidDelegate::Params& args) { UPdateUI(args); });
        MsgDispatcher::RegisterMsg(this, MsgName::TASK_ANIMATOR_OPEN,
                                   [this](const VoidDelegate::Params& args) { PlayShowAni(args); });
    }
    UPdateUI();
}

void TaskView::OnDestroy() {
    if (listening_) {
        Tasks().RemoveEvent(*this);
        MsgDispatcher::CancelLogicMsg(this, MsgName::UPDATE_TASK_UI);
        MsgDispatcher::CancelLogicMsg(this, MsgName::TASK_ANIMATOR_OPEN);
    }
    ViewBase::OnDestroy();
}

void TaskView::UPdateUI(const VoidDelegate::Params& /*args*/) {
    const bool done = Tasks().isCompleteTask();
    const bool active = Tasks().isTaskActivating();
    ComponentEx::SetActive(trs_Complete, done);
    ComponentEx::SetActive(trs_NotUnlocked, !active);
    ComponentEx::SetActive(trs_task_Content, active && !done);
    ComponentEx::SetActive(trs_bom, !done);
    if (Task_Abbreviation) Task_Abbreviation->SetEnabled(!done);
    // The countdown belongs to active tasks; once all are done the finished part shows its own.
    ComponentEx::SetActive(trs_Task_Time, active && !done);
    // Only active tasks that are all done stop here. With tasks not yet active the code goes on to
    // the unlock progress below, even when isCompleteTask is true.
    if (active && done) return;
    if (active) {
        ReplaceClick(Btn_OpenDialog,
                     [this] { DialogMgr::Instance().ShowDialog(DialogName::DialogTask, {openType}); });
        UpdateCurrentTaskUI();
        return;
    }
    // The level being played is not passed yet, hence the minus one: at level 4 three levels
    // count, and with taskActionLevel at 5 the bar fills to 0.6. The clamp keeps a level of 0 from
    // giving a negative count.
    const int passed = std::max(0, CommHttpManager::CurrentLevel() - 1);
    if (img_unlocked_pro)
        img_unlocked_pro->SetFillAmount(static_cast<float>(passed) /
                                        static_cast<float>(Tasks().taskActionLevel));
    if (txt_unlocked_pro) txt_unlocked_pro->SetText(kTextUnlockProgress, {passed});
    // No marker has index -1 and none is below 0, so the locked strip shows neither a current nor
    // a finished task.
    ShowMarkers(-1, 0);
}

void TaskView::UpdateCurrentTaskUI() {
    TaskManager& tasks = Tasks();
    const TaskModel* model = tasks.GetTaskCurrentModel();
    const TaskItem* item = tasks.GetCurrentTaskItem();
    const TaskConfig* row = tasks.GetCurrentConfig();
    // With no model, no current item or no table row, the widgets keep what they showed before,
    // and no settlement takes place.
    if (!model || !item || !row) return;
    SetIcon(img_Task_Icon, tasks.GetSprite());
    if (txt_Task_Res) txt_Task_Res->SetText(row->taskwrite, {row->taskTargetNum});
    SetIcon(img_TaskRew_Icon, tasks.GetRewIcon());
    const std::vector<TaskRewardItem> rewards = tasks.GetRew();
    if (txt_TaskRew_Num)
        txt_TaskRew_Num->SetText(rewards.empty() ? std::string() : std::to_string(rewards[0].num));

    const int target = row->taskTargetNum;
    const auto paidGold = std::make_shared<int>(-1);  // set by the settlement: the tween's end flies it
    // A redraw can arrive while the bar is still moving; the old tween would go on writing its own
    // numbers over the new ones.
    proTween_.Kill();
    if (model->isUnaccalimed) {
        // With the chest waiting, all five markers count as finished and none as current.
        ShowMarkers(-1, TaskManager::taskCount);
        ShowPro(item->pro, target);
        SwitchClosedChest(true);
        if (openType == TaskOpenType::Task) {
            if (ani_Empty) ani_Empty->SetInteger(kChestState, kChestWaitingState);
            ReplaceClick(Btn_OpenRew, [this] { ReceiveRew(); });
        }
    } else {
        SwitchClosedChest(false);
        // taskIndex counts from 1 and markers from 0: at task 3, marker 2 is current and markers 0
        // and 1 are finished.
        ShowMarkers(model->taskIndex - 1, model->taskIndex - 1);
        if (openType == TaskOpenType::Win) {
            const int from = item->oldPro;
            const int to = item->pro;
            ShowPro(from, target);
            // A tenth of a second per point, up to one second: 4 points take 0.4 s, 25 points take
            // 1 s instead of 2.5 s. Where the progress did not grow, the max below makes the
            // duration 0.
            const float seconds = std::min(static_cast<float>(to - from) * kSecondsPerStep, kMaxTweenSeconds);
            // The callbacks run after this function has returned, so they hold the running value
            // in shared storage and the target as a copy. Neither touches the model, which Settle
            // may already have moved to the next task.
            auto value = std::make_shared<int>(from);
            proTween_ = platform::Tween::To<int>(
                            *this, [value] { return *value; },
                            [this, value, target](int now) {
                                *value = now;
                                ShowPro(now, target);
                            },
                            to, std::max(0.0f, seconds))
                            .OnComplete([this, paidGold] {
                                // Still -1 when Settle paid nothing, and then no message is sent.
                                if (*paidGold >= 0)
                                    MsgDispatcher::SendMsg(this, MsgName::FLY_TASK_GOLD, {*paidGold});
                            });
        } else {
            ShowPro(item->pro, target);
        }
    }
    if (openType != TaskOpenType::Win) return;
    // Runs last because it can advance the current task; the icon, text, reward and bar above
    // belong to the task just played.
    Settle(paidGold);
}

void TaskView::Settle(const std::shared_ptr<int>& paidGold) {
    TaskManager& tasks = Tasks();
    ComponentEx::SetActive(img_Task_lb_close, true);
    ComponentEx::SetActive(img_Task_lb_open, false);
    // False while the chest waits or the task is unfinished, so nothing is paid and the task stays
    // current.
    if (!tasks.PassLevelSettlement()) return;
    const TaskModel* model = tasks.GetTaskCurrentModel();
    // The index has not advanced yet, so used as it is it marks the finished task and highlights
    // the next: at task 3, markers 0 to 2 are finished and marker 3 is current. At task 5 no
    // marker has index 5, so none is highlighted.
    if (model) ShowMarkers(model->taskIndex, model->taskIndex);
    const std::vector<TaskRewardItem> rewards = tasks.GetRew();
    *paidGold = 0;
    if (!rewards.empty()) {
        const TaskRewardItem& reward = rewards.front();
        if (reward.id == TaskManager::GoldId) {
            DataManager::SaveGold(reward.num, kGoldReason, true);
            *paidGold = reward.num;
            MsgDispatcher::SendMsg(this, MsgName::FLY_TASK_GOLD, {reward.num});
        } else {
            // Any other item is paid as the game pays items, so a diamond task is not shown for nothing.
            DataManager::ReceivePropsById(reward.id, reward.num, kGoldReason);
        }
    }
    // Dropping the earlier timer leaves at most one delayed redraw pending.
    redraw_.Dispose();
    redraw_ =
        platform::Engine::Current().timers().After(kRedrawAfterPaySeconds, *this, [this] { UPdateUI(); });
    // Must follow GetRew and the payment, since both concern the current task and this call
    // replaces it.
    tasks.NextTask();
}

void TaskView::UpdateTime(const std::string& countdown) {
    if (txt_Task_Time_Complete) txt_Task_Time_Complete->SetText(countdown);
    if (!txt_Task_Time) return;
    if (openType == TaskOpenType::Task) {
        txt_Task_Time->SetText(countdown);
    } else {
        const std::string line = LanguageManager::GetStr(kTextTimeLeft) + " " + countdown;
        // Joined here, so laid out right to left here too when the language reads that way.
        if (ArabicTextTool::HasArabicChar(platform::Utf8ToUtf16(line))) {
            txt_Task_Time->SetText(LocalizationText::ArabicLayout(*txt_Task_Time, line, 0, 0));
        } else {
            txt_Task_Time->SetText(line);
        }
    }
}

void TaskView::ReceiveRew() {
    const TaskModel* model = Tasks().GetTaskCurrentModel();
    if (!model || !model->isUnaccalimed) return;
    // The chest animation is reset only after the check above, so a click with no chest waiting
    // changes nothing.
    if (ani_Empty) ani_Empty->SetInteger(kChestState, kChestClosedState);
    Tasks().ReceiveRew();
}

void TaskView::ShowMarkers(int current, int finishedBelow) {
    if (!trs_task_Index) return;
    const std::vector<SceneObject*> markers = trs_task_Index->children();
    for (size_t i = 0; i < markers.size(); ++i) {
        const std::vector<SceneObject*> parts = markers[i]->children();
        const int index = static_cast<int>(i);
        // Markers with fewer children than expected are skipped part by part rather than indexed
        // out of range.
        if (parts.size() > kMarkCurrent) parts[kMarkCurrent]->SetActive(index == current);
        if (parts.size() > kMarkFinished) parts[kMarkFinished]->SetActive(index < finishedBelow);
    }
}

// Progress 3 of 12 fills a quarter of the bar and reads "3/12". A target of 0 or less shows a full
// bar, which also avoids dividing by zero.
void TaskView::ShowPro(int pro, int target) {
    if (img_task_pro)
        img_task_pro->SetFillAmount(target > 0 ? static_cast<float>(pro) / static_cast<float>(target) : 1);
    if (txt_task_pro) txt_task_pro->SetText(std::to_string(pro) + "/" + std::to_string(target));
}

// The closed chest's animator and its first child are switched together, so both are on only while
// a chest waits.
void TaskView::SwitchClosedChest(bool on) {
    if (!img_Task_lb_close) return;
    if (auto* animator = img_Task_lb_close->GetComponent<platform::Animator>()) animator->SetEnabled(on);
    const std::vector<SceneObject*> children = img_Task_lb_close->children();
    if (!children.empty()) children.front()->SetActive(on);
}

// Every redraw binds its buttons again, so the old listeners are removed first; otherwise one
// click would run the action once per redraw.
void TaskView::ReplaceClick(const platform::Ref<SceneObject>& button, std::function<void()> action) {
    if (!button) return;
    auto* control = button->GetComponent<platform::Button>();
    if (!control) return;
    control->onClick.RemoveAllListeners();
    control->onClick.AddListener(*this, std::move(action));
}
