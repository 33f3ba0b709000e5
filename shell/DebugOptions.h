#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/core/IMsgSender.h"
#include "framework/core/Singleton.h"
#include "platform/sdk/DebugConsole.h"

struct UserNetInfo;

// The game's debug options, shown by the debug console. The persisted switches live in the
// preference store and are read on every access, so a change takes effect at once; the in-memory
// values start at 0 or false on every run.
class DebugOptions : public Singleton<DebugOptions>, public IMsgSender {
  public:
    // The one options object of the run.
    static DebugOptions& Current() { return Instance(); }

    // Debug log lines are written only while the preference "IsOpenLog" holds 1 (off by default).
    static bool IsOpenLog();
    static void SetIsOpenLog(bool on);
    // While the preference "isClearAll" holds 1, the next start deletes the whole preference store
    // (this switch with it, so one setting gives one wipe).
    static bool IsClearAll();
    static void SetIsClearAll(bool on);

    // The boot component logs the interface object under each new press while this is on.
    bool isOpenCheckUIClick = false;
    // The race counts its clock in seconds instead of minutes.
    bool IsRaceDebug = false;

    // Whether the home's test panel is shown.
    bool isShow = false;
    // The revenue TestRevenue rounds; the switch beside it is kept for testers and read by nothing.
    double InputRevenue = 0;
    bool IsUseInputRevenue = false;

    // The skins the skin commands act on.
    int IndexBg = 0;
    int IndexBubble = 0;

    // The level that UnLockLevel unlocks up to.
    int LockLevel = 0;
    // Rewrites the saved progress: levels 1 .. LockLevel won with 3 stars and score 0, the current level
    // the one after, saved (from level 13 on, the save unlocks the four boosters). A LockLevel below 1
    // changes nothing; one past the level table's last level unlocks up to that level.
    void UnLockLevel();

    // The console's options, one row each, in their order of declaration.
    static std::vector<platform::DebugOption> Declarations();
    // Hands the options to the debug console; it opens only while the channel record is not a release
    // record, as it sets currencies and wipes data without asking anyone.
    static void InitConsole();

    // Persisted switches and values (preferences; booleans as 1/0).
    // The level files, level tables and tuning come from the local sources, not the level bundle.
    static bool isLocalRes();
    static void SetIsLocalRes(bool on);
    // Kept for testers; nothing else reads them.
    static bool IsNetwork();
    static void SetIsNetwork(bool on);
    static int NetworkType();
    static void SetNetworkType(int type);
    static bool IsInitIAP();
    static void SetIsInitIAP(bool on);

    // The test difficulties M and N run from 0 (none) to this.
    static constexpr int kMaxDifficulty = 8;

    // Values of the run (all reset at each start).
    int TestMysteryId = 0;
    int TestDifficulty = 0;
    int TestPreDifficulty = 0;
    int CurLevel = 0;
    int id = 1;  // the next skills card, 1 or 2
    int FailCount = 0;
    int ddFailLevel = 0;
    int ddFailCount = 0;

    // Switches over the live game's test values.
    bool IsOpenCheckUIClick() const { return isOpenCheckUIClick; }
    void SetIsOpenCheckUIClick(bool on) { isOpenCheckUIClick = on; }
    static bool isShowVisibleSwitch();
    static void SetIsShowVisibleSwitch(bool on);
    static bool skipLevelLoop();
    static void SetSkipLevelLoop(bool on);
    static bool isSkipFirstLevel();
    static void SetIsSkipFirstLevel(bool on);
    // The shots left in the running level.
    static int LevelStep();
    static void SetLevelStep(int steps);

    // The home's test panel (shown only where the home exists) and the revenue rounding.
    bool IsShow() const { return isShow; }
    void SetIsShow(bool on);
    void TestRevenue();

    // The daily challenge: the reward of the stage before the current one (stages 2, 4 and 5 carry
    // one) drawn and shown; every stage cleared; the day reset; its tutorial again; the clock booster's
    // effect on the running board.
    void RewardReceive();
    void PassAllChallenge();
    void ResetChallenge();
    void ResetChallengeGuide();
    void OnClockAbility();

    // Daily tasks: the current one, the wave, the whole day completed.
    void CompleteTask();
    void CompleteRoundTask();
    void CompleteAllTodayTask();

    // Mystery covers, difficulty and strategies.
    void SetTestMySteryId();
    void DynamicInitAB();
    // Clamps both test difficulties to 0..8, shows the clamped values and hands them to the level end.
    void SetDynamicDifficulty();
    void ResetFirstPlayLevel() {}
    void SetProgramA() { SetProgram('A'); }
    void SetProgramB() { SetProgram('B'); }
    void SetProgramC() { SetProgram('C'); }
    void SetBubbleProgramA() { SetBubbleProgram('A'); }
    void SetBubbleProgramB() { SetBubbleProgram('B'); }
    void SetBubbleProgramC() { SetBubbleProgram('C'); }
    void SetBubbleProgramD() { SetBubbleProgram('D'); }
    void SetBubbleProgramE() { SetBubbleProgram('E'); }

    // Data.
    void DeleteLevel();
    void ResetUser();
    // Only while the in-level panel is the current panel: wins / loses the running level.
    void PaseCurrentLevel();
    void Failure();

    // Levels.
    // Opens level CurLevel (from 1): restarted in place from the in-level panel, else switched to.
    void OpenLevel();
    // CurLevel (the player's current level while it is 0) plus / minus one, then opened.
    void NextLevel();
    void UpLevel();

    // Currencies and boosters: set to the value given (not added), with their messages.
    static int GoldAdd();
    void SetGoldAdd(int value);
    static int DiamondAdd();
    void SetDiamondAdd(int value);
    static int FrozenSet();
    void SetFrozenSet(int value);
    static int ClockSet();
    void SetClockSet(int value);
    static int BombSet();
    void SetBombSet(int value);
    static int FireSet();
    void SetFireSet(int value);
    static int LightSet();
    void SetLightSet(int value);
    static int RainbowSet();
    void SetRainbowSet(int value);
    // The saved record's booster unlocks; a change saves the record.
    static bool FireUnLock();
    void SetFireUnLock(bool on);
    static bool LightUnLock();
    void SetLightUnLock(bool on);
    static bool RainbowUnLock();
    void SetRainbowUnLock(bool on);
    static bool BombUnLock();
    void SetBombUnLock(bool on);

    // Screens.
    void ShowCard();
    void ShowExit();
    void ShowLoseStar();
    void ShowBuyStepsRv();
    void ShowBuySteps();
    void ShowDialogPermissions();
    void ShowStartAnim();
    void ShowWin();
    void ShowLose();
    void ShowNetwork();
    void ShowEva();
    void ShowTV();
    void ShowAgreement();
    void JoinFacebook();
    void ShowbuyWait();
    void ClosebuyWait();
    void ShowTask();
    // The task chest's reward dialog with the list of a random chest row; none without a chest row.
    void ShowTaskRew();

    // Packs: the entry offer, the limited pack at level 20 and the difficulty pack at level 38 are
    // checked, their answers dropped.
    void EnterGamePop();
    void Limit2();
    void Difficulty();

    // The race: its goal computed, its countdown started with no text, the stored start deleted or
    // set to now, rival names drawn, a new race; the window's start and end as
    // "yyyy-MM-dd HH:mm:ss" (reading stores the window while it is absent).
    void GetRacePassLevel();
    void StartCountdown();
    void DeleteActiveTime();
    static std::string RaceUnlockTime();
    static std::string ActiveOverTime();
    void InitActiveTime();
    void GetNames();
    void Reset();

    // Shop: the crazy box's index back to 9, the free lucky box renewed.
    void CrazyBoxReset();
    void LuckyBox1Reset();

    // The daily reward's dialog, and its count of today's videos back to 0.
    void OpenDailyReward();
    void DailyRewardClearIndex();

    // The skin screen's coin and diamond videos, with no callback.
    void GetCoin();
    void GetDiamond();
    // Skins: skin IndexBg / IndexBubble put in use; every skin of a kind unlocked (one per row of its
    // table); "CurUnlockSkin" deleted (every skin locked again from the next start); the skin tutorial
    // again from the home; bubble skin IndexBubble's unlock dialog with its title and preview.
    void ChangeBg();
    void ChangeBubble();
    void UnlockBubble();
    void UnlockBg();
    void LockBubble();
    void StartSkinGuide();
    void OpenGetBubbleReward();
    void OpenGetBgReward() {}

    // Analytics, the step reduction and the consent platform.
    void SendFireBase();
    void GetDyDiff();
    void SetMaster();
    void SetNoMaster();
    void SetLevelFailCount();
    void Start();
    void UMPReset();

    // Ads. The switches of the ad layer; the stored network overrides per ad type (0: the server's).
    static bool IsPubMaticTestMode();
    static void SetIsPubMaticTestMode(bool on);
    static bool IsShowMaxDebug();
    static void SetIsShowMaxDebug(bool on);
    static bool IsShowAd();
    static void SetIsShowAd(bool on);
    static int TestAdInterPlatform() { return TestAdPlatform("inter"); }
    static void SetTestAdInterPlatform(int value) { SetTestAdPlatform("inter", value); }
    static int TestAdRewardPlatform() { return TestAdPlatform("rv"); }
    static void SetTestAdRewardPlatform(int value) { SetTestAdPlatform("rv", value); }
    static int TestAdBannerPlatform() { return TestAdPlatform("banner"); }
    static void SetTestAdBannerPlatform(int value) { SetTestAdPlatform("banner", value); }
    static int TestAdMrecPlatform() { return TestAdPlatform("mrec"); }
    static void SetTestAdMrecPlatform(int value) { SetTestAdPlatform("mrec", value); }
    // The medium rectangle (while ads are on) and the banner through the ad layer's gates; the
    // rewarded video and the interstitial of the test placements past them.
    void ShowMREC();
    void CloseMREC();
    void ShowBanner();
    void CloseBanner();
    void DestroyBanner();
    void ShowRv();
    void ShowInter();
    void OpenAdInspector();

  private:
    static int TestAdPlatform(std::string_view adType);
    static void SetTestAdPlatform(std::string_view adType, int value);
    void SetProgram(char letter);
    void SetBubbleProgram(char letter);
    void SendProp();
    void SetUnlock(int UserNetInfo::*flag, bool on);
};
