/*
 * Registers the daily challenge's component types and ties each of its dialog classes to a
 * DialogName.
 */
#include "meta/challenge/ChallengeDialogs.h"

#include "framework/ui/DialogMgr.h"
#include "meta/challenge/ChallengeLevelItem.h"
#include "meta/challenge/DialogCommonHelp.h"
#include "meta/challenge/DialogDailyChallenge.h"
#include "meta/challenge/DialogDailyChallengeGuide.h"
#include "meta/challenge/DialogDailyClgReward.h"
#include "meta/challenge/DialogTicketBuy.h"
#include "platform/data/ComponentRegistry.h"
#include "screens/guide/GuideMask.h"

void ChallengeDialogs::Register() {
    // Components are registered by type alone, dialogs by type and name. This has to run before a
    // template using these components is built or one of the dialogs is asked for by name.
    platform::RegisterComponent<ChallengeLevelItem>();
    platform::RegisterComponent<GuideMask>();  // the pointer's cut-out
    DialogMgr& dialogs = DialogMgr::Instance();
    dialogs.RegisterDialog<DialogDailyChallenge>(DialogName::DialogDailyChallenge);
    dialogs.RegisterDialog<DialogDailyChallengeGuide>(DialogName::DialogDailyChallengeGuide);
    dialogs.RegisterDialog<DialogDailyClgReward>(DialogName::DialogDailyClgReward);
    dialogs.RegisterDialog<DialogTicketBuy>(DialogName::DialogTicketBuy);
    dialogs.RegisterDialog<DialogCommonHelp>(DialogName::DialogCommonHelp);
}
