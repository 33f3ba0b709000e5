/*
 * Gives the prop its look through the setup shared with other props.
 */
#include "board/kinds/PropBombBubble.h"

#include "board/kinds/KindSupport.h"

void PropBombBubble::SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) {
    kinds::ColourProp(*this, id, animateTouch, orderLayer, isInit);
}
