/*
 * Draws the prop with the setup that other props share too.
 */
#include "board/kinds/PropLightBubble.h"

#include "board/kinds/KindSupport.h"

void PropLightBubble::SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) {
    kinds::ColourProp(*this, id, animateTouch, orderLayer, isInit);
}
