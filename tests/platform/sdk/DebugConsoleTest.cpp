/*
 * Tests the debug console from both sides: directly through Set and Press, and through its page
 * with scripted keys, clicks and typing. The options are closures over plain fields of a Console
 * fixture, so a test acts on the console and then reads the field to see whether the change
 * arrived. Input passes through the engine, so keys and clicks need a few frames before their
 * effect can be checked, while direct calls take effect at once.
 */
#include "platform/sdk/DebugConsole.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/loop/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace {

using platform::DebugConsole;
using platform::DebugOption;
using Kind = DebugOption::Kind;

// A console over a few options whose values live here.
struct Console {
    platform::Engine engine;
    // Has to be declared before input: Make fills it while input is being built, and if it came
    // later its own null initialiser would run afterwards and wipe the pointer out.
    platform::ScriptedInput* script = nullptr;
    platform::Input input{engine, Make(script)};
    platform::EventSystem events{engine, input};
    bool on = false;
    double amount = 3;
    double choice = 0;
    int presses = 0;

    // Input takes ownership of the source, and the raw pointer left in out lets a test feed it
    // keys. That pointer is good for as long as input lives.
    static std::unique_ptr<platform::InputSource> Make(platform::ScriptedInput*& out) {
        auto source = std::make_unique<platform::ScriptedInput>();
        out = source.get();
        return source;
    }

    // Values travel as doubles whatever the kind: a switch is 1 or 0 and a choice is the index
    // into its choices, so 1 means "Max". The declaration order mixes groups and priorities on
    // purpose for the sorting test. The closures hold this fixture's address, so it must stay
    // where it was built.
    std::vector<DebugOption> Options() {
        return {
            {.group = "B",
             .name = "Late",
             .label = "late",
             .kind = Kind::Button,
             .sortPriority = 2,
             .press = [this] { ++presses; }},
            {.group = "B",
             .name = "Amount",
             .label = "amount",
             .kind = Kind::Number,
             .get = [this] { return amount; },
             .set = [this](double v) { amount = v; }},
            {.group = "A",
             .name = "On",
             .label = "on",
             .kind = Kind::Switch,
             .get = [this] { return on ? 1.0 : 0.0; },
             .set = [this](double v) { on = v != 0; }},
            {.group = "B",
             .name = "Pick",
             .label = "pick",
             .kind = Kind::Choice,
             .sortPriority = 1,
             .choices = {"None", "Max", "Admob"},
             .get = [this] { return choice; },
             .set = [this](double v) { choice = v; }},
            {.group = "",
             .name = "Note",
             .label = "note",
             .kind = Kind::Text,
             .text = [] { return "read only"; }},
            {.group = "A",
             .name = "Rate",
             .label = "rate",
             .kind = Kind::Number,
             .decimal = true,
             .get = [] { return 0.25; },
             .set = [](double) {}},
        };
    }
    // The options are handed over even when enabled is false, so a refusal by a disabled console
    // cannot be put down to an option it does not know.
    DebugConsole& Init(bool enabled = true) {
        DebugConsole& console = DebugConsole::Current();
        console.Init(Options(), enabled);
        return console;
    }
};

std::vector<std::string> Names(const DebugConsole& console) {
    std::vector<std::string> names;
    for (const DebugOption& option : console.options()) names.push_back(option.name);
    return names;
}

TEST(DebugConsoleTest, GroupsKeepTheirFirstPlaceAndSortByPriorityWithin) {
    Console c;
    // Groups come in the order they first appear in Options: B, A, then the unnamed one. On and
    // Rate name no priority and so tie, and they keep their declared order.
    EXPECT_EQ(Names(c.Init()), (std::vector<std::string>{"Amount", "Pick", "Late", "On", "Rate", "Note"}))
        << "group B first (its first option is declared first), priorities 0, 1, 2 within it";
}

TEST(DebugConsoleTest, ValuesParseByKindAndABadOneChangesNothing) {
    Console c;
    DebugConsole& console = c.Init();
    // The rows run in order on one console, so accepted values build on each other and the checks
    // after the loop see the last accepted one. A switch takes "true", "0" and "on" but not "yes".
    // Amount needs a whole number with nothing after it, and 3000000000 is refused, being above
    // the 32-bit signed limit of 2147483647. A choice goes by name or index. Text, buttons and
    // unknown names take no value.
    const struct {
        const char* name;
        const char* value;
        bool ok;
    } cases[] = {
        {"On", "true", true},     {"On", "0", true},
        {"On", "on", true},       {"On", "yes", false},
        {"Amount", "-3", true},   {"Amount", "12", true},
        {"Amount", "1.5", false}, {"Amount", "", false},
        {"Amount", "7x", false},  {"Amount", "3000000000", false},
        {"Rate", "0.5", true},    {"Rate", "nan", false},
        {"Pick", "Admob", true},  {"Pick", "1", true},
        {"Pick", "Iron", false},  {"Note", "x", false},
        {"Late", "1", false},     {"Missing", "1", false},
    };
    for (const auto& test : cases) {
        // Both values are joined into one text before the call, so a refused row that touched
        // either of them would show as a difference.
        const std::string before =
            DebugConsole::ValueText(*console.Find("Amount")) + DebugConsole::ValueText(*console.Find("On"));
        const platform::SdkResult result = console.Set(test.name, test.value);
        EXPECT_EQ(result.ok(), test.ok) << test.name << "=" << test.value << ": " << result.error;
        if (!test.ok) {
            EXPECT_FALSE(result.error.empty());
            EXPECT_EQ(DebugConsole::ValueText(*console.Find("Amount")) +
                          DebugConsole::ValueText(*console.Find("On")),
                      before);
        }
    }
    EXPECT_EQ(c.amount, 12);
    // "Admob" was set first and then "1", and index 1 of None, Max, Admob is Max.
    EXPECT_EQ(DebugConsole::ValueText(*console.Find("Pick")), "Max");
    EXPECT_EQ(DebugConsole::ValueText(*console.Find("On")), "true");
    // Setting 0.5 was accepted, but this option's setter discards the value and its getter returns
    // a constant, so the text comes from the getter and not from what was typed.
    EXPECT_EQ(DebugConsole::ValueText(*console.Find("Rate")), "0.25");
    EXPECT_EQ(DebugConsole::ValueText(*console.Find("Note")), "read only");
    EXPECT_EQ(DebugConsole::ValueText(*console.Find("Late")), "");

    EXPECT_TRUE(console.Press("Late").ok());
    EXPECT_FALSE(console.Press("Amount").ok()) << "a number is not pressed";
    EXPECT_EQ(c.presses, 1);
}

TEST(DebugConsoleTest, TheKeyOpensAPageWhereControlsActAtOnce) {
    Console c;
    DebugConsole& console = c.Init();
    c.script->KeyPress(DebugConsole::kOpenKey);
    c.engine.StepFrames(2);
    ASSERT_TRUE(console.isOpen());

    // Controls are found by object name: "Btn_" or "Field_" followed by the option's name, not its
    // label.
    ASSERT_TRUE(c.script->ClickButton("Btn_On"));
    c.engine.StepFrames(3);
    EXPECT_TRUE(c.on);
    ASSERT_TRUE(c.script->ClickButton("Btn_Pick"));
    c.engine.StepFrames(3);
    // A click on a choice moves it on by one, here from index 0 to 1.
    EXPECT_EQ(c.choice, 1);
    ASSERT_TRUE(c.script->ClickButton("Btn_Late"));
    c.engine.StepFrames(3);
    EXPECT_EQ(c.presses, 1);

    // A number takes what is typed when the edit ends; a refused one is named in the status line.
    platform::SceneObject* box = console.page()->FindInDescendants("Field_Amount");
    ASSERT_NE(box, nullptr);
    auto* field = box->GetComponent<platform::InputField>();
    // The current value is shown as the field's placeholder, and the field's own text holds just
    // what is being typed. Both are checked below, since a value written into the text would be
    // mixed into the next edit.
    const auto shown = [&] { return static_cast<platform::Text*>(field->placeholder())->text(); };
    EXPECT_EQ(shown(), "3");
    // The field has to be active before the typing for the characters to land in it, and Return
    // ends the edit, which is when the value is applied. The frames let the scripted keys play
    // out.
    const auto type = [&](const std::string& text) {
        field->ActivateInputField();
        c.script->Type(text);
        c.script->KeyPress(platform::Key::Return);
        c.engine.StepFrames(3);
    };
    type("42");
    EXPECT_EQ(c.amount, 42);
    EXPECT_EQ(shown(), "42");
    EXPECT_EQ(field->text(), "") << "the next edit starts empty";
    // Amount is not marked decimal, so 4.5 is refused and the earlier 42 stays.
    type("4.5");
    EXPECT_EQ(c.amount, 42);
    EXPECT_NE(console.status().find("whole number"), std::string::npos) << console.status();
    EXPECT_EQ(shown(), "42") << "the field shows the value kept";

    c.script->KeyPress(DebugConsole::kOpenKey);
    c.engine.StepFrames(2);
    EXPECT_FALSE(console.isOpen());
}

TEST(DebugConsoleTest, ADisabledConsoleIgnoresItsKeyAndRefusesEverything) {
    Console c;
    DebugConsole& console = c.Init(false);
    c.script->KeyPress(DebugConsole::kOpenKey);
    c.engine.StepFrames(2);
    // Opening is also tried directly, so the page stays shut because the console is disabled and
    // not just because the key is ignored.
    console.Open();
    EXPECT_FALSE(console.isOpen());
    EXPECT_FALSE(console.Set("On", "true").ok());
    EXPECT_FALSE(console.Press("Late").ok());
    EXPECT_FALSE(c.on);
    EXPECT_EQ(c.presses, 0);
}

}  // namespace
