/*
 * Gives the fish its look and hands its path to the animation component. It also works out how
 * long a bubble waits before it goes, from its distance to its root.
 */
#include "board/kinds/BenifcAirDrumFishBubble.h"

#include <cstdlib>
#include <vector>

#include "board/IGamePlayCtr.h"
#include "board/bubble/Bubble.h"
#include "board/kinds/AirAnimationComponent.h"
#include "board/kinds/KindSupport.h"

namespace {
constexpr float kSecondsPerStep = 0.7f;
}

void BenifcAirDrumFishBubble::SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) {
    kinds::ColourAs(*this, id, animateTouch, orderLayer, isInit,
                    {.sprite = nullptr,
                     .clearLayers = true,
                     .animation = kinds::Make<AirAnimationComponent>,
                     .idle = EffectDef::EFF_Battle_AirFish_Idle});
}

void BenifcAirDrumFishBubble::OnAbility(const Params& param) {
    if (!_bubble || !_bubble->animationCom || param.empty()) return;
    const auto* path = std::any_cast<std::vector<platform::Vec3>>(&param[0]);
    // Checked before the call because the component starts its splash and sounds before it looks
    // at the path.
    if (!path || path->empty()) return;
    _bubble->animationCom->PlayAbilityAnimation({*path});
}

float BenifcAirDrumFishBubble::GetEliminateDelayTime(const Bubble& b) {
    const Bubble* root = b.rootDelay.Get();
    if (!b.IsParticipateWait || !root || !kinds::IsColourShot()) return 0;
    // Columns and rows are added, not measured diagonally: from (2, -6) to (4, -3) is 2 + 3 = 5
    // steps, so 3.5 seconds.
    const int steps = std::abs(b._positionX - root->_positionX) + std::abs(b._positionY - root->_positionY);
    return kSecondsPerStep * static_cast<float>(steps);
}
