/*
 * Sets the bubble up through kinds::ColourAs and hands the ability's parameters unchanged to its
 * animation.
 */
#include "board/kinds/BenificMirrorBubble.h"

#include "board/bubble/Bubble.h"
#include "board/kinds/KindSupport.h"
#include "board/kinds/MirrorAnimationComponent.h"

void BenificMirrorBubble::SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) {
    kinds::ColourAs(*this, id, animateTouch, orderLayer, isInit,
                    {.sprite = nullptr,
                     .clearLayers = true,
                     .animation = kinds::Make<MirrorAnimationComponent>,
                     .idle = EffectDef::EFF_JingXiangQiu_Idle});
}

void BenificMirrorBubble::OnAbility(const Params& param) {
    // An element that exists but holds no value counts as no argument, so the animation is not
    // started for it.
    if (!_bubble || !_bubble->animationCom || param.empty() || !param[0].has_value()) return;
    _bubble->animationCom->PlayAbilityAnimation(param);
}
