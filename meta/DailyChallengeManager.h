#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/tables/RewardEntry.h"
#include "framework/core/IMsgSender.h"
#include "framework/core/Singleton.h"
#include "platform/json/JsonRecord.h"
#include "platform/routine/Timers.h"

namespace platform {
class Living;
class Text;
}  // namespace platform

// One stage of the day: the level the board loads and the seconds between its downward steps.
struct ChallengeLevelData {
    int id = 0;
    int levelId = 0;
    float time = 0;

    PLATFORM_JSON_FIELDS(id, levelId, time)
};

// The day's five stages in stage order, saved as {"datas": [...]}.
struct ChallengeMainData {
    std::vector<ChallengeLevelData> datas;

    PLATFORM_JSON_FIELDS(datas)
};

// The daily challenge: five stages a day, paid with tickets, unlocked above level 21 while the remote
// switch is on. Holds the day's stages, the stage counter and the stage rewards, and the countdown to
// the next day. Its dialogs open by name. Main thread only.
class DailyChallengeManager : public Singleton<DailyChallengeManager>, public IMsgSender {
  public:
    using Action = std::function<void()>;

    static constexpr int kUnlockLevel = 21;   // the challenge opens above this level
    static constexpr float kDefaultTime = 5;  // drop interval without a stage

    // Set when a stage is entered from the challenge dialog, cleared when that dialog is left: while
    // set, the home reopens the challenge.
    bool IsAutoChanllenge = false;
    std::vector<ChallengeRewardData> lastChallengeRewards;  // the stage reward drawn last
    std::string countDownInfo;                              // HH:MM:SS to midnight

    int curChallengeLevel() const;  // 1..5, 6 once all are cleared
    int lastChallengLevel() const;  // the stage cleared last, at least 1
    bool IsOpenChallenge() const;   // the remote switch
    bool IsCustomsClearance() const;

    // The day's stages, loaded at first use (a new draw on the day's first start).
    const ChallengeMainData& GetData();
    void Init();
    void Reset();
    void InitChallengeData();
    const ChallengeLevelData* GetCurChallengeData();
    int GetCurChallengeLevel();  // the current stage's level, 0 when none
    float GetCurTime();          // the current stage's drop interval, kDefaultTime when none

    // Opens the challenge dialog while the challenge is unlocked; nothing otherwise.
    void OpenChallenge();
    // With a ticket, spends it and runs `cb`; without, a toast (too little gold) or the ticket dialog.
    void OnClickRestart(const Action& cb);
    void OnClickNextLevel(const Action& cb) { OnClickRestart(cb); }
    void ChallengeWin();
    void NextChallengeLevel();
    void SendTgaBattleFinish(int type);
    // Draws the reward of the stage cleared last (stages 2, 4, 5) and opens its dialog.
    void ChallengeReward();
    void ShowDailyRwardPanel();
    // Shows the time to midnight in `text` every second while `owner` lives, once all stages are
    // cleared (and starts a new day at midnight); hides `text` otherwise.
    void StartCountDown(platform::Text* text, const platform::Living& owner);

  private:
    void CountDownTick(platform::Text* text);

    std::optional<ChallengeMainData> data_;
    platform::TimerHandle _disposable;
};
