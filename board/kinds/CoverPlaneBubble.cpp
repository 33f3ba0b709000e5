/*
 * Colours a bubble without layers, leaving its blind field untouched, and forwards the ability to
 * its animation object. The paper-plane animation and idle effect are set up only on isInit, so a
 * recolour does not restart them.
 */
#include "board/kinds/CoverPlaneBubble.h"

#include "board/bubble/Bubble.h"
#include "board/kinds/CoverLayers.h"
#include "board/kinds/PlaneAnimationComponent.h"

void CoverPlaneBubble::SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) {
    kinds::ColourCover(*this, id, animateTouch, orderLayer, isInit,
                       {.layers = 0,
                        .wave = 0,
                        .ownBlind = false,
                        .animation = kinds::Make<PlaneAnimationComponent>,
                        .idle = EffectDef::EFF_ZhiFeiJi});
}

void CoverPlaneBubble::OnAbility(const Params& param) {
    if (_bubble && _bubble->animationCom) _bubble->animationCom->PlayAbilityAnimation(param);
}
