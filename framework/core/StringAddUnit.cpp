/*
 * Shortens a long number by cutting its text and converting only the head, so the whole value
 * never has to fit an integer type; text it cannot shorten is logged and returned unchanged.
 */
#include "framework/core/StringAddUnit.h"

#include <array>
#include <charconv>

#include "platform/core/Log.h"

namespace {

constexpr std::array<std::string_view, 8> kUnits{"K", "M", "B", "T", "aa", "ab", "ac", "ad"};

std::string Unchanged(std::string_view num, std::string_view why) {
    platform::Log::Error("StringAddUnit::Numdispose: \"" + std::string(num) + "\" " + std::string(why));
    return std::string(num);
}

}  // namespace

std::string StringAddUnit::Numdispose(std::string_view num) {
    const size_t n = num.size();
    if (n < 5) return std::string(num);
    // "1234567" has n = 7, so unit = 1 and headLength = 1: head "1", next '2', result "1M". The
    // longest text with a unit has 27 characters (unit 7, head of 3).
    const size_t unit = (n - 4) / 3;
    if (unit >= kUnits.size()) return Unchanged(num, "is too long for a unit");
    const size_t headLength = n - 3 * unit - 3;
    int head = 0;
    const auto [end, error] = std::from_chars(num.data(), num.data() + headLength, head);
    const char next = num[headLength];
    if (error != std::errc{} || end != num.data() + headLength || next < '0' || next > '9') {
        return Unchanged(num, "is not a number");
    }
    std::string text = next >= '5' ? std::to_string(head + 1) : std::string(num.substr(0, headLength));
    // Rounding can carry into a fourth digit: "999500" has head 999 and next '5', which gives
    // "1,000K".
    if (text.size() >= 4) text.insert(text.size() - 3, ",");
    return text + std::string(kUnits[unit]);
}
