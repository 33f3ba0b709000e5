/*
 * Filters log calls through a switch supplied from outside and writes the ones that pass as a
 * single line. Each entry point asks the switch first, then the items are joined by
 * IEnumerableUtil and, except for errors, wrapped in a colour tag.
 */
#include "framework/core/DebugUtils.h"

#include <string>
#include <utility>

#include "framework/core/ColorUtil.h"
#include "framework/core/IEnumerableUtil.h"
#include "platform/core/Log.h"

namespace {

// Comes out as "FFEB04FF" in the tag.
const platform::Color kWarnColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

void WriteColored(platform::Color color, const std::vector<std::any>& items) {
    platform::Log::Info("<color=#" + ColorUtil::GetRGBAByColor(color) + ">" +
                        IEnumerableUtil::ListToString(&items) + "</color>");
}

// A function-local static is built on first use, so the switch can be set or asked during start-up
// in any order.
std::function<bool()>& LogSwitch() {
    static std::function<bool()> isOn;
    return isOn;
}

}  // namespace

void DebugUtils::SetLogSwitch(std::function<bool()> isOn) {
    LogSwitch() = std::move(isOn);
}

bool DebugUtils::isOpenLog() {
    // The first test is for an empty function, which would throw when called.
    return LogSwitch() && LogSwitch()();
}

void DebugUtils::Log(std::string_view tag, std::any msg, std::string_view color) {
    if (!isOpenLog()) return;
    // A bad colour text writes its own error line before this one.
    WriteColored(ColorUtil::GetColorByHax(color), {std::string(tag), std::move(msg)});
}

void DebugUtils::Log(std::string_view tag, std::any msg, platform::Color color) {
    if (!isOpenLog()) return;
    WriteColored(color, {std::string(tag), std::move(msg)});
}

void DebugUtils::Log(platform::Color color, const std::vector<std::any>& args) {
    if (!isOpenLog()) return;
    WriteColored(color, args);
}

void DebugUtils::LogWarn(const std::vector<std::any>& args) {
    if (!isOpenLog()) return;
    WriteColored(kWarnColor, args);
}

void DebugUtils::LogError(const std::vector<std::any>& args) {
    if (!isOpenLog()) return;
    platform::Log::Info(IEnumerableUtil::ListToString(&args));
}
