/*
 * Handles a bubble with two colours, ID and special, so that id 502 joins groups rooted in 5 or 2.
 * Its chains come from cover2 and are removed through the shared cover routine.
 */
#include "board/kinds/CoverTwoColorBubble.h"

#include <algorithm>

#include "board/bubble/Bubble.h"
#include "board/kinds/CoverLayers.h"

void CoverTwoColorBubble::SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) {
    if (!_bubble) return;
    const int cover2 = _bubble->cover2;
    // A cover2 outside 0-2 keeps the current killNum, which ColourCover would otherwise overwrite
    // on isInit.
    const int layers = cover2 >= 0 && cover2 <= 2 ? cover2 : _bubble->killNum;
    kinds::ColourCover(*this, id, animateTouch, orderLayer, isInit,
                       {.layers = layers, .wave = 0, .second = id % 100});
}

bool CoverTwoColorBubble::CheckCanEliminatedRainbow(const BubbleList& bubbles) {
    if (!_bubble) return false;
    const Bubble& own = *_bubble;
    const bool matches = std::ranges::any_of(bubbles, [&](const Bubble* b) {
        return b && (b->ID == own.ID || b->special == own.ID || b->ID == own.special);
    });
    // The base test adds the rule for changing bubbles, which the plain id comparison above does
    // not cover.
    return matches || BubbleComponent::CheckCanEliminatedRainbow(bubbles);
}

bool CoverTwoColorBubble::CheckCanEliminated(const Bubble& other) {
    const Bubble* root = other.rootDelay.Get();
    return _bubble && root && (root->ID == _bubble->ID || root->ID == _bubble->special);
}

void CoverTwoColorBubble::KillCovers(float time) {
    if (!_bubble) return;
    kinds::StartCoverLayer(*_bubble, time,
                           [](Bubble& bubble, int layers) { kinds::UnlockChain(bubble, layers, 2); });
}
