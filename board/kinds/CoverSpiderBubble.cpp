/*
 * Colours a bubble without layers, leaving its blind field untouched, and forwards the drop
 * ability to its animation object, which must exist for the move to play. OnAbility is not
 * overridden, so an ordinary pop triggers nothing here.
 */
#include "board/kinds/CoverSpiderBubble.h"

#include "board/bubble/Bubble.h"
#include "board/kinds/CoverLayers.h"
#include "board/kinds/SpiderAnimationComponent.h"

void CoverSpiderBubble::SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) {
    kinds::ColourCover(*this, id, animateTouch, orderLayer, isInit,
                       {.layers = 0,
                        .wave = 0,
                        .ownBlind = false,
                        .animation = kinds::Make<SpiderAnimationComponent>,
                        .idle = EffectDef::EFF_ZhiZhu});
}

void CoverSpiderBubble::OnDropAbility(const Params& param) {
    if (_bubble && _bubble->animationCom) _bubble->animationCom->PlayAbilityAnimation(param);
}
