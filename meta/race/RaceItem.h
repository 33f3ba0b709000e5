#pragma once

#include <vector>

#include "framework/core/IMsgSender.h"
#include "platform/data/FieldCopyable.h"
#include "platform/render/ComponentFields.h"
#include "platform/render/Sprite.h"
#include "platform/routine/Timers.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

// One racer's row of the race dialog: a slider with a ship handle and a fill, the racer's name, a
// rank badge among the first three and, once through, a reward box. The player's row also hands out
// the player's reward for a place among the first three.
class RaceItem : public platform::FieldCopyable<RaceItem>, public IMsgSender {
  public:
    static constexpr const char* kPlayerName = "You";
    static constexpr const char* kPlayerColor = "#FDEF0C";
    static constexpr const char* kRivalColor = "#FFFFFF";
    static constexpr float kSliderSeconds = 0.6f;
    static constexpr double kRewardDelay = 1;

    // Set in the template: the three rank badges and box icons, and the player's (0) and rivals' (1)
    // fill and ship sprites.
    std::vector<platform::SpritePtr> mRanks, mBoxSprites, mFills, mShips;
    platform::Ref<platform::Slider> slider;
    platform::Ref<platform::SceneObject> mBox, mFillArea, mHandleArea;
    platform::Ref<platform::Image> mHandle, mFill, mImageRank, mBoxIcon, mBoxRank;
    platform::Ref<platform::Text> mName;

    PLATFORM_JSON_FIELDS(mRanks, mBoxSprites, mFills, mShips, slider, mBox, mFillArea, mHandleArea, mHandle,
                         mFill, mImageRank, mBoxIcon, mBoxRank, mName)

    int level = 0;  // the racer's progress
    bool isMe = false;
    int mAiId = 0;   // rival index
    int mCurId = 0;  // racer key

    // Takes the racer key, draws the row and moves the slider to the progress.
    void Init(int id);
    void CheckIsMe();
    void CheckLevel();
    // The player's row at the goal: the reward of a place among the first three, a second later.
    void CheckRank();
    // The badge and box of place `rank` (0 .. 2).
    void RefreshRank(int rank);
    void Refresh();
    void RefSlider();

  private:
    void GrantReward(int place);

    platform::TimerHandle reward_;
};
