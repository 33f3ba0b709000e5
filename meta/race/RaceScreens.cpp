/*
 * Makes the race known to the rest of the program: it registers the row component and the race
 * dialogs, and sets a hook that readies the race when a race dialog is the start screen.
 */
#include "meta/race/RaceScreens.h"

#include <string_view>

#include "framework/core/ServiceSlot.h"
#include "framework/ui/DialogMgr.h"
#include "meta/race/DialogRace.h"
#include "meta/race/DialogRaceHelp.h"
#include "meta/race/DialogRaceReward.h"
#include "meta/race/DialogRaceStart.h"
#include "meta/race/RaceItem.h"
#include "meta/race/RaceManager.h"
#include "platform/data/ComponentRegistry.h"
#include "shell/Main.h"

namespace {

bool IsRaceDialog(std::string_view name) {
    for (DialogName dialog : {DialogName::DialogRaceStart, DialogName::DialogRace, DialogName::DialogRaceHelp,
                              DialogName::DialogRaceReward}) {
        if (name == ToString(dialog)) return true;
    }
    return false;
}

}  // namespace

void RaceScreens::Install() {
    platform::RegisterComponent<RaceItem>();
    DialogMgr& dialogs = DialogMgr::Instance();
    dialogs.RegisterDialog<DialogRaceStart>(DialogName::DialogRaceStart);
    dialogs.RegisterDialog<DialogRace>(DialogName::DialogRace);
    dialogs.RegisterDialog<DialogRaceHelp>(DialogName::DialogRaceHelp);
    dialogs.RegisterDialog<DialogRaceReward>(DialogName::DialogRaceReward);

    ServiceSlot<Main::Services>::Members().PrepareStartScreen = [](std::string_view screen) {
        // Other start screens leave the race untouched, so none is built or stored for them.
        if (!IsRaceDialog(screen)) return;
        RaceManager& race = RaceManager::Instance();
        // Rivals are restored or built first. The countdown then runs without a text, to fill
        // countdownShow before DialogRaceStart reads it.
        race.CheckAIOver();
        race.StartCountdown(nullptr);
    };
}
