/*
 * Cuts a simulated bubble out of the link graph one way: its neighbours forget it, while it can
 * still reach them through its own list.
 */
#include "board/bubble/BubbleSimulation.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"

void BubbleSimulation::DisconnectBubble() {
    for (std::size_t i = 0; i < linkedBubbles.size(); ++i) {
        BubbleSimulation* neighbour = linkedBubbles[i];
        if (!neighbour) {
            platform::Log::Error(" no neighbour   i :" + std::to_string(i) +
                                 "  count:" + std::to_string(linkedBubbles.size()));
            continue;
        }
        auto& theirs = neighbour->linkedBubbles;
        const auto found = std::ranges::find(theirs, this);
        // Removes one entry at most per visit, and nothing when the link was one-sided.
        if (found != theirs.end()) theirs.erase(found);
    }
}
