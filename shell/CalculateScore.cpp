/*
 * Intersects whole quotients drawn from two or three ranges of scores. Calculate has
 * WholeQuotients build one list per range, then keeps the values of the first list that the others
 * also hold, in the first list's order.
 */
#include "shell/CalculateScore.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "platform/core/Log.h"

namespace {

constexpr double kFirstDivisor = 0.15;
constexpr double kOtherDivisor = 0.6;

// A quotient counts when its shortest round-trip text is digits only: a fixed-precision text would
// carry a fraction for every value.
bool IsWhole(double value) {
    // For example 3 / 0.15 is written "20" and counts, while 1 / 0.15 has a point and does not; a
    // minus sign is refused too.
    char text[64];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    if (error != std::errc() || end == text) return false;
    return std::all_of(text, end, [](char c) { return c >= '0' && c <= '9'; });
}

bool Holds(const std::vector<int64_t>& list, int64_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

std::vector<int64_t> CalculateScore::WholeQuotients(int start, int count, double divisor) {
    std::vector<int64_t> quotients;
    // Counting in 64 bits keeps start + count from overflowing an int. The end is included, so a
    // count of 30 tries 31 scores.
    for (int64_t s = start; s <= static_cast<int64_t>(start) + count; ++s) {
        const double quotient = static_cast<double>(s) / divisor;
        if (IsWhole(quotient)) quotients.push_back(static_cast<int64_t>(quotient));
    }
    return quotients;
}

std::vector<int64_t> CalculateScore::Calculate() const {
    const std::vector<int64_t> first = WholeQuotients(score1, count1, kFirstDivisor);
    const std::vector<int64_t> second = WholeQuotients(score2, count2, kOtherDivisor);
    const std::vector<int64_t> third =
        isCalculateScore3 ? WholeQuotients(score3, count3, kOtherDivisor) : std::vector<int64_t>{};
    std::vector<int64_t> found;
    for (const int64_t value : first) {
        // The flag is tested before the third list, which is empty when the flag is off and would
        // reject every value.
        if (!Holds(second, value) || (isCalculateScore3 && !Holds(third, value))) continue;
        found.push_back(value);
        platform::Log::Info("计算结果----" + std::to_string(value));
    }
    return found;
}
