/*
 * Shows the task strip with one button that either claims a waiting chest or goes on to play.
 * OnInit stores who opened the dialog, OnShowed fills the strip and picks the button text, and
 * StartClicked chooses the path by the chest first and the opener second. isClickStart links
 * StartClicked to Close, so a dialog left through the button is not reported as dismissed.
 */
#include "meta/DialogTask.h"

#include "data/analytics/DotManager.h"
#include "framework/core/AnyArgs.h"
#include "framework/core/ComponentEx.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/MyUtilities.h"
#include "framework/text/LocalizationText.h"
#include "framework/ui/DialogMgr.h"
#include "meta/TaskView.h"
#include "platform/loop/Engine.h"
#include "platform/scene/BindTo.h"
#include "play/GameSceneController.h"

namespace {

constexpr int kTextClaim = 1167;
constexpr int kTextPlay = 1006;

void SendEvent(std::string_view name, int showType) {
    DotManager::Instance().sendEvent(name, DottingType::Tga,
                                     DotManager::EventValues{{"show_type", showType}});
}

bool ChestWaits() {
    // Without a current task model no chest waits, and the button means play.
    const TaskModel* model = TaskManager::Instance().GetTaskCurrentModel();
    return model && model->isUnaccalimed;
}

}  // namespace

DialogTask::DialogTask() {
    dynamicLoad.Field(trs_Task_Content, "trs_Task_Content");
    dynamicLoad.Field(Btn_Start, "Btn_Start");
    dynamicLoad.Field(Text_Start, "Text_Start");
    dynamicLoad.Field(trs_Task_Rew, "trs_Task_Rew");
    dynamicLoad.Field(trs_ani_temp, "trs_ani_temp");
    dynamicLoad.Field(trs_ani, "trs_ani");
}

void DialogTask::OnInit(std::vector<std::any> args) {
    showStyle(DialogShowStyle::Custom);
    DialogBase::OnInit(std::move(args));
    // args has been moved from by now, so the argument is read back through dialogArgs().
    _openType = ArgOr<TaskOpenType>(dialogArgs(), 0, TaskOpenType::Task);
}

int DialogTask::ShowType() const {
    // Task and Win both report 2; only the map reports 1.
    return _openType == TaskOpenType::Map ? 1 : 2;
}

void DialogTask::OnShowed() {
    DialogBase::OnShowed();
    SendEvent("task_show", ShowType());
    // The strip is set up as Task whoever opened the dialog; _openType steers only the events and
    // the start button.
    if (trs_Task_Content)
        ComponentEx::GetOrAddComponent<TaskView>(trs_Task_Content.Get())->InitView(TaskOpenType::Task);
    if (Text_Start) Text_Start->SetText(ChestWaits() ? kTextClaim : kTextPlay, {});
}

void DialogTask::Close() {
    // A repeated call must not send task_close twice.
    if (isClose) return;
    DialogBase::Close();
    if (!isClickStart) SendEvent("task_close", ShowType());
}

void DialogTask::OnClick(platform::Transform& target) {
    if (MyUtilities::IsFastClick()) return;
    const std::string& name = target.gameObject().name();
    if (name == "Btn_Close") {
        Close();
    } else if (name == "Btn_Start") {
        StartClicked();
    }
}

void DialogTask::StartClicked() {
    // Set before either path can reach Close, which would otherwise send task_close.
    isClickStart = true;
    // Asked again at the click; a claim ends here, so it neither sends task_start nor starts a
    // level.
    if (ChestWaits()) {
        TaskManager::Instance().ReceiveRew();
        Close();
        return;
    }
    SendEvent("task_start", ShowType());
    // Not bound to the dialog: it is closed by the time the home is asked to play.
    platform::Engine::Current().timers().After(kPlayDelaySeconds, platform::kUnbound, [type = _openType] {
        // The type is captured by value because the dialog's field may no longer exist 0.6 s
        // later. For Task and Win the timer fires without effect.
        if (type == TaskOpenType::Map) MsgDispatcher::SendMsg(nullptr, MsgName::PLAY_GAME_EVENT, {});
    });
    // From the win dialog, this one closes in the callback given to NextLevel; otherwise it closes
    // right away.
    if (_openType == TaskOpenType::Win) {
        DialogMgr::Instance().HideDialog(DialogName::DialogWin);
        GameSceneController::Instance().NextLevel(platform::BindTo<>(*this, [this] { Close(); }));
    } else {
        Close();
    }
}
