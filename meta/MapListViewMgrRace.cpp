/*
 * Keeps the home's race button, countdown and player rank up to date. CheckShowRace stops early
 * unless the race is open; otherwise it starts the countdown and has CheckRaceLevel run now and on
 * a timer. CheckRaceLevel stores each racer's progress in RaceManager, and RefreshRank then reads
 * the order back from there.
 */
#include <string>

#include "framework/core/ProfileMgr.h"
#include "meta/MapListViewMgr.h"
#include "meta/race/RaceManager.h"
#include "meta/race/RaceRules.h"
#include "platform/loop/Engine.h"
#include "platform/ui/Text.h"

namespace {

// The home's check covers four rivals around the player.
constexpr int kHomeRacers = 5;

}  // namespace

void MapListViewMgr::CheckShowRace() {
    RaceManager& race = RaceManager::Instance();
    const bool open = race.IsUnlockRace();
    if (Btn_Racing) Btn_Racing->SetActive(open);
    if (!open) return;
    IsEnterRace = true;
    race.CheckAIOver();
    race.StartCountdown(Text_Race.Get());
    CheckRaceLevel(true);
    // Passing *this ties the timer to this home, so the captured pointer is not used after it
    // goes.
    platform::Engine::Current().timers().Every(RaceManager::TickSeconds(), *this,
                                               [this] { CheckRaceLevel(false); });
}

void MapListViewMgr::CheckRaceLevel(bool isShow) {
    RaceManager& race = RaceManager::Instance();
    const int goal = race.GetPassLevel();
    for (int key = 0; key < kHomeRacers; ++key) {
        // A race of fewer rivals has no racer under the keys beyond them.
        if (!race.HasRacer(key)) continue;
        const int progress = race.RacerProgress(key);
        race.mAllCurRanks[key] = progress;
        if (RaceRules::IsThrough(progress, goal)) race.AddPass(key);
    }
    if (isShow && IsOpenActive() && ProfileMgr::GetBoolean(RaceManager::kFirstRaceKey, false))
        ProfileMgr::SaveBoolean(RaceManager::kFirstRaceKey, false);
    RefreshRank();
}

void MapListViewMgr::RefreshRank() {
    const std::vector<int> places = RaceManager::Instance().Places();
    for (size_t i = 0; i < places.size(); ++i) {
        if (!RaceRules::IsPlayer(places[i])) continue;
        // Places count from zero: the player at index 2 shows as "3". With no player listed, the
        // label keeps its text.
        if (Text_Rank) Text_Rank->SetText(std::to_string(i + 1));
        return;
    }
}
