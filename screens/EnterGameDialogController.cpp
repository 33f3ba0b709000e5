/*
 * Tries the possible greetings for a level in turn and returns at the first that applies, so the
 * order of the steps is their priority. An unset service counts as a no.
 */
#include "screens/EnterGameDialogController.h"

#include "board/MapData.h"
#include "data/player/DataManager.h"
#include "data/tables/LevelConfig.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/ServiceSlot.h"
#include "framework/ui/DialogMgr.h"
#include "play/FailLevelMgr.h"
#include "screens/GuideManager.h"

namespace {

using Slot = ServiceSlot<EnterGameDialogController::Services>;

}  // namespace

void EnterGameDialogController::SetServices(Services services) {
    Slot::Set(std::move(services));
}

void EnterGameDialogController::CheckUIOpen(int level, bool isRestart) {
    const Services& services = Slot::Get();
    // The offer needs the StartProps switch plus either a restart or a failure reported for this
    // level.
    if (DataManager::CommConfig().StartProps &&
        (isRestart || FailLevelMgr::Instance().CheckLevelFail(level))) {
        DialogMgr::Instance().ShowDialog(DialogName::DialogLoseStart, {});
        return;
    }
    if (services.CheckEvaluation && services.CheckEvaluation(level)) return;
    if (GuideManager::Instance().ShowGuide()) return;
    if (services.IsNeedPrompt && services.IsNeedPrompt(level)) {
        // Marked before the dialog opens, without waiting for the player's answer.
        if (services.SetPrompt) services.SetPrompt();
        DialogMgr::Instance().ShowDialog(DialogName::DialogPermissions, {});
        return;
    }
    // Sends true for difficulty 1 and false for others; a level without a row sends nothing.
    if (const LevelConfig* row = MapData::Instance().GetRealityLevelInfo(level))
        MsgDispatcher::SendMsg(this, MsgName::MSG_DIFFICULTY_FLY, {row->difficult == 1});
}
