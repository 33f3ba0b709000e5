/*
 * Gives the answers that kinds fall back on: drawing is handed to the owning bubble, and the group
 * tests look up a root bubble's ID in the kind's colour set.
 */
#include "board/kinds/BubbleComponent.h"

#include <algorithm>

#include "board/bubble/Bubble.h"

void BubbleComponent::SetBubbleColor(int /*id*/, bool animateTouch, int orderLayer, bool isInit) {
    if (_bubble) _bubble->SetBubbleColor(_sprite, animateTouch, orderLayer, isInit);
}

bool BubbleComponent::CheckCanEliminatedRainbow(const BubbleList& bubbles) {
    if (!_bubble) return false;
    const int own = _bubble->ID;
    return std::ranges::any_of(bubbles, [&](const Bubble* b) {
        if (!b) return false;
        // A changing bubble next to a non-changing one skips the id rule: it counts only if its
        // kind has the class tested here and its first colour equals this ID.
        if (b->isChangeBubble() && !_bubble->isChangeBubble()) {
            const BubbleComponent* kind = b->component.get();
            return kind && kind->Class() == BubbleKindClass::BenificChangeColorBubble &&
                   kind->colors[0] == own;
        }
        return b->ID == own || b->special == own;
    });
}

bool BubbleComponent::CheckCanEliminated(const Bubble& other) {
    return other.rootDelay && IsContainDesColor(other.rootDelay->ID);
}

bool BubbleComponent::CheckCanEliminatedSimulation(const Bubble& other) {
    return other.rootStrategy && IsContainDesColor(other.rootStrategy->ID);
}

void BubbleComponent::KillCovers(float /*time*/) {
    if (_bubble && _bubble->killNum > 0) --_bubble->killNum;
}

bool BubbleComponent::IsContainDesColor(int colorId) const {
    // Unused entries hold -1, so without the range test a colorId of -1 would match them.
    return IsColour(colorId) && std::ranges::find(colors, colorId) != colors.end();
}

bool BubbleComponent::IsContainColor(int& color) const {
    const auto found = std::ranges::find_if(colors, IsColour);
    if (found == colors.end()) return false;
    color = *found;
    return true;
}
