#pragma once

#include <vector>

class BubbleComponent;

// A light copy of a board bubble for the colour forecast, which may run off the main thread: the
// id, cell, layers and links among the copies, and whether the puffer fish may remove it. The copy
// never carries a kind.
class BubbleSimulation {
  public:
    int ID = 0;
    int _positionX = -1;
    int _positionY = -1;
    int killNum = 0;
    bool isSafetyBubble = false;
    std::vector<BubbleSimulation*> linkedBubbles;
    BubbleComponent* component = nullptr;
    bool canDestroy = false;

    // Leaves the link lists of the neighbours that hold this very copy; its own list stays. A missing
    // neighbour is logged and the others are still visited.
    void DisconnectBubble();
};
