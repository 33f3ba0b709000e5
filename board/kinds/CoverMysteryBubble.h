#pragma once

#include <vector>

#include "board/BoardRef.h"
#include "board/kinds/BubbleComponent.h"
#include "framework/core/IMsgSender.h"

class IBubbleBoard;
struct MysteryRewardConfig;

namespace platform {
class Random;
}

// A bubble with a mystery on it (c13). When it pops it turns into a reward drawn by weight from the
// mystery-reward table: a prop bubble for the in-level panel to collect, or a special bubble in its
// cell. The random picks take their source as an argument; the pop uses the engine's.
class CoverMysteryBubble : public BubbleComponent, public IMsgSender {
  public:
    using Rows = std::vector<const MysteryRewardConfig*>;

    BubbleKindClass Class() const override { return BubbleKindClass::CoverMysteryBubble; }

    BoardRef bubbleBoard;  // taken from the level controller at the first colouring

    void SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) override;
    // Draws the reward and makes it (DataManager::TestMysteryId above 0 names the reward instead).
    void OnAbility(const Params& param) override;

    // The rows switched on (Switch 1) whose reward kind the player has been introduced to: its
    // tutorial row for the current strategy letter exists and lies below GlobalData::CurrentLevel.
    static Rows GetConfigByGuideCondition(const std::vector<MysteryRewardConfig>& rows);
    // Every row switched on (Switch above 0), introduced or not.
    static Rows GetAllMysteryRewards(const std::vector<MysteryRewardConfig>& rows);
    // The first row, in order, at which the running total of the weights reaches r; the first row
    // when none does; none for no rows. Weights below 0 count as 0.
    static const MysteryRewardConfig* PickReward(const Rows& rows, int r);
    // PickReward with r drawn uniformly from 1 to the total weight.
    static const MysteryRewardConfig* DrawReward(const Rows& rows, platform::Random& random);
    // A random one of the plain colour bubbles around this one; 1 when there is none.
    int GetColorFromRurroundingBall(platform::Random& random) const;
    // A random colour of 1-6 other than `colour`.
    static int GetColorIgnore(int colour, platform::Random& random);

  private:
    // Makes the reward of that kind (1-19; any other gives nothing) in this bubble's cell.
    void CreateReward(int kind, platform::Random& random);
    void CreatePropReward(int kind);
};
