/*
 * Connects the board code to player data, settings and effects through callbacks for the pool,
 * DataManager, BoardSource and MapData. Install() only hands the callbacks over. Each lambda looks
 * its value up when called, not at install time.
 */
#include "board/BoardServices.h"

#include <algorithm>

#include "board/BoardSource.h"
#include "board/EffectList.h"
#include "board/GameSetting.h"
#include "board/GlobalData.h"
#include "board/MapData.h"
#include "data/backend/CommHttpManager.h"
#include "data/player/DataManager.h"
#include "framework/core/PoolMgr.h"
#include "framework/core/ServiceSlot.h"

namespace {

void InstallLoader() {
    MapData::Services& services = ServiceSlot<MapData::Services>::Members();
    services.StrategyLetter = [] { return DataManager::CommConfig().generatetype; };
    services.IsLevelProgram = [](int level) {
        const LevelSet& set = DataManager::CommConfig().levelset;
        // The list counts only while levelprogram is on: with {3, 8} listed, 8 gives true and 5
        // false.
        return set.levelprogram && std::find(set.level.begin(), set.level.end(), level) != set.level.end();
    };
    services.ScoreSwitch = [] { return DataManager::CommConfig().score; };
    services.SkipLevelLoop = [] { return DataManager::skipLevelLoop; };
    services.GameSetting = [] {
        const GameSetting& setting = GameSetting::Ins();
        // Filled by position, so the order must match Tuning's.
        return MapData::Tuning{setting.CycleLevel, setting.CycleStart, setting.CoinReward};
    };
    services.IsLoadLevel = [] { return GlobalData::isLoadLevel; };
    services.IsLoadLocalRes = [] { return DataManager::IsLoadLocalRes(); };
    services.LevelBundle = [] { return DataManager::LevelBundle().get(); };
}

}  // namespace

void BoardServices::Install() {
    PoolMgr::SetEffectSource([](std::string_view name) {
        // Null when the list has no entry of that name.
        const EffectM* effect = EffectList::GetPs(name);
        return effect ? effect->ps.Get() : nullptr;
    });
    DataManager::SetTicketCast([] { return GameSetting::Ins().ticketCast; });

    BoardSource& source = BoardSource::Members();
    // The return type is spelled out because a deduced one would drop the reference and copy the
    // UserNetInfo.
    source.GetUserInfo = []() -> const UserNetInfo& { return CommHttpManager::GetUserInfo(); };

    InstallLoader();
}
