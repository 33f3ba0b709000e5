#pragma once

#include <vector>

#include "play/EveryRandomAlgo.h"

class Bubble;

// The colours counted over a list of bubbles, in the order they were first counted.
struct ColourCount {
    struct Colour {
        int id = -1;
        int count = 0;
    };
    std::vector<Colour> colours;
    int total = 0;

    bool Empty() const { return colours.empty(); }
    bool Contains(int id) const;
    void Add(int id);
    // One prize per colour, its share count × 100 / total.
    std::vector<Prize> Shares() const;
    // The colour of the greatest share; shares less than one percentage point apart count as equal,
    // and the first of equals in counting order wins. -1 when nothing was counted.
    int MostFrequent() const;
};

// Each bubble's colour id and, for a two-colour bubble, its second colour (the cover code), when it
// is an ordinary colour 1-6 other than `runColour` (-1: none).
ColourCount CountColours(const std::vector<Bubble*>& bubbles, int runColour);
