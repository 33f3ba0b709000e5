#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/RaceClass.h"
#include "framework/core/IMsgReceiver.h"
#include "framework/core/IMsgSender.h"
#include "framework/core/SingletonGetMono.h"
#include "framework/core/TimeUtils.h"
#include "platform/scene/Ref.h"

namespace platform {
class Text;
}

// The race against computer-driven rivals: its windows (about three days, one every four), the
// rivals of the running race and their pace, the goal, who is through and the countdown. The race
// lives in the preferences; the manager's timers live as long as it does. Main thread only.
class RaceManager : public SingletonGetMono<RaceManager>, public IMsgReceiver, public IMsgSender {
  public:
    static constexpr std::string_view kUnlockTimeKey = "RACE_UNLOCK_TIME";
    static constexpr std::string_view kNextUnlockTimeKey = "RACE_NEXT_UNLOCK_TIME";
    static constexpr std::string_view kOverTimeKey = "RACE_OVER_TIME";
    static constexpr std::string_view kPassTimeKey = "PASS_LEVEL_TIME";
    static constexpr std::string_view kAiPassInfoKey = "GET_AIPASS_INFO";
    static constexpr std::string_view kPlayerLevelKey = "GET_PLAYERPASS_LEVEL";
    static constexpr std::string_view kFirstRaceKey = "IS_FIRST_RACE";
    static constexpr const char* kNameResource = "name";
    static constexpr double kCountdownPeriod = 60;

    std::vector<AiPassLevelsItem> aiInfoClasses;  // the running race's rivals, in race order
    std::string countdownShow;                    // the last countdown text
    std::vector<std::string> AiName;              // rival name candidates
    std::vector<int> mAllPass;                    // racer keys through, in the order seen
    std::map<int, int> mAllCurRanks;              // racer key to progress, kept from race to race

    // The remote configuration's race settings, read afresh on every use.
    static const RaceClass& raceClass();
    // Race-debug mode: the race counts seconds where it counts minutes.
    static bool IsRaceDebug();
    // The unit of the rivals' clock and of the refresh ticks, in seconds.
    static double TickSeconds() { return IsRaceDebug() ? 1 : 60; }

    // Switched on, the player past the configured level, a goal to reach and the window open.
    bool IsUnlockRace();
    // True while the window's end lies ahead; a call past the end rolls the window over and answers
    // false, so the next call sees the new window.
    bool IsResetTime();

    // The window's start (stored as now, with "IS_FIRST_RACE", when unset); every read stores the
    // next window's start.
    LocalDateTime RaceUnlockTime();
    void SetRaceUnlockTime(LocalDateTime time);
    // The window's end (00:00 three days after the start day, stored when unset).
    LocalDateTime ActiveOverTime();
    void SetActiveOverTime(LocalDateTime time);
    // The rivals' clock start; the window's start when unset.
    LocalDateTime PassTime();
    void SetPassTime(LocalDateTime time);
    // The player's level when the race was built, and the levels passed since.
    int PlayerLevel() const;
    void SetPlayerLevel(int level);
    int PlayerPassLevel() const;

    // The levels each racer has to pass.
    int GetPassLevel() const;
    // The progress of a rival (by index in race order); 0 for an index the race does not have.
    int AiPassLevel(int index);
    // Whether the race has this racer key (the player, or a rival it holds).
    bool HasRacer(int key) const;
    // The progress of a racer by key.
    int RacerProgress(int key);
    // Adds the key to those through, once.
    void AddPass(int key);
    // Racer keys of mAllCurRanks, leader first.
    std::vector<int> Places() const;

    // CheckAIOver, then StartCountdown with the text.
    void OpenRace(platform::Text* text);
    // Restores the running race, or builds one when none is stored.
    void CheckAIOver();
    // Writes the countdown now and every minute while the manager lives; each call adds a timer.
    void StartCountdown(platform::Text* text);
    // Builds a new race; with isRefreshPassTime the rivals' clock starts now.
    void ResetRace(bool isRefreshPassTime);
    // One distinct random candidate name per configured rival, in random order; too few candidates
    // are made up with numbered stand-ins.
    std::vector<std::string> GetName();
    // The reward row of a place's row index; empty when the configuration has none.
    std::vector<std::string> GetRewardByRank(int index) const;
    // Formats the countdown into countdownShow and the text, when given and still there.
    void JudgeTime(platform::Text* text, int64_t secondsLeft);

  protected:
    void OnStart() override;

  private:
    void LoadNames();
    void WriteCountdown(const platform::Ref<platform::Text>& text);
};
