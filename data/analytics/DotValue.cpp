/*
 * Turns loosely typed event values into the forms the services accept. ToJson tries the supported
 * types one by one and is the single place where a type is recognised; ToText builds on its
 * result, so both accept and drop the same types. DecimalText stands apart: it takes a double and
 * lays out its digits by hand.
 */
#include "data/analytics/DotValue.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "framework/core/TimeUtils.h"
#include "platform/core/Log.h"

namespace {

// A decimal keeps no more than 28 places: anything smaller is 0.
constexpr int kDecimalScale = 28;

}  // namespace

// any_cast matches the stored type exactly and converts nothing, so an unsigned or a short ends at
// the warning although its value might fit an int.
platform::Json DotValue::ToJson(const std::any& value) {
    if (!value.has_value()) return nullptr;
    if (const auto* v = std::any_cast<int>(&value)) return *v;
    if (const auto* v = std::any_cast<int64_t>(&value)) return *v;
    if (const auto* v = std::any_cast<float>(&value)) return *v;
    if (const auto* v = std::any_cast<double>(&value)) return *v;
    if (const auto* v = std::any_cast<bool>(&value)) return *v;
    if (const auto* v = std::any_cast<std::string>(&value)) return *v;
    if (const auto* v = std::any_cast<std::string_view>(&value)) return std::string(*v);
    if (const auto* v = std::any_cast<const char*>(&value)) return *v ? platform::Json(*v) : nullptr;
    if (const auto* v = std::any_cast<LocalDateTime>(&value)) return TimeUtils::DateTimeText(*v, true);
    if (const auto* v = std::any_cast<platform::Json>(&value)) return *v;
    platform::Log::Warning(std::string("Analytics value of an unsupported type dropped: ") +
                           value.type().name());
    return nullptr;
}

std::optional<std::string> DotValue::ToText(const std::any& value) {
    const platform::Json json = ToJson(value);
    if (json.is_null()) return std::nullopt;
    // Dumping a string would wrap it in quotes and escape it, so it leaves as it is.
    if (json.is_string()) return json.get<std::string>();
    return platform::DumpJson(json);
}

std::string DotValue::DecimalText(double value) {
    if (!std::isfinite(value) || value == 0) return "0";
    // d.dddddddddddddde±x: the 15 significant digits a decimal keeps of a double.
    char scientific[40];
    std::snprintf(scientific, sizeof scientific, "%.14e", std::fabs(value));
    // Index 1 holds the decimal point and is skipped, so a locale that writes a comma changes
    // nothing.
    std::string digits = std::string(1, scientific[0]) + std::string(scientific + 2, 14);
    const int exponent = std::atoi(std::strchr(scientific, 'e') + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int point = exponent + 1;  // digits before the decimal point
    if (static_cast<int>(digits.size()) - point > kDecimalScale) {
        // A decimal rounds past its last place; the few values this small report as 0.
        if (-point >= kDecimalScale) return "0";
        // Here -point is below 28, so at least one digit stays: 1.23e-28 has digits "123" and
        // point -27, and 28 - 27 keeps "1".
        digits.resize(static_cast<std::size_t>(kDecimalScale + point));
        while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    }
    std::string text;
    if (point <= 0) {
        // 0.009 has digits "9" and exponent -3, so point is -2 and two zeros go before the 9.
        text = "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    } else if (point >= static_cast<int>(digits.size())) {
        // 1500 has digits "15" and point 4, so two zeros are appended.
        text = digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
    } else {
        text = digits.substr(0, static_cast<std::size_t>(point)) + "." +
               digits.substr(static_cast<std::size_t>(point));
    }
    return value < 0 ? "-" + text : text;
}
