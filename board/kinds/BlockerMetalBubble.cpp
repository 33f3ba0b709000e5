/*
 * Gives the block its fixed sprite, entry 6 of BubbleSpecials, through kinds::ColourAs, naming no
 * effect.
 */
#include "board/kinds/BlockerMetalBubble.h"

#include "board/BubbleSetting.h"
#include "board/kinds/KindSupport.h"

void BlockerMetalBubble::SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) {
    kinds::ColourAs(*this, id, animateTouch, orderLayer, isInit,
                    {.sprite = kinds::SpriteAt(BubbleSetting::Ins().BubbleSpecials, 6)});
}
