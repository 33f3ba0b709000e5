/*
 * Sets the bubble's state and sprite for a plain colour, then lets the base class finish the
 * display.
 */
#include "board/kinds/SimpleBubble.h"

#include "board/BubbleSetting.h"
#include "board/bubble/Bubble.h"

void SimpleBubble::SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) {
    if (!_bubble) return;
    Bubble& bubble = *_bubble;
    bubble.ID = id;
    bubble.special = 0;
    bubble.blind = id;
    if (isInit) bubble.killNum = 0;
    // Ids count from 1 and sprites from 0: with ten sprites, id 10 uses index 9, while ids 0 and
    // 11 fall back to index 0.
    int index = id - 1;
    const auto spriteCount = static_cast<int>(BubbleSetting::Ins().BubbleSprites.size());
    if (index < 0 || index >= spriteCount) {
        bubble.ID = 1;
        index = 0;
    }
    colors[0] = id;
    _sprite = BubbleSetting::Ins().GetBubbleSprite(index, false);
    if (isInit) {
        bubble.buffer = std::make_unique<BubbleBuffer>(&bubble);
        // An animation object already there is kept, while the buffer above is made new.
        if (!bubble.animationCom) bubble.animationCom = std::make_unique<BubbleAnimationComponent>();
        bubble.animationCom->bubble = &bubble;
    }
    BubbleComponent::SetBubbleColor(id, animateTouch, orderLayer, isInit);
}
