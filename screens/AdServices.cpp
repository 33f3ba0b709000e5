/*
 * Turns ad placements into the names reported for them, and gives the rest of the program one
 * shared set of ad services. Each name is found by using the enum's number as an index into a
 * table. Set hands a complete AdServices to the slot, and Get reads it back from there.
 */
#include "screens/AdServices.h"
#include "framework/core/ServiceSlot.h"

#include <array>

namespace {

using Slot = ServiceSlot<AdServices>;

template <std::size_t N>
std::string_view NameAt(const std::array<std::string_view, N>& names, int value) {
    // Any value outside the table becomes "None", also for tables without such an entry: an
    // MrecLocation of 7 gives "None".
    return value >= 0 && static_cast<std::size_t>(value) < N ? names[static_cast<std::size_t>(value)]
                                                             : "None";
}

}  // namespace

std::string_view ToString(RewardLocation location) {
    // The order must follow the enum's numbers: TaskRefresh = 16 reads the last of 17 names.
    static constexpr std::array<std::string_view, 17> kNames = {
        "None",        "AddStepLevelFail", "AddStepRoundShow", "addstepRV",  "SkinGetCoin",  "SkinGetDiamond",
        "CommonChest", "DailyReward",      "DailyChallenge",   "StartProps", "gameAddProps", "rvCoins",
        "test",        "dailyBattle",      "passsReward",      "Treasures",  "TaskRefresh"};
    return NameAt(kNames, static_cast<int>(location));
}

std::string_view ToString(InterLocation location) {
    static constexpr std::array<std::string_view, 11> kNames = {
        "None",      "LevelReopen", "StartLevel", "MapWait",  "OpenLose", "OpenWin",
        "dailyLose", "dailyWin",    "ClickHome",  "HomeStay", "test"};
    return NameAt(kNames, static_cast<int>(location));
}

std::string_view ToString(MrecLocation location) {
    static constexpr std::array<std::string_view, 5> kNames = {"Test", "Splash", "Exit", "Win", "Lose"};
    return NameAt(kNames, static_cast<int>(location));
}

std::string_view ToString(OpenLocation location) {
    // Any value other than resume reads as "Open".
    return location == OpenLocation::resume ? "resume" : "Open";
}

void AdServices::Set(AdServices services) {
    Slot::Set(std::move(services));
}

const AdServices& AdServices::Get() {
    return Slot::Get();
}
