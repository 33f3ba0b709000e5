/*
 * Puts one slime layer on a bubble and refuses groups arriving straight from the first bubble
 * while that layer holds.
 */
#include "board/kinds/CoverSlimeBubble.h"

#include "board/bubble/Bubble.h"
#include "board/kinds/CoverLayers.h"
#include "platform/scene/SceneObject.h"

void CoverSlimeBubble::SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) {
    kinds::ColourCover(*this, id, animateTouch, orderLayer, isInit, {.layers = 1, .wave = 0, .second = 9});
}

bool CoverSlimeBubble::CheckCanEliminated(const Bubble& other) {
    // Once killNum is 0 the ordinary colour rule applies, even from the first bubble.
    if (_bubble && _bubble->killNum != 0 && other.isFirstBubble) return false;
    return BubbleComponent::CheckCanEliminated(other);
}

void CoverSlimeBubble::KillCovers(float time) {
    if (!_bubble) return;
    kinds::StartCoverLayer(*_bubble, time, [](Bubble& bubble, int layers) {
        // Runs before the count drops, so 1 means the last layer.
        if (layers == 1 && bubble.CoversBubble) bubble.CoversBubble->SetActive(false);
    });
}
