#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/PropsConfig.h"
#include "data/tables/RewardEntry.h"
#include "framework/core/IMsgSender.h"
#include "framework/core/Singleton.h"
#include "framework/ui/M_SpritesNoKey.h"
#include "platform/json/JsonRecord.h"
#include "platform/render/Sprite.h"
#include "platform/routine/Timers.h"
#include "screens/AdServices.h"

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

// The challenge tutorial's steps; each value is the text id of the step's explanation (-1: no text).
enum class ChallengeGuideType { Guide1 = 1285, Guide2 = 1287, Guide3 = -1, Guide4 = 1289 };

// The daily challenge: five stages a day, each a level drawn from its stage's table row, paid with
// tickets, unlocked above level 21 while the remote switch is on; stage rewards after stages 2, 4
// and 5, and the countdown to the next day once all five are cleared. Every caller of the home, the
// board and the level flow goes through this one class. Its dialogs open by name. Main thread only.
class DailyChallengeManager : public Singleton<DailyChallengeManager>, public IMsgSender {
  public:
    using Action = std::function<void()>;

    static constexpr int kUnlockLevel = 21;   // the challenge opens above this level
    static constexpr float kDefaultTime = 5;  // drop interval without a stage
    static constexpr std::string_view kIconList = "Data/ChallengeIcon";

    // Set when a stage is entered from the challenge dialog, cleared when that dialog is left: while
    // set, the home reopens the challenge.
    bool IsAutoChanllenge = false;
    std::vector<ChallengeRewardData> lastChallengeRewards;  // the stage reward drawn last
    std::string countDownInfo;                              // HH:MM:SS to midnight, "" before a tick

    // Once per run, before any challenge state is read: a new day (the day's first start, or a
    // level list drawn on another date) starts the challenge afresh.
    void CheckNewDay();

    int curChallengeLevel();       // 1..5, 6 once all are cleared
    int lastChallengLevel();       // the stage cleared last, at least 1
    bool IsOpenChallenge() const;  // the remote switch
    bool IsCustomsClearance();
    bool isCustomsClearance() { return IsCustomsClearance(); }
    float time() const;  // the level's elapsed play seconds, at least 0

    // The day's stages, loaded at first use.
    const ChallengeMainData& GetData();
    void Init();
    void Reset();
    void InitChallengeData();
    const ChallengeLevelData* GetCurChallengeData();
    int GetCurChallengeLevel();  // the current stage's level, 0 when none
    float GetCurTime();          // the current stage's drop interval, kDefaultTime when none
    int GetChallengeLevelById(int id);
    const std::vector<ChallengeRewardData>& GetCurLevelReward() const { return lastChallengeRewards; }
    const PropsConfig* GetPropsConfigById(int id) const;
    // The challenge icon of that name, none when absent.
    platform::SpritePtr GetSprite(std::string_view name) const;

    // Opens the challenge dialog while the challenge is unlocked; nothing otherwise.
    void OpenChallenge();
    // The challenge dialog was left by its close button.
    void ExitChallenge();
    // The level start dialog for the current stage, or the all-cleared toast.
    void OpenStartDialog();
    // Plays stage `level` (-1: the current one) for a ticket; without one, the ticket dialog.
    void EnterChallengeLevel(int level, const Action& success);
    void OpenTicketDialog();
    // With a ticket, spends it and runs `cb`; without, a toast (too little gold) or the ticket dialog.
    void OnClickRestart(const Action& cb);
    void OnClickNextLevel(const Action& cb);
    void ChallengeWin();
    void NextChallengeLevel();
    void SendTgaBattleFinish(int type);
    // Draws the reward of the stage cleared last (stages 2, 4, 5); ShowDailyRwardPanel opens the
    // list just drawn, once.
    void ChallengeReward();
    void ShowDailyRwardPanel();
    // Pays the drawn reward, each amount twice when doubled.
    void ReceiveReward(bool isDouble);
    // A rewarded video for `amount`; `cb` runs only once the video has earned its reward.
    void ShowRv(int amount, AdServices::RewardCallback cb);
    // Shows the time to midnight in `text` every second while `owner` lives, once all stages are
    // cleared (and starts a new day at midnight); hides `text` otherwise.
    void StartCountDown(platform::Text* text, const platform::Living& owner);
    void BuyGold();
    void ShowGuide1();
    void ShowGuide2() { OpenStartDialog(); }

  private:
    void CountDownTick(platform::Text* text);
    void PayTicketFor(const Action& cb);
    void OpenGuide(platform::SceneObject* target, int index, const Action& click, float y,
                   ChallengeGuideType type);
    void LoadStored();

    std::optional<ChallengeMainData> data_;
    bool dayChecked_ = false;
    bool rewardDrawn_ = false;  // a list drawn that its dialog has not shown yet
    mutable std::shared_ptr<const M_SpritesNoKey> IconSprites;
    platform::TimerHandle _disposable;
};
