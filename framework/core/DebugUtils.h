#pragma once

#include <any>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"

// The switchable debug log. Nothing is written unless the debug option "IsOpenLog" is on. A line
// is the items joined by ">>>>", each followed by its type note (IEnumerableUtil::ListToString),
// inside "<color=#RRGGBBAA>" ... "</color>".
class DebugUtils {
  public:
    // The debug options own the switch and hand it over at start-up; it is asked before every line,
    // so switching takes effect at once. Without one (or with an empty one) the log stays off.
    static void SetLogSwitch(std::function<bool()> isOn);
    static bool isOpenLog();

    // The colour is an HTML colour text (a bad one is logged and gives white).
    static void Log(std::string_view tag, std::any msg, std::string_view color = "white");
    static void Log(std::string_view tag, std::any msg, platform::Color color);
    static void Log(platform::Color color, const std::vector<std::any>& args);
    // A yellow line.
    static void LogWarn(const std::vector<std::any>& args);
    // The joined items without a colour tag.
    static void LogError(const std::vector<std::any>& args);
};
