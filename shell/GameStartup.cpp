#include "shell/GameStartup.h"

#include "board/BoardServices.h"
#include "data/player/GameDataServices.h"
#include "framework/core/DebugUtils.h"
#include "play/PlayServices.h"
#include "shell/SROptions.h"

void GameStartup::InstallServices() {
    DebugUtils::SetLogSwitch([] { return SROptions::IsOpenLog(); });
    GameDataServices::Install();
    BoardServices::Install();
    PlayServices::Install();
}
