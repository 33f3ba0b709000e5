#pragma once

#include <vector>

#include "platform/core/Random.h"

// One colour of a band pick and its share of the counted bubbles, in percent.
struct Prize {
    int ColorID = -1;
    double Probability = 0;
};

// The percentage-band picker: a draw r from 0.00 to 99.98 falls into the band of the first prize
// whose running sum reaches it (both band ends included, so a boundary goes to the earlier band);
// a draw beyond every band gives the first prize. Pure computation, any thread.
class EveryRandomAlgo {
  public:
    explicit EveryRandomAlgo(std::vector<Prize> prizes) : Prizes(std::move(prizes)) {}

    // -1 for an empty list (the callers never pass one).
    int Next(platform::Random& random) const;
    // The prize for the draw r = `hundredths` / 100.
    int At(int hundredths) const;

    std::vector<Prize> Prizes;
};
