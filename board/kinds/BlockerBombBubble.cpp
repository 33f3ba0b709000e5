/*
 * Sets up the bomb's look and lets a bubble match it only when that bubble is its own search root.
 */
#include "board/kinds/BlockerBombBubble.h"

#include "board/BubbleSetting.h"
#include "board/bubble/Bubble.h"
#include "board/kinds/KindSupport.h"

void BlockerBombBubble::SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) {
    kinds::ColourAs(*this, id, animateTouch, orderLayer, isInit,
                    {.sprite = kinds::SpriteAt(BubbleSetting::Ins().BubbleSpecials, 11),
                     .effect = EffectDef::EFF_ZhaDan});
}

bool BlockerBombBubble::CheckCanEliminated(const Bubble& other) {
    // A bubble with a different root, or with none, gives false.
    return other.rootDelay.Get() == &other;
}
