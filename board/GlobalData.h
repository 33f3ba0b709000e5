#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "board/BubbleId.h"
#include "board/LevelState.h"
#include "data/tables/GuideConfig.h"
#include "framework/core/IMsgSender.h"
#include "framework/core/Singleton.h"
#include "framework/ui/M_SpritesNoKey.h"
#include "platform/core/Vec.h"

namespace platform {
class Image;
}

// The state of the level being played, the geometry of the grid and a few game-wide tests. Nearly
// every value is process-wide and survives from level to level unless a named operation resets it;
// everyone reads and writes them directly. Main thread only: the colour forecast's worker reads none
// of them (the main thread copies what it needs into the forecast's snapshot).
class GlobalData : public Singleton<GlobalData>, public IMsgSender {
  public:
    // Item ids; the bubble ones are BubbleId's.
    static constexpr int PropBomb = BubbleId::PropBomb;
    static constexpr int PropLight = BubbleId::PropLight;
    static constexpr int PropRainbow = BubbleId::PropRainbow;
    static constexpr int PropFire = BubbleId::PropFire;
    static constexpr int Gold = 1005;
    static constexpr int Diamond = 1006;
    static constexpr int PropTicket = 1007;
    static constexpr int PropFrozen = BubbleId::PropFrozen;
    static constexpr int PropClock = BubbleId::PropClock;
    static constexpr int UniversalId = BubbleId::Universal;
    static constexpr int DailyChallengeUnlockLevel = 22;  // the first level with the daily challenge

    // Geometry, world units.
    static constexpr float Bubble_Diameter = 0.45f;  // also the bubble scale given to the factory
    static constexpr float Bubble_Radius = 0.225f;   // the shift of odd rows
    static constexpr float reduceX = 0.005f;
    static constexpr float reduceY = -0.05f;
    static constexpr float BUBBLE_COLLIDE_RADIUS = 0.25f;  // contact distance of aim, flight and black hole
    static constexpr float BottomPivotHeight = 0;          // screen-height share of the board's bottom pivot
    static constexpr float leftWall = -2.44f;
    static constexpr float rightWall = 2.4f;
    static constexpr float topWall = 4;
    static constexpr float botWall = -5.1f;
    static constexpr float lowestYoffScreen = 3.5f;  // above this the lowest row is pulled back into view
    // Daily challenge: at or below this height of the lowest row the warning shows.
    static constexpr float moveWarningLimit = -0.14f;
    // Daily challenge: at or below this height of the lowest row the level is lost.
    static constexpr float moveLowestLimit = -0.57f;
    // Force ranges of the bubbles thrown up in the victory sequence.
    static constexpr int overMinForceX = -80;
    static constexpr int overMaxForceX = 80;
    static constexpr int overMinForceY = 400;
    static constexpr int overMaxForceY = 500;

    static constexpr float BubbleRadiusAddReduceX() { return Bubble_Diameter + reduceX; }  // column pitch
    static constexpr float BubbleRadiusAddReduceY() { return Bubble_Diameter + reduceY; }  // row pitch
    // The walls moved inwards by a radius: the extreme centres of a bubble.
    static constexpr float LeftWall() { return leftWall + Bubble_Radius; }
    static constexpr float RightWall() { return rightWall - Bubble_Radius; }
    static constexpr float TopWall() { return topWall - Bubble_Radius; }
    static constexpr float BotWall() { return botWall - Bubble_Radius; }
    // The fire prop's reach: GameSetting::AccurateFire + 0.3.
    static float BUBBLE_FIRE_RADIUS();

    // Speeds kept in the tuning record (GameSetting).
    static float FlyingSpeedDiv();
    static float FireFlyingSpeedDiv();
    static float FlyingAddSpeedDiv();
    static void SetFlyingAddSpeedDiv(float speed);
    static float movingSpeed();

    // The board-local position of cell (x, y): (0.455 x + 0.225 on odd rows, 0.40 y, 0).
    static platform::Vec3 GetMapLocalPosition(int x, int y);
    // Row y is not shifted right: y is even (y = -1 is odd).
    static bool CheckLeftDisplacement(int y);

    // The level being played; the names below read and write its record.
    static inline int CurrentLevel = 0;
    static inline LevelState levelState;
    static inline int& CurrentScore =
        levelState.CurrentScore;  // plain writes send nothing; SetScore announces
    static inline int& CoinReward = levelState.CoinReward;
    static inline bool& IsDifficultyLevel = levelState.IsDifficultyLevel;
    static inline int& ComboCount = levelState.ComboCount;
    static inline int& InvalidShot = levelState.InvalidShot;
    static inline std::array<int, 3>& StarTargets = levelState.StarTargets;
    static inline int& maxiNum = levelState.maxiNum;
    static inline int& LevelTimeConsuming = levelState.LevelTimeConsuming;
    static inline int& LevelTimeNoOperation = levelState.LevelTimeNoOperation;
    static inline std::vector<int>& useColorList = levelState.useColorList;
    static inline int& levelProbability = levelState.levelProbability;
    static inline int& proBubbleNumUsed = levelState.proBubbleNumUsed;
    static inline float& LowestBubblePos = levelState.LowestBubblePos;
    static inline int& bombCount = levelState.charges.bomb;
    static inline int& fireCount = levelState.charges.fire;
    static inline int& frozenCount = levelState.charges.frozen;
    static inline int& clockCount = levelState.charges.clock;
    static inline bool& isShowGuideHand = levelState.isShowGuideHand;
    static inline bool& isCurrentShowAddStepIcon = levelState.isCurrentShowAddStepIcon;
    static inline bool& isSuccess = levelState.isSuccess;
    static inline bool& isSkip = levelState.isSkip;
    static inline int& MeetLineTrue = levelState.MeetLineTrue;
    static inline int& MeetLineFalse = levelState.MeetLineFalse;
    // Clears the whole record for a new level; sends nothing.
    static void ResetLevelState() { levelState = LevelState{}; }

    // The difficulty's memory from level to level.
    static inline int preLevelProbability = -1;
    static inline int preLevelCfgProbability = -1;
    static inline int coefficientA = 0;
    static inline int coefficientB = 0;

    // Flags shared with the level flow, the screens and the ad pacing.
    static inline bool isLoadLevel = false;  // level-editor mode: levels and tuning from local files
    static inline bool IsNetworkStatus = true;
    static inline bool IsShowInter = true;
    static inline bool IsCurrentLevelShowInter = false;
    static inline bool IsNextLevelShowInter = false;
    static inline bool isEnterCurrentLevelPlayInter = false;
    static inline int PlayInterIndex = 1;
    static inline bool IsLongScreen = false;
    static inline bool isStartGame = false;
    static inline bool EnterSkinGuide = false;
    static inline bool EnterChallengeGuide = false;
    static inline bool SkinGuideClickClose = false;

    // Instance values.
    int AddBubbleLevel = 0;        // shots bought during the level
    float BotLimit = 0.3f;         // resting height of the lowest row in ordinary levels
    float Botlimit_Daily = 2.24f;  // the same in the daily challenge
    float TopLimit = 3.42f;     // resting height outside the daily challenge while the lowest row is 0 to 7
    bool IsGetBomb = false;     // the last resolved shot (or a mystery bubble) earned the bomb charge
    bool IsGetFrozen = false;   // the last resolved shot earned the frozen charge
    bool IsActiveBomb = false;  // the in-level panel has announced the earned charge

    int RemainBubbleShoot() const { return remainBubbleShoot; }
    // A negative value changes nothing; 0 or more is stored and sent as "RefreshHUD" {value}.
    void SetRemainBubbleShoot(int value);

    // Adds score to CurrentScore, or with cover replaces it; then sends "MSG_SCORE_UPDATE"
    // {CurrentScore, cover}.
    static void SetScore(int score, bool cover);

    // Free charges. The fraction of the fire (clock) button still grey: 1 while a charge is held,
    // 1 - 0.125 x ComboCount below a combo of 8; the call that finds 8 or more grants the charge,
    // resets the combo and returns 0.
    static float GetFirePro();
    static float GetClockPro();
    static void ImmediateFirePro();
    static void ImmediateBombPro();
    static void ImmediateFrozenPro();
    // Once per resolved shot with the number of bubbles it made fall: CheckFrozen, then CheckBomb.
    static void CheckPropDrop(int count);
    // 9 or more fallen bubbles earn the frozen charge unless one is held.
    static void CheckFrozen(int count);
    // The same for the bomb, only while the bomb tutorial runs or the bomb is unlocked.
    static void CheckBomb(int count);

    // Unlock tests against the saved record (BoardSource) and the player state (DataManager).
    static bool IsUnlockProps(int id);
    // True while the skin feature is still locked: the saved level is at most SkinConfig::SkinLevel.
    static bool IsUnlockSkinLevel();
    static bool IsPassGuide();
    static bool IsOpenChallenge();
    static bool IsUnlockChallengeLevel();
    // The first tutorial row, in table order, of that GuideConfig::GuideType whose GenerateType holds
    // the current strategy letter (CommConfigBean::generatetype); null when none does.
    static const GuideConfig* GetGuideByType(int type);

    // The level has not been passed yet.
    static bool IsFirstPlayLevel();
    static bool isCanSkinGuide();
    static bool IsNoNetwork();
    static bool IsGoogleChannel();
    // True for the two store channels.
    static bool IsNoChannel();
    static bool IsShowAppStore();
    // Ends the application after the current frame.
    static void Quit();

    // The prop and bubble-kind icons, the sprite list "Data/PropIconSprites" (read once per assets
    // root; empty when it is missing or malformed, logged).
    static const M_SpritesNoKey& PropIconSprites();
    // The first icon of that name; null when there is none.
    static platform::SpritePtr GetPropIcon(std::string_view name);
    // Shows the home map's icon of a reward type on `image` at its native size: 0 coins
    // "icon_jinbi4", 1 diamonds "ic_shop_diamond4", 2 a chest "ic_shop_box3", any other the empty name.
    static void GetShopRewardIcon(platform::Image& image, int type);

  private:
    int remainBubbleShoot = 0;
};
