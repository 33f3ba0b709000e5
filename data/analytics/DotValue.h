#pragma once

#include <any>
#include <optional>
#include <string>

#include "platform/json/Json.h"

// The untyped values that analytics events and user properties carry, as each service takes them:
// numbers, booleans, texts, date-times (LocalDateTime) and ready JSON (lists of records).
class DotValue {
  public:
    // For the analytics service. A date-time is "yyyy-MM-dd HH:mm:ss.SSS"; an absent value is null;
    // a value of another type is logged and null.
    static platform::Json ToJson(const std::any& value);
    // For the attribution service: the value's text form; none for an absent value.
    static std::optional<std::string> ToText(const std::any& value);
    // A revenue as the reports write it: converted to a decimal of 15 significant digits and written
    // plainly in the invariant culture (0.009 reads "0.009", never in exponent form). A value that is
    // not finite writes "0".
    static std::string DecimalText(double value);
};
