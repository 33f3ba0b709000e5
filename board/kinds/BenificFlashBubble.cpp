/*
 * Sets the bubble up through kinds::ColourAs and plays the ability animation only when the first
 * parameter is a true bool.
 */
#include "board/kinds/BenificFlashBubble.h"

#include "board/bubble/Bubble.h"
#include "board/kinds/KindSupport.h"
#include "board/kinds/SimpleAnimationComponents.h"

void BenificFlashBubble::SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) {
    kinds::ColourAs(*this, id, animateTouch, orderLayer, isInit,
                    {.sprite = nullptr,
                     .clearLayers = true,
                     .animation = kinds::Make<FlashAnimationComponent>,
                     .idle = EffectDef::EFF_LeiJiQiu_DaiJiXiaoQiu});
}

void BenificFlashBubble::OnAbility(const Params& param) {
    if (!_bubble || !_bubble->animationCom || param.empty()) return;
    // The pointer form of any_cast gives null for another type, so a wrong argument plays nothing
    // instead of throwing.
    const auto* strike = std::any_cast<bool>(&param[0]);
    if (strike && *strike) _bubble->animationCom->PlayAbilityAnimation({});
}
