#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/gallery/Gallery.h"
#include "data/backend/CommHttpManager.h"
#include "data/player/DataManager.h"
#include "framework/core/TimeUtils.h"
#include "framework/ui/DialogMgr.h"
#include "meta/race/RaceManager.h"
#include "shell/GameStartup.h"

namespace {

// A player at level 40 in a race switched on with four rivals, a goal of 10 levels and rewards for
// the first three places, the race built as the home's check builds it.
RaceManager& PrepareRace() {
    CommConfigBean config = DataManager::CommConfig();
    RaceClass& race = config.RaceStart;
    race.Control = true;
    race.Level = 5;
    race.PassLevel = {{.playerLevel = 0, .level = 10}};
    race.AiPassLevels.clear();
    for (const auto& [speed, level] : {std::pair{3, 1}, {5, 2}, {8, 1}, {12, 3}}) {
        AiPassLevelsItem rival;
        rival.speed = speed;
        rival.level = level;
        race.AiPassLevels.push_back(rival);
    }
    race.RewardRank = {{"1005_300", "1001_2", "1006_10"}, {"1005_200", "1002_1"}, {"1005_100"}};
    DataManager::SetCommConfig(config);
    UserNetInfo info = CommHttpManager::GetUserInfo();
    info.CurrentLevel = 40;
    CommHttpManager::SaveUserInfo(info, false);
    GameStartup::CreateSceneRoots();
    RaceManager& manager = RaceManager::Instance();
    manager.CheckAIOver();
    manager.StartCountdown(nullptr);
    return manager;
}

bool Show(DialogName name, std::vector<std::any> args) {
    return DialogMgr::Instance().ShowDialog(name, std::move(args)) != nullptr;
}

const GalleryRegistrar kRaceStart("DialogRaceStart", [] {
    PrepareRace();
    return Show(DialogName::DialogRaceStart, {true, std::function<void()>()});
});
// Half an hour in: the rivals spread out, the player four levels on, the fastest rival through.
const GalleryRegistrar kRace("DialogRace", [] {
    RaceManager& race = PrepareRace();
    race.SetPassTime(TimeUtils::GetNowDateTime() - std::chrono::minutes(30));
    race.SetPlayerLevel(36);
    return Show(DialogName::DialogRace, {false, std::function<void()>()});
});
// Once all six parts have grown in.
const GalleryRegistrar kRaceHelp(
    "DialogRaceHelp",
    [] {
        PrepareRace();
        return Show(DialogName::DialogRaceHelp, {});
    },
    130);
const GalleryRegistrar kRaceReward("DialogRaceReward", [] {
    PrepareRace();
    return Show(DialogName::DialogRaceReward, {std::vector<std::string>{"1005_300", "1001_2", "1006_10"}});
});

}  // namespace
