/*
 * Sets up one or two chain layers and takes them off through the shared cover routine: id 508
 * gives ID 5 and two layers, 507 one.
 */
#include "board/kinds/CoverChainBubble.h"

#include "board/bubble/Bubble.h"
#include "board/kinds/CoverLayers.h"

void CoverChainBubble::SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) {
    kinds::ColourCover(*this, id, animateTouch, orderLayer, isInit, {.layers = id % 100 == 8 ? 2 : 1});
}

void CoverChainBubble::KillCovers(float time) {
    if (!_bubble) return;
    kinds::StartCoverLayer(*_bubble, time,
                           [](Bubble& bubble, int layers) { kinds::UnlockChain(bubble, layers, 1); });
}
