/*
 * Supplies the non-template half of record reading and writing: scalar conversion, field matching
 * and error text. The ReadScalar overloads check the JSON type and range before assigning, so a
 * refused value leaves `out` alone. A failure stores its reason in ReadFailure and returns false;
 * the record, list and map readers then add their path segment on the way out. WriteScalar and
 * Excerpt serve the opposite direction, from values to text.
 */
#include "platform/json/JsonRecord.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace platform::detail {

namespace {

// Folds ASCII letters without the locale; other bytes must match exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Bounded by `levels`, not by the value: safe on any nesting.
bool NestsDeeperThan(const Json& json, int levels) {
    // Scalars add no level: with `levels` 1, [5] passes and [[5]] does not.
    if (!json.is_structured()) return false;
    if (levels == 0) return true;
    return std::any_of(json.begin(), json.end(),
                       [&](const Json& child) { return NestsDeeperThan(child, levels - 1); });
}

// Returns false so that a reader can record the reason and fail in one statement.
bool Fail(std::string what, ReadFailure& failure) {
    failure.what = std::move(what);
    return false;
}

template <class Int>
bool ReadInteger(const Json& json, Int& out, ReadFailure& failure) {
    using Limits = std::numeric_limits<Int>;
    // Must come before the signed case: the library also counts unsigned numbers as integers, and
    // a value above the int64 maximum would not survive the signed read.
    if (json.is_number_unsigned()) {
        const auto value = json.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(Limits::max()))
            return Fail("integer out of range: " + json.dump(), failure);
        out = static_cast<Int>(value);
        return true;
    }
    if (json.is_number_integer()) {
        const auto value = json.get<std::int64_t>();
        if (value < Limits::min() || value > Limits::max())
            return Fail("integer out of range: " + json.dump(), failure);
        out = static_cast<Int>(value);
        return true;
    }
    if (json.is_number_float()) {
        // 10.0 is an integer written by a lenient writer; 10.5 is not. The bounds are exact powers of two.
        const auto value = json.get<double>();
        const double low = static_cast<double>(Limits::min());
        // This also refuses NaN, which is unequal to itself.
        if (value != std::trunc(value)) return Fail("expected an integer, got " + json.dump(), failure);
        // Uses -low as an exclusive upper bound because the int64 maximum has no exact double. For
        // int the range is -2147483648 up to but not including 2147483648.
        if (value < low || value >= -low) return Fail("integer out of range: " + json.dump(), failure);
        out = static_cast<Int>(value);
        return true;
    }
    return FailType(json, "an integer", failure);
}

}  // namespace

// Segments arrive innermost first and are put in front. For "star", "[2]", "Levels" the path grows
// from "star" to "[2].star" to "Levels[2].star"; an index gets no dot before it.
void ReadFailure::Enter(std::string_view segment) {
    if (!path.empty() && path.front() != '[') path.insert(path.begin(), '.');
    path.insert(0, segment);
}

std::string ReadFailure::Message() const {
    return path.empty() ? what : "field '" + path + "': " + what;
}

bool FailType(const Json& json, std::string_view expected, ReadFailure& failure) {
    return Fail("expected " + std::string(expected) + ", got " + json.type_name(), failure);
}

bool ReadScalar(const Json& json, int& out, ReadFailure& failure) {
    return ReadInteger(json, out, failure);
}

bool ReadScalar(const Json& json, std::int64_t& out, ReadFailure& failure) {
    return ReadInteger(json, out, failure);
}

bool ReadScalar(const Json& json, float& out, ReadFailure& failure) {
    double value = 0;
    if (!ReadScalar(json, value, failure)) return false;
    // A number such as 1e39 is refused here instead of becoming infinity. Mere loss of precision
    // is accepted.
    if (std::abs(value) > std::numeric_limits<float>::max())
        return Fail("number out of range: " + json.dump(), failure);
    out = static_cast<float>(value);
    return true;
}

bool ReadScalar(const Json& json, double& out, ReadFailure& failure) {
    if (!json.is_number()) return FailType(json, "a number", failure);
    out = json.get<double>();
    return true;
}

bool ReadScalar(const Json& json, bool& out, ReadFailure& failure) {
    if (!json.is_boolean()) return FailType(json, "true or false", failure);
    out = json.get<bool>();
    return true;
}

bool ReadScalar(const Json& json, std::string& out, ReadFailure& failure) {
    if (!json.is_string()) return FailType(json, "a string", failure);
    out = json.get<std::string>();
    return true;
}

Json WriteScalar(float value) {
    // Through the float's shortest text, so 0.1f is written as 0.1 and not as 0.10000000149011612.
    char text[32];
    // 32 bytes are ample for the shortest text of any float.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double widened = value;
    std::from_chars(text, end, widened);
    return widened;
}

std::string Excerpt(const Json& json) {
    constexpr int kMaxLevels = 8;
    constexpr std::size_t kMaxBytes = 80;
    // Has to run before DumpJson, which recurses as deep as the value goes. Eight nested arrays
    // pass, nine do not.
    if (NestsDeeperThan(json, kMaxLevels))
        return std::string(json.type_name()) + " nested deeper than " + std::to_string(kMaxLevels) +
               " levels";
    std::string text = DumpJson(json);
    if (text.size() <= kMaxBytes) return text;
    std::size_t cut = kMaxBytes;
    // Bytes of the form 10xxxxxx continue a UTF-8 character. If a three-byte character starts at
    // byte 79, byte 80 is a continuation, so the cut moves back to 79 and drops the character
    // whole.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;  // not inside a character
    text.resize(cut);
    return text + "...";
}

std::optional<std::size_t> MatchField(std::span<const std::string_view> names, std::string_view key) {
    // The exact pass covers all names before case is ignored: with fields "ID" and "id", the key
    // "id" picks the second, while "Id" picks the first.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == key) return i;
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (EqualsIgnoringCase(names[i], key)) return i;
    }
    return std::nullopt;
}

}  // namespace platform::detail
