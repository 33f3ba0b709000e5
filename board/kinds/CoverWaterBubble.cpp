/*
 * Colours a bubble as water-covered with a one-layer Look, and makes it plain again when the
 * callback of StartCoverLayer reports that layer.
 */
#include "board/kinds/CoverWaterBubble.h"

#include "board/bubble/Bubble.h"
#include "board/kinds/CoverLayers.h"
#include "platform/scene/SceneObject.h"

void CoverWaterBubble::SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) {
    kinds::ColourCover(*this, id, animateTouch, orderLayer, isInit, {.layers = 1, .wave = 1, .second = 10});
}

void CoverWaterBubble::KillCovers(float time) {
    if (!_bubble) return;
    kinds::StartCoverLayer(*_bubble, time, [](Bubble& bubble, int layers) {
        // Other layer numbers leave special and the cover object untouched.
        if (layers != 1) return;
        bubble.special = 0;
        if (bubble.CoversBubble) bubble.CoversBubble->SetActive(false);
        bubble.RecyclingInfected();
    });
}
