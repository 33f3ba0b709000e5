#include "board/kinds/CoverSpiderBubble.h"

#include "board/bubble/Bubble.h"
#include "board/kinds/CoverLayers.h"

void CoverSpiderBubble::SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) {
    // The spider's own animation object and its idle come with the spider animation; until then the
    // plain one stands in.
    kinds::ColourCover(*this, id, animateTouch, orderLayer, isInit,
                       {.layers = 0, .wave = 0, .ownBlind = false});
}

void CoverSpiderBubble::OnDropAbility(const Params& param) {
    if (_bubble && _bubble->animationCom) _bubble->animationCom->PlayAbilityAnimation(param);
}
