#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Key.h"
#include "platform/loop/Engine.h"
#include "platform/scene/Ref.h"
#include "platform/sdk/SdkResult.h"

namespace platform {

class Image;
class SceneObject;
class Text;

// One entry of the debug console: a switch, a number field, a choice list, a read-only text or a
// button, under a group label (empty: none). The console reads `get` to show the value and calls `set`
// (or `press`) when the tester changes it; the game owns what they do.
struct DebugOption {
    enum class Kind { Switch, Number, Choice, Text, Button };

    std::string group;
    std::string name;
    std::string label;
    Kind kind = Kind::Button;
    int sortPriority = 0;                 // orders the options within their group
    bool decimal = false;                 // a number that takes a fraction; otherwise a 32-bit integer
    std::vector<std::string> choices{};   // a choice list's values, by index
    std::function<double()> get{};        // a switch (0 or 1), a number or a choice's index
    std::function<std::string()> text{};  // a read-only text
    std::function<void(double)> set{};    // empty: the value cannot be changed
    std::function<void()> press{};        // a button
};

// The desktop stand-in for the debug console: it lists the options the game hands it and opens, by
// the key kOpenKey, as a page over the game where switches, numbers, choices and buttons act at once.
// The same options are set and pressed by name (the command line's --debug). A console that is not
// enabled (a release build) ignores its key and refuses every set and press. Main thread only; the
// options' callbacks are dropped with the engine.
class DebugConsole {
  public:
    static constexpr Stage kStage = Stage::FrameEnd;
    static constexpr Key kOpenKey = Key::F12;
    static constexpr std::string_view kOpenKeyName = "F12";

    static DebugConsole& Current();
    explicit DebugConsole(Engine&) {}
    // Opens or closes the page on the key.
    void RunStage();

    // Takes the game's options in their order of declaration and keeps them in display order: the
    // groups as they first appear, within a group by sort priority (declaration order among equals).
    // Closes an open page.
    void Init(std::vector<DebugOption> options, bool enabled);
    bool enabled() const { return enabled_; }
    const std::vector<DebugOption>& options() const { return options_; }
    const DebugOption* Find(std::string_view name) const;

    // Sets an option from text ("true"/"false"/"1"/"0"/"on"/"off" for a switch, a number, a choice's
    // value or index). A value that does not parse, or is out of range, changes nothing.
    SdkResult Set(std::string_view name, std::string_view value);
    SdkResult Press(std::string_view name);
    // Whether `value` would set `option`, and to what; the reason when not.
    static SdkResult Parse(const DebugOption& option, std::string_view value, double& out);
    // The option's value as text: "true"/"false", the number, the choice, the text; "" for a button.
    static std::string ValueText(const DebugOption& option);
    // "switch", "number", "choice", "text", "button".
    static std::string_view KindName(DebugOption::Kind kind);

    // The page over the game; opening needs the console enabled.
    void Open();
    void Close();
    bool isOpen() const { return static_cast<bool>(page_); }
    SceneObject* page() const { return page_.Get(); }
    // The line under the title: the last refusal or what was last done.
    const std::string& status() const { return status_; }

  private:
    struct Row {
        const DebugOption* option;
        Ref<Text> value;  // the shown value
        Ref<Image> box;   // a switch's box, coloured while on
    };
    SdkResult Refused(std::string_view name) const;
    void Build();
    void AddRow(SceneObject& content, const DebugOption& option, float y);
    // Shows what `name` now holds, or why it was refused.
    void Changed(const SdkResult& result, const std::string& name);
    // Shows every option's current value again (an option may change others).
    void Refresh();

    std::vector<DebugOption> options_;
    bool enabled_ = false;
    Ref<SceneObject> page_;
    Ref<Text> statusText_;
    std::vector<Row> rows_;
    std::string status_;
};

}  // namespace platform
