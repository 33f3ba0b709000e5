/*
 * Takes the prop's whole look from the setup shared with other props.
 */
#include "board/kinds/PropFireBubble.h"

#include "board/kinds/KindSupport.h"

void PropFireBubble::SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) {
    kinds::ColourProp(*this, id, animateTouch, orderLayer, isInit);
}
