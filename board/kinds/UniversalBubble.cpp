/*
 * Puts colours 1 to 6 in the colour set, which lets the bubble match each of them, and then has
 * the base class finish the display.
 */
#include "board/kinds/UniversalBubble.h"

#include "board/BubbleSetting.h"
#include "board/bubble/Bubble.h"
#include "board/kinds/SimpleAnimationComponents.h"

void UniversalBubble::SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) {
    if (!_bubble) return;
    Bubble& bubble = *_bubble;
    bubble.ID = id;
    colors = {1, 2, 3, 4, 5, 6};
    _sprite = BubbleSetting::Ins().GetBubbleSprite(bubble.ID, true);
    if (isInit) {
        bubble.killNum = 0;
        // An animation object already present is kept and only pointed at this bubble again.
        if (!bubble.animationCom) bubble.animationCom = std::make_unique<UniversalAnimationComponent>();
        bubble.animationCom->bubble = &bubble;
    }
    BubbleComponent::SetBubbleColor(id, animateTouch, orderLayer, isInit);
}
