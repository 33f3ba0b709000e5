/*
 * Maps a booster index to its id, icon name and saved count, and draws an index at random from the
 * boosters a player has unlocked. PropId and IconName read one table, while Choose and Add each
 * spell out the order again, so a new or moved booster has to change in all three places.
 */
#include "screens/defeat/BonusProp.h"

#include <array>
#include <string>

#include "board/GlobalData.h"
#include "data/backend/UserNetInfo.h"
#include "data/player/DataManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace {

struct Entry {
    int id;
    std::string_view icon;
};

// The position in this table is the prop index, and the ids don't run in that order.
constexpr std::array<Entry, BonusProp::kCount> kProps{{
    {GlobalData::PropBomb, "ui_icon_bomb"},
    {GlobalData::PropFire, "ui_icon_fireball"},
    {GlobalData::PropLight, "ui_icon_lightning"},
    {GlobalData::PropRainbow, "ui_icon_rainball"},
}};

bool Known(int index) {
    return index >= 0 && index < BonusProp::kCount;
}

}  // namespace

int BonusProp::PropId(int index) {
    return Known(index) ? kProps[index].id : 0;
}

std::string_view BonusProp::IconName(int index) {
    return Known(index) ? kProps[index].icon : std::string_view{};
}

// Counting stops at the first flag that is not 1: flags 1, 1, 0, 1 give a prefix of 2 and a draw
// of 0 or 1, so the unlocked rainbow can't come up.
int BonusProp::Choose(const UserNetInfo& info, int previous, platform::Random& random) {
    const std::array<int, kCount> unlocked{info.lockBomb, info.lockFire, info.lockLight, info.lockRainbow};
    int prefix = 0;
    while (prefix < kCount && unlocked[prefix] == 1) ++prefix;
    return prefix == 0 ? previous : random.Range(0, prefix);
}

void BonusProp::Add(int index, int amount) {
    switch (index) {
        case 0:
            DataManager::SaveBomb(amount);
            return;
        case 1:
            DataManager::SaveFire(amount);
            return;
        case 2:
            DataManager::SaveLight(amount);
            return;
        case 3:
            DataManager::SaveRainbow(amount);
            return;
        default:
            platform::Log::Error("BonusProp: no prop has the index " + std::to_string(index) +
                                 "; nothing added");
    }
}
