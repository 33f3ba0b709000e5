#pragma once

#include <array>

// The stars a level's score earns against its three targets: at least one for a win, two from the
// second target, three from the third. Pure, so the end of a level and its checks agree.
constexpr int StarsFor(int score, const std::array<int, 3>& targets) {
    return score >= targets[2] ? 3 : score >= targets[1] ? 2 : 1;
}
