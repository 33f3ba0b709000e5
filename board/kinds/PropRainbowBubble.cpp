/*
 * Clears the bubble's special value first, then takes its look from the setup shared with other
 * props.
 */
#include "board/kinds/PropRainbowBubble.h"

#include "board/bubble/Bubble.h"
#include "board/kinds/KindSupport.h"

void PropRainbowBubble::SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) {
    if (_bubble) _bubble->special = 0;
    kinds::ColourProp(*this, id, animateTouch, orderLayer, isInit);
}
