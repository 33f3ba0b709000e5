#include "play/EveryRandomAlgo.h"

namespace {

// Shares are count × 100 / total: a band end that is exactly a hundredth may come out a little below
// it in binary, and would then lose the boundary draw to the next band.
constexpr double kSlack = 1e-9;

}  // namespace

int EveryRandomAlgo::Next(platform::Random& random) const {
    return At(random.Range(0, 9999));
}

int EveryRandomAlgo::At(int hundredths) const {
    if (Prizes.empty()) return -1;
    const double r = hundredths / 100.0;
    double sum = 0;
    for (const Prize& prize : Prizes) {
        if (r >= sum - kSlack && r <= sum + prize.Probability + kSlack) return prize.ColorID;
        sum += prize.Probability;
    }
    return Prizes.front().ColorID;
}
