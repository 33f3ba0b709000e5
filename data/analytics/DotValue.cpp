#include "data/analytics/DotValue.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "framework/core/TimeUtils.h"
#include "platform/core/Log.h"

namespace {

std::string DateTimeText(LocalDateTime time) {
    using namespace std::chrono;
    const auto day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{time - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d.%03d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()), static_cast<int>(clock.subseconds().count()));
    return text;
}

}  // namespace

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
    if (const auto* v = std::any_cast<LocalDateTime>(&value)) return DateTimeText(*v);
    if (const auto* v = std::any_cast<platform::Json>(&value)) return *v;
    platform::Log::Warning(std::string("Analytics value of an unsupported type dropped: ") +
                           value.type().name());
    return nullptr;
}

std::optional<std::string> DotValue::ToText(const std::any& value) {
    const platform::Json json = ToJson(value);
    if (json.is_null()) return std::nullopt;
    if (json.is_string()) return json.get<std::string>();
    return platform::DumpJson(json);
}
