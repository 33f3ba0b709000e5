/*
 * Colours a two-layer cover whose second entry, 11, can never match as a colour.
 */
#include "board/kinds/CoverIceBubble.h"

#include "board/kinds/CoverLayers.h"

void CoverIceBubble::SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) {
    kinds::ColourCover(*this, id, animateTouch, orderLayer, isInit, {.layers = 2, .wave = 1, .second = 11});
}
