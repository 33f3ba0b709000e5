/*
 * Stores the id, clears the sprite and leaves the rest to the base colouring.
 */
#include "board/kinds/NullBubble.h"

#include "board/bubble/Bubble.h"

void NullBubble::SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) {
    if (_bubble) _bubble->ID = id;
    _sprite = nullptr;
    BubbleComponent::SetBubbleColor(id, animateTouch, orderLayer, isInit);
}
