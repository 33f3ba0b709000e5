/*
 * Turns a count of removed bubbles into a score, computing in 64 bits and clamping the result to
 * the range of int.
 */
#include "board/Fraction.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// Computed wide and saturated: n(n - 1) leaves 32 bits long before a score could.
int Saturate(std::int64_t value) {
    constexpr std::int64_t lowest = std::numeric_limits<int>::min();
    constexpr std::int64_t highest = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(value, lowest, highest));
}

}  // namespace

int Fraction::GetFraction(KillWay killWay, int n) {
    const std::int64_t count = n;
    // The sum 0 + 1 + ... + (n - 1), so each further bubble earns one step more: three ordinary
    // ones give 10 + 20 + 30 = 60.
    const std::int64_t t = count * (count - 1) / 2;
    switch (killWay) {
        case KillWay::ordinary:
            return Saturate(ordFirst * count + ordDiff * t);
        case KillWay::drop:
            return Saturate(dropBase * count);
        case KillWay::prop:
            // The base is added once per call, so n = 0 still gives 40.
            return Saturate(propFirst * count + propDiff * t + propBase);
        case KillWay::steps:
            return Saturate(stepFirst * count + stepDiff * t);
    }
    return 0;
}
