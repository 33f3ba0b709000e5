/*
 * Draws one racer's row from the state in RaceManager and writes back what it finds: the progress
 * into mAllCurRanks and, at the goal, the racer's key into mAllPass. Init fixes the racer, and
 * Refresh repeats the same four steps in the same order, since CheckRank and RefSlider use the
 * level that CheckLevel has just set. RefreshRank stands apart and takes its place from the
 * caller. In the player's row a rewarded place starts a timer that leads to the reward dialog.
 */
#include "meta/race/RaceItem.h"

#include <algorithm>
#include <string>

#include "data/analytics/DotManager.h"
#include "framework/core/ColorUtil.h"
#include "framework/ui/DialogMgr.h"
#include "meta/race/RaceManager.h"
#include "meta/race/RaceRules.h"
#include "platform/core/Log.h"
#include "platform/loop/Engine.h"
#include "platform/tween/Tween.h"

namespace {

RaceManager& Race() {
    return RaceManager::Instance();
}

void SetShown(platform::SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

template <class C>
void SetShown(const platform::Ref<C>& component, bool shown) {
    if (component) component->gameObject().SetActive(shown);
}

platform::SpritePtr Slot(const std::vector<platform::SpritePtr>& sprites, size_t index) {
    return index < sprites.size() ? sprites[index] : nullptr;
}

}  // namespace

void RaceItem::Init(int id) {
    mCurId = id;
    isMe = RaceRules::IsPlayer(id);
    mAiId = RaceRules::RivalIndex(id);
    CheckIsMe();
    CheckLevel();
    CheckRank();
    RefSlider();
}

void RaceItem::CheckIsMe() {
    const size_t slot = isMe ? 0 : 1;
    if (mName) {
        const auto& rivals = Race().aiInfoClasses;
        // The player's own rival index is 2, the same as that of key 3, so isMe has to be tested
        // before a rival's name is looked up.
        const bool known = mAiId >= 0 && mAiId < static_cast<int>(rivals.size());
        mName->SetText(isMe ? std::string(kPlayerName) : known ? rivals[mAiId].name : std::string());
        mName->SetColor(ColorUtil::GetColorByHax(isMe ? kPlayerColor : kRivalColor));
    }
    if (mHandle) mHandle->SetSprite(Slot(mShips, slot));
    if (mFill) mFill->SetSprite(Slot(mFills, slot));
}

void RaceItem::CheckLevel() {
    RaceManager& race = Race();
    level = race.RacerProgress(mCurId);
    race.mAllCurRanks[mCurId] = level;
    const bool through = RaceRules::IsThrough(level, race.GetPassLevel());
    // AddPass ignores a key it already has, so repeated refreshes keep the order in which racers
    // came through.
    if (through) race.AddPass(mCurId);
    SetShown(mFillArea.Get(), !through);
    SetShown(mHandleArea.Get(), !through);
    SetShown(mBox.Get(), through);
    // RefreshRank can show the badge again, so it has to run after this step for the badge to stay
    // visible.
    if (!through) SetShown(mImageRank, false);
}

void RaceItem::CheckRank() {
    if (!isMe) return;
    RaceManager& race = Race();
    if (!RaceRules::IsThrough(level, race.GetPassLevel())) return;
    const auto key = std::ranges::find(race.mAllPass, mCurId);
    if (key == race.mAllPass.end()) return;
    // The place the player took when coming through, whoever came after.
    const int place = static_cast<int>(key - race.mAllPass.begin()) + 1;
    // With 0, 2 and 4 in mAllPass the player's key 2 is at index 1, which makes place 2 and reward
    // row 1. An active timer means the reward is already on its way.
    if (!RaceRules::RewardRowFor(place) || reward_.IsActive()) return;
    reward_ = platform::Engine::Current().timers().After(kRewardDelay, *this,
                                                         [this, place] { GrantReward(place); });
}

void RaceItem::GrantReward(int place) {
    // Checked as it fires: a row refreshed twice within the second must not open a second reward.
    if (DialogMgr::Instance().isShowDialog(DialogName::DialogRaceReward)) return;
    // The optional can be dereferenced because CheckRank starts the timer only for a place that
    // has a row.
    const std::vector<std::string> rewards = Race().GetRewardByRank(*RaceRules::RewardRowFor(place));
    if (rewards.empty()) {
        platform::Log::Warning("Race: no reward row for place " + std::to_string(place));
        return;
    }
    DotManager& dot = DotManager::Instance();
    dot.sendEvent("moon_reward_get", DottingType::Tga, DotManager::EventValues{{"moon_reward_rank", place}});
    dot.UserAdd("user_moon_reward_get", 1);
    DialogMgr::Instance().ShowDialog(DialogName::DialogRaceReward, {rewards});
}

void RaceItem::RefreshRank(int rank) {
    // A negative rank leaves the row as it is, while one past the end of a sprite list clears that
    // sprite.
    if (rank < 0) return;
    const auto slot = static_cast<size_t>(rank);
    if (mImageRank) {
        mImageRank->SetSprite(Slot(mRanks, slot));
        mImageRank->gameObject().SetActive(level != 0);
    }
    if (mBoxRank) mBoxRank->SetSprite(Slot(mRanks, slot));
    if (mBoxIcon) mBoxIcon->SetSprite(Slot(mBoxSprites, slot));
}

void RaceItem::Refresh() {
    CheckIsMe();
    CheckLevel();
    CheckRank();
    RefSlider();
}

void RaceItem::RefSlider() {
    if (!slider) return;
    // The lambdas hold their own reference to the slider and test it at each step, since it may be
    // gone before the tween ends.
    const platform::Ref<platform::Slider> bar = slider;
    platform::Tween::To<float>(
        *this, [bar] { return bar ? bar->value() : 0.0f; },
        [bar](float v) {
            if (bar) bar->SetValue(v);
        },
        static_cast<float>(level), kSliderSeconds);
}
