#pragma once

#include <vector>

class Bubble;

// The pop ring of the bubbles of a kill list: a bubble's breadth-first distance through kill links
// inside the list, counted from its root's own kill-linked neighbours (ring 0); 0 for the root itself
// and for a bubble out of reach. While a list pops, each root is walked once and its rings are read by
// all of its bubbles. Main thread only.
class PopRings {
  public:
    using BubbleList = std::vector<Bubble*>;

    // The list and its kill links stay as they are until End.
    void Begin(const BubbleList& kills);
    void End() { kills_ = nullptr; }
    bool Popping() const { return kills_ != nullptr; }
    // Between Begin and End: the ring of b from its rootDelay (0 without one).
    int Ring(const Bubble& b);
    // One search of b's ring from `frontier` through the kill links inside `all`.
    static int Search(const Bubble& b, const BubbleList& frontier, const BubbleList& all);

  private:
    const BubbleList* kills_ = nullptr;
    const Bubble* root_ = nullptr;  // the root last walked, while the list pops
    unsigned inKills_ = 0;          // the list's mark
    unsigned walk_ = 0;             // the last root's walk
    BubbleList queue_;
};
