/*
 * Turns the texts collected from --debug into calls on the debug console. Check tests them against
 * the declared options and stops at the first bad one. ApplyOnceScreenUp only adds a frame-end
 * hook, which runs Apply once a panel or dialog is there; Apply logs a flag that fails and goes on
 * with the next. Apply and PrintList both reach the console through Console(), so whichever comes
 * first sets it up if the boot has not.
 */
#include "app/DebugFlags.h"

#include <optional>
#include <ostream>
#include <string_view>
#include <utility>

#include "framework/ui/DialogMgr.h"
#include "framework/ui/PanelMgr.h"
#include "platform/core/Log.h"
#include "platform/sdk/DebugConsole.h"
#include "shell/DebugOptions.h"

namespace {

// The option's name, and its value after the first "=" (none: a press).
std::pair<std::string_view, std::optional<std::string_view>> Split(std::string_view flag) {
    // Only the first "=" splits: "a=b=c" gives the name "a" and the value "b=c", and "a=" gives an
    // empty value, which still counts as a set and not a press. The views point into the flag's
    // text and must not outlive it.
    const size_t equals = flag.find('=');
    if (equals == std::string_view::npos) return {flag, std::nullopt};
    return {flag.substr(0, equals), flag.substr(equals + 1)};
}

bool ScreenIsUp() {
    return PanelMgr::Instance().current() || !DialogMgr::Instance().dialogs().empty();
}

// The console as the boot component sets it up; a run that opens a screen without the boot sets it
// up here.
platform::DebugConsole& Console() {
    platform::DebugConsole& console = platform::DebugConsole::Current();
    if (console.options().empty()) DebugOptions::InitConsole();
    return console;
}

void ReportReleaseRecord() {
    platform::Log::Error("--debug, --debug-list: the debug console is off with a release channel record");
}

}  // namespace

bool DebugFlags::Check(std::string& error) const {
    const std::vector<platform::DebugOption> options = DebugOptions::Declarations();
    for (const std::string& flag : flags_) {
        const auto [name, value] = Split(flag);
        const platform::DebugOption* option = nullptr;
        for (const platform::DebugOption& candidate : options) {
            // The pointer stays valid because `options` is not changed after this. There is no
            // break, so the last of several options with one name is taken.
            if (candidate.name == name) option = &candidate;
        }
        if (!option) {
            error = "--debug " + flag + ": no debug option is named " + std::string(name) +
                    " (--debug-list lists them)";
            return false;
        }
        const bool isButton = option->kind == platform::DebugOption::Kind::Button;
        // The sides differ exactly when the form is wrong: a button with a value gives true !=
        // false, another kind without one gives false != true.
        if (isButton != !value) {
            error = "--debug " + flag + ": " + std::string(name) +
                    (isButton ? " is a button and takes no value" : " takes NAME=VALUE");
            return false;
        }
        // Parse needs somewhere to put the number; only its verdict is used here.
        double parsed = 0;
        if (value) {
            if (const platform::SdkResult bad = platform::DebugConsole::Parse(*option, *value, parsed);
                !bad.ok()) {
                error = "--debug " + flag + ": " + bad.error;
                return false;
            }
        }
    }
    return true;
}

void DebugFlags::ApplyOnceScreenUp(platform::Engine& engine) {
    if (flags_.empty()) return;
    // The hook captures `this`, so this object must stay where it is for as long as the engine can
    // call the hook.
    hook_ = engine.AddStageHook(platform::Stage::FrameEnd, [this] {
        if (applied_ || !ScreenIsUp()) return;
        // The hook is not removed here, so this is what makes later frames do nothing.
        applied_ = true;
        Apply();
    });
}

void DebugFlags::Apply() {
    platform::DebugConsole& console = Console();
    if (!console.enabled()) return ReportReleaseRecord();
    for (const std::string& flag : flags_) {
        const auto [name, value] = Split(flag);
        const platform::SdkResult result = value ? console.Set(name, *value) : console.Press(name);
        if (!result.ok()) platform::Log::Error("--debug " + flag + ": " + result.error);
    }
}

void DebugFlags::PrintList(std::ostream& out) const {
    if (!list) return;
    const platform::DebugConsole& console = Console();
    if (!console.enabled()) return ReportReleaseRecord();
    for (const platform::DebugOption& option : console.options()) {
        out << option.group << '\t' << option.name << '\t' << option.label << '\t'
            << platform::DebugConsole::KindName(option.kind) << '\t'
            << platform::DebugConsole::ValueText(option) << '\n';
    }
}
