/*
 * Runs the page of the day's five challenge stages. Opening it registers the gold and ticket
 * handlers, takes the current stage and the day's data from the arguments, then gives each bound
 * item its stage number and its state. While the page is open, bus messages rewrite the two
 * counters and taps are passed on by button name, mostly to DailyChallengeManager. The handlers
 * hold this dialog's address, so destroying it has to cancel both.
 */
#include "meta/challenge/DialogDailyChallenge.h"

#include <string>

#include "board/GlobalData.h"
#include "data/analytics/DotManager.h"
#include "data/player/DataManager.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/AnyArgs.h"
#include "framework/core/DebugUtils.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/MyUtilities.h"
#include "framework/core/StringAddUnit.h"
#include "framework/ui/DialogMgr.h"
#include "meta/challenge/ChallengeLevelItem.h"
#include "platform/ui/Text.h"

namespace {

// Passes the count through Numdispose before showing it; a template without this text is skipped.
void ShowCount(const platform::Ref<platform::Text>& text, int value) {
    if (text) text->SetText(StringAddUnit::Numdispose(std::to_string(value)));
}

}  // namespace

DialogDailyChallenge::DialogDailyChallenge() {
    dynamicLoad.Field(Text_Ticket, "Text_Ticket");
    dynamicLoad.Field(Text_Gold, "Text_Gold");
    dynamicLoad.Field(_levelItem1, "_levelItem1", "LevelItem1");
    dynamicLoad.Field(_levelItem2, "_levelItem2", "LevelItem2");
    dynamicLoad.Field(_levelItem3, "_levelItem3", "LevelItem3");
    dynamicLoad.Field(_levelItem4, "_levelItem4", "LevelItem4");
    dynamicLoad.Field(_levelItem5, "_levelItem5", "LevelItem5");
    dynamicLoad.Field(Btn_Start, "Btn_Start");
}

void DialogDailyChallenge::OnInit(std::vector<std::any> args) {
    showStyle(DialogShowStyle::FromLeft);
    maskStyle(DialogMaskSytle::None);
    DialogBase::OnInit(std::move(args));
    // The bus keeps one registration per receiver and name, so opening again adds none.
    MsgDispatcher::RegisterMsg(this, MsgName::MSG_CHANGE_GOLD,
                               [this](const VoidDelegate::Params& params) { ChangeGold(params); });
    MsgDispatcher::RegisterMsg(this, MsgName::MSG_CHANGE_TICKETS,
                               [this](const VoidDelegate::Params& params) { ChangeTickets(params); });
    // Assigned as a whole, so a second opening replaces the five entries instead of adding to
    // them. Index 0 holds stage 1, and the loops below rely on that offset.
    levelItemLst = {_levelItem1, _levelItem2, _levelItem3, _levelItem4, _levelItem5};

    const auto& given = dialogArgs();
    // The handlers are already registered here, so later gold and ticket messages still reach the
    // counters after this early return.
    if (given.size() != kArgCount) {
        platform::Log::Warning("DialogDailyChallenge: " + std::to_string(given.size()) +
                               " arguments where 2 are taken; the stages are not drawn");
        return;
    }
    // Falls back to 0 when the argument is not an int; every stage number is above 0, so all five
    // would then be drawn as ahead.
    challengeLevel = ArgOrLog<int>(given, 0, 0, "DialogDailyChallenge");
    if (const auto* day = ArgPtr<ChallengeMainData>(given, 1)) {
        _mChallengeMainData = *day;
    } else {
        platform::Log::Warning("DialogDailyChallenge: argument 1 is not the day's stages");
        _mChallengeMainData.reset();
    }
    ShowCount(Text_Gold, DataManager::GetGold());
    ShowCount(Text_Ticket, DataManager::GetTickets());
    for (size_t i = 0; i < levelItemLst.size(); ++i) {
        if (levelItemLst[i]) levelItemLst[i]->Init(*this, static_cast<int>(i) + 1);
    }
    RefreshUI();
}

// Compares each stage with the current one. With challengeLevel 3, stages 1 and 2 are cleared, 3
// is current, 4 and 5 are ahead; with 6, all five are cleared. Without the day's data the items
// keep the state they had.
void DialogDailyChallenge::RefreshUI() {
    if (!_mChallengeMainData) return;
    for (size_t i = 0; i < levelItemLst.size(); ++i) {
        if (!levelItemLst[i]) continue;
        const int stage = static_cast<int>(i) + 1;
        const int state = stage == challengeLevel  ? ChallengeLevelItem::kCurrent
                          : stage < challengeLevel ? ChallengeLevelItem::kCleared
                                                   : ChallengeLevelItem::kAhead;
        levelItemLst[i]->RefreshUI(state);
    }
}

// The new amount is read from the message itself, as an int in first place; without one the
// counter keeps its text.
void DialogDailyChallenge::ChangeGold(const VoidDelegate::Params& params) {
    if (const int* gold = ArgPtr<int>(params, 0)) ShowCount(Text_Gold, *gold);
}

void DialogDailyChallenge::ChangeTickets(const VoidDelegate::Params& params) {
    if (const int* tickets = ArgPtr<int>(params, 0)) ShowCount(Text_Ticket, *tickets);
}

// Both handlers capture this, so a message sent after the dialog is gone would otherwise call into
// a destroyed object.
void DialogDailyChallenge::OnDestroy() {
    MsgDispatcher::CancelLogicMsg(this, MsgName::MSG_CHANGE_GOLD);
    MsgDispatcher::CancelLogicMsg(this, MsgName::MSG_CHANGE_TICKETS);
    DialogBase::OnDestroy();
}

// Buttons are told apart by their object names in the template, so renaming one there disables it
// here. The sound plays before the name is looked at, so a tap that matches no branch is heard
// too.
void DialogDailyChallenge::OnClick(platform::Transform& target) {
    if (MyUtilities::IsFastClick()) return;
    const std::string& name = target.gameObject().name();
    AudioManager::Instance().PlaySounds("ui.button");
    DailyChallengeManager& challenge = DailyChallengeManager::Instance();
    if (name == "Btn_Help") {
        DialogMgr::Instance().ShowDialog(DialogName::DialogCommonHelp, {});
    } else if (name == "Btn_Gold") {
        // With the store hidden, the tap makes its sound and does nothing more.
        if (GlobalData::IsShowAppStore()) challenge.BuyGold();
    } else if (name == "Btn_Ticket") {
        challenge.OpenTicketDialog();
    } else if (name == "Btn_Start") {
        challenge.OpenStartDialog();
    } else if (name == "Btn_Close") {
        DotManager::Instance().sendEvent("dailybattle_page_click_return", DottingType::Tga);
        challenge.ExitChallenge();
        Close();
    } else if (name == "Btn_Rv") {
        // Not bound to the dialog: a reward that comes after it closed still pays its ticket.
        challenge.ShowRv(1, [](const Reward&) {
            DebugUtils::Log("challenge", std::string("获得奖励"));
            DataManager::SaveTicket(1, true);
        });
    }
}
