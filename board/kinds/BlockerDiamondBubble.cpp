/*
 * Sets the diamond's look through kinds::ColourAs, first clearing its kill count and special value
 * on initialisation; later calls leave both as they are.
 */
#include "board/kinds/BlockerDiamondBubble.h"

#include "board/BubbleSetting.h"
#include "board/bubble/Bubble.h"
#include "board/kinds/KindSupport.h"

void BlockerDiamondBubble::SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) {
    if (_bubble && isInit) {
        _bubble->killNum = 0;
        _bubble->special = 0;
    }
    kinds::ColourAs(*this, id, animateTouch, orderLayer, isInit,
                    {.sprite = kinds::SpriteAt(BubbleSetting::Ins().BubbleSpecials, 7),
                     .effect = EffectDef::EFF_Hinder_diamond});
}
