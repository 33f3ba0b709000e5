/*
 * Turns the options handed over by the game into values that can be set, pressed and read by name,
 * and into a scrolling page that does the same by hand. Init sorts and stores them; Set and Press
 * check a request and call the option's own callback. The page's controls go through the same two
 * methods, so both ways share one set of checks. Changed then puts the result in the status line
 * and has Refresh read the values back. Rows and listeners point into the stored list, so Init
 * closes the page before replacing it.
 */
#include "platform/sdk/DebugConsole.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/loop/EngineService.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"

namespace platform {
namespace {

// Above the ad pages and the toast: the console covers everything while it is open.
constexpr int kPageOrder = 1000;
// The status line is the lowest part of the header: centred 110 below the top and 40 high, it ends
// at 130, inside these 150.
constexpr float kHeaderHeight = 150;
constexpr float kGroupHeight = 56;
constexpr float kRowHeight = 84;
constexpr float kMargin = 24;
constexpr Vec2 kControlSize{190, 62};

constexpr Color kPageColor{0.06f, 0.06f, 0.08f, 0.94f};
constexpr Color kGroupColor{0.16f, 0.18f, 0.24f, 1};
constexpr Color kControlColor{0.26f, 0.28f, 0.34f, 1};
constexpr Color kOnColor{0.18f, 0.5f, 0.3f, 1};
constexpr Color kInk{0.95f, 0.95f, 0.95f, 1};
constexpr Color kFaint{0.62f, 0.64f, 0.7f, 1};

Text* AddText(SceneObject& parent, std::string name, std::string text, int size, Color color,
              TextAnchor anchor, Vec2 anchorMin, Vec2 anchorMax, Vec2 sizeDelta, Vec2 position) {
    SceneObject* object =
        UiBuild::CreateRect(std::move(name), parent, anchorMin, anchorMax, sizeDelta, position);
    auto* label = object->AddComponent<Text>();
    label->SetText(std::move(text));
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(anchor);
    // A text that took raycasts would be hit by the pointer in place of the control or list under
    // it.
    label->SetRaycastTarget(false);
    return label;
}

// A control box at the right end of a row.
SceneObject* ControlBox(SceneObject& row, std::string name, Color fill) {
    // Anchored to the middle of the row's right edge. The centre sits 24 + 190 / 2 = 119 to the
    // left of it, which leaves a margin of 24 beside the box.
    SceneObject* box = UiBuild::CreateRect(std::move(name), row, {1, 0.5f}, {1, 0.5f}, kControlSize,
                                           {-kMargin - kControlSize.x / 2, 0});
    box->AddComponent<Image>()->SetColor(fill);
    return box;
}

// An infinity counts as whole and a NaN does not, so callers check the range or finiteness
// themselves before they convert to an integer type.
bool IsWhole(double value) {
    return std::floor(value) == value;
}

}  // namespace

DebugConsole& DebugConsole::Current() {
    return ServiceOf<DebugConsole>(Engine::Current());
}

void DebugConsole::RunStage() {
    // An engine may run without input; the first test keeps Current from being asked for then.
    if (!Input::HasCurrent() || !Input::Current().GetKeyDown(kOpenKey)) return;
    if (isOpen()) {
        Close();
    } else {
        Open();
    }
}

void DebugConsole::Init(std::vector<DebugOption> options, bool enabled) {
    // The page's rows and listeners hold pointers into options_, so they have to go before the
    // list is replaced below.
    Close();
    // Groups keep the place of their first option; a stable sort keeps declaration order among equals.
    std::vector<std::string> groups;
    for (const DebugOption& option : options) {
        if (std::find(groups.begin(), groups.end(), option.group) == groups.end())
            groups.push_back(option.group);
    }
    // Sorts by the group's place first and the priority second. With groups A then B, a B option
    // of priority -5 still comes after every A option. Build relies on each group being one
    // unbroken run.
    const auto rank = [&groups](const DebugOption& option) {
        return std::pair(std::find(groups.begin(), groups.end(), option.group) - groups.begin(),
                         option.sortPriority);
    };
    std::stable_sort(options.begin(), options.end(),
                     [&rank](const DebugOption& a, const DebugOption& b) { return rank(a) < rank(b); });
    options_ = std::move(options);
    enabled_ = enabled;
}

// Names are not checked for duplicates: the first match in display order wins, and the others
// cannot be reached by name.
const DebugOption* DebugConsole::Find(std::string_view name) const {
    for (const DebugOption& option : options_) {
        if (option.name == name) return &option;
    }
    return nullptr;
}

// The checks that Set and Press share; an empty result means go on. A console that is off says so
// even for an unknown name, and gives nothing away about which options exist.
SdkResult DebugConsole::Refused(std::string_view name) const {
    if (!enabled_) return {"the debug console is off in a release build"};
    if (!Find(name)) return {"no debug option is named " + std::string(name)};
    return {};
}

SdkResult DebugConsole::Set(std::string_view name, std::string_view value) {
    if (SdkResult refused = Refused(name); !refused.ok()) return refused;
    // Refused has already found this name, so Find cannot return null here.
    const DebugOption& option = *Find(name);
    double parsed = 0;
    // The value is parsed in full before the callback runs, so a refused text never reaches the
    // game.
    if (SdkResult bad = Parse(option, value, parsed); !bad.ok()) return bad;
    option.set(parsed);
    return {};
}

SdkResult DebugConsole::Press(std::string_view name) {
    if (SdkResult refused = Refused(name); !refused.ok()) return refused;
    const DebugOption& option = *Find(name);
    if (option.kind != DebugOption::Kind::Button || !option.press)
        return {std::string(name) + " is a " + std::string(KindName(option.kind)) +
                ", not a button: give it a value"};
    option.press();
    return {};
}

SdkResult DebugConsole::Parse(const DebugOption& option, std::string_view value, double& out) {
    const std::string name = option.name;
    // Tested before the kind, so a text or button without a setter gets this answer and not the
    // one at the end of the switch.
    if (!option.set) return {name + " cannot be set"};
    switch (option.kind) {
        case DebugOption::Kind::Switch:
            if (value == "true" || value == "1" || value == "on") {
                out = 1;
                return {};
            }
            if (value == "false" || value == "0" || value == "off") {
                out = 0;
                return {};
            }
            return {name + " takes true or false, not \"" + std::string(value) + "\""};
        case DebugOption::Kind::Number: {
            double number = 0;
            const char* end = value.data() + value.size();
            // from_chars ignores the locale and skips no leading spaces. Stopping short of the end
            // refuses "12x", and the finite test refuses "inf" and "nan", which from_chars itself
            // accepts.
            const auto [at, error] = std::from_chars(value.data(), end, number);
            if (value.empty() || error != std::errc{} || at != end || !std::isfinite(number))
                return {name + " takes a number, not \"" + std::string(value) + "\""};
            // Works on the parsed value, not its spelling: "1e3" passes as 1000 and "3.0" as 3,
            // while "2.5" and "2147483648" are refused.
            if (!option.decimal && (!IsWhole(number) || number < INT_MIN || number > INT_MAX))
                return {name + " takes a whole number from " + std::to_string(INT_MIN) + " to " +
                        std::to_string(INT_MAX) + ", not \"" + std::string(value) + "\""};
            out = number;
            return {};
        }
        case DebugOption::Kind::Choice: {
            for (size_t i = 0; i < option.choices.size(); ++i) {
                // Takes the choice's exact text or its index in plain decimal: with the choices
                // Low and High, both "High" and "1" give 1. The entries are tried in order and the
                // first match wins.
                if (option.choices[i] == value || std::to_string(i) == value) {
                    out = static_cast<double>(i);
                    return {};
                }
            }
            std::string known;
            for (const std::string& choice : option.choices) known += (known.empty() ? "" : ", ") + choice;
            return {name + " takes one of " + known + ", not \"" + std::string(value) + "\""};
        }
        case DebugOption::Kind::Text:
        case DebugOption::Kind::Button:
            return {name + " is a " + std::string(KindName(option.kind)) + " and takes no value"};
    }
    return {name + " cannot be set"};
}

// Reads the value through the option's callback on each call and caches nothing. A missing
// callback counts as 0 or as an empty text.
std::string DebugConsole::ValueText(const DebugOption& option) {
    switch (option.kind) {
        case DebugOption::Kind::Switch:
            // Any value other than 0 is on. Refresh compares with this exact "true" to colour the
            // switch.
            return option.get && option.get() != 0 ? "true" : "false";
        case DebugOption::Kind::Number: {
            const double value = option.get ? option.get() : 0;
            // Whole values drop their fraction part, so 3.0 reads "3". The 1e15 limit keeps the
            // cast of a decimal option well inside long long; larger values and fractions take the
            // branch below. A number not marked decimal is cut off: 2.7 reads "2".
            if (!option.decimal || (IsWhole(value) && std::fabs(value) < 1e15))
                return std::to_string(static_cast<long long>(value));
            // to_chars writes the shortest text that reads back as the same double, which fits in
            // 32 characters. It adds no terminating zero, hence the string built from both ends.
            char buffer[32];
            const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
            return error == std::errc{} ? std::string(buffer, end) : std::string();
        }
        case DebugOption::Kind::Choice: {
            const double index = option.get ? option.get() : 0;
            // An index outside the list is shown as a bare number, such as "7" with three choices,
            // so a value the list does not know stays visible and is not read out of bounds.
            if (index >= 0 && index < static_cast<double>(option.choices.size()))
                return option.choices[static_cast<size_t>(index)];
            return std::to_string(static_cast<long long>(index));
        }
        case DebugOption::Kind::Text:
            return option.text ? option.text() : std::string();
        case DebugOption::Kind::Button:
            return "";
    }
    return "";
}

// These words also end up in the refusals of Parse and Press. A value outside the enum gives an
// empty name.
std::string_view DebugConsole::KindName(DebugOption::Kind kind) {
    switch (kind) {
        case DebugOption::Kind::Switch:
            return "switch";
        case DebugOption::Kind::Number:
            return "number";
        case DebugOption::Kind::Choice:
            return "choice";
        case DebugOption::Kind::Text:
            return "text";
        case DebugOption::Kind::Button:
            return "button";
    }
    return "";
}

void DebugConsole::Open() {
    // The second test keeps a repeated call from building a page on top of the one already open.
    if (!enabled_ || isOpen()) return;
    // Set before Build, which copies status_ into the label it creates.
    status_ = "Press " + std::string(kOpenKeyName) + " to close";
    Build();
    // Build leaves the value labels empty; this fills them and colours the switches.
    Refresh();
}

void DebugConsole::Close() {
    if (!page_) return;
    Destroy(page_.Get());
    page_.Reset();
    // The rows point at options and at parts of the page just destroyed, so they go with it.
    rows_.clear();
}

// Creates the page from nothing: background, header, then a masked viewport whose content holds a
// header for each group and a row for each option. The position of each is worked out here by
// hand; no layout component does it.
void DebugConsole::Build() {
    SceneObject* root = UiBuild::CreateOverlayCanvas("DebugConsole", kPageOrder, true);
    page_ = root;
    UiBuild::CreateRect("Bg", *root, {0, 0}, {1, 1})->AddComponent<Image>()->SetColor(kPageColor);
    AddText(*root, "Title", "Debug console", 40, kInk, TextAnchor::MiddleLeft, {0, 1}, {1, 1},
            {-2 * kMargin, 60}, {0, -50});
    statusText_ = AddText(*root, "Status", status_, 24, kFaint, TextAnchor::MiddleLeft, {0, 1}, {1, 1},
                          {-2 * kMargin, 40}, {0, -110});
    SceneObject* close =
        UiBuild::CreateRect("Btn_Close", *root, {1, 1}, {1, 1}, {150, 70}, {-kMargin - 75, -50});
    close->AddComponent<Image>()->SetColor(kControlColor);
    close->AddComponent<Button>()->onClick.AddListener(*root, [this] { Close(); });
    UiBuild::AddLabel(*close, "Close", 28, kInk);

    // The height is the screen's less 150 + 24 = 174, and the centre is moved down by (150 - 24) /
    // 2 = 63. With a centred pivot this leaves the header's 150 free at the top and a margin of 24
    // at the bottom.
    SceneObject* viewport =
        UiBuild::CreateRect("Viewport", *root, {0, 0}, {1, 1}, {0, -kHeaderHeight - kMargin},
                            {0, -(kHeaderHeight - kMargin) / 2});
    viewport->AddComponent<Image>()->SetColor({0, 0, 0, 0.01f});  // catches the drags between the rows
    viewport->AddComponent<RectMask2D>();
    SceneObject* content = UiBuild::CreateRect("Content", *viewport, {0, 1}, {1, 1});
    auto* contentRect = content->GetComponent<RectTransform>();
    // With the pivot on the top edge, the height set after the loop extends the content downwards
    // and leaves the first row at the top.
    contentRect->SetPivot({0.5f, 1});

    // The distance from the content's top to the next free place. The first group header takes 0
    // to 56, its first row 56 to 140, the next row 140 to 224.
    float y = 0;
    const std::string* group = nullptr;
    for (const DebugOption& option : options_) {
        // A header is added wherever the group differs from that of the option before. The null
        // start gives the first option a header even when its group is empty.
        if (!group || *group != option.group) {
            group = &option.group;
            SceneObject* header = UiBuild::CreateRect("Group", *content, {0, 1}, {1, 1}, {0, kGroupHeight},
                                                      {0, -y - kGroupHeight / 2});
            header->AddComponent<Image>()->SetColor(kGroupColor);
            AddText(*header, "Label", option.group.empty() ? "-" : option.group, 26, kInk,
                    TextAnchor::MiddleLeft, {0, 0}, {1, 1}, {-2 * kMargin, 0}, {});
            y += kGroupHeight;
        }
        AddRow(*content, option, y);
        y += kRowHeight;
    }
    // y is now the full height, such as 56 + 3 * 84 = 308 for one group of three options, and this
    // is the length the scroll view works with.
    contentRect->SetSizeDelta({0, y});
    auto* scroll = viewport->AddComponent<ScrollRect>();
    scroll->SetContent(contentRect);
    scroll->SetHorizontal(false);
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    scroll->SetScrollSensitivity(kRowHeight);
}

// Adds one row whose top edge is y below the content's top. The row entry and the listener of a
// switch or choice keep the address of `option`, so it must be the element in options_ and not a
// copy.
void DebugConsole::AddRow(SceneObject& content, const DebugOption& option, float y) {
    SceneObject* row =
        UiBuild::CreateRect(option.name, content, {0, 1}, {1, 1}, {0, kRowHeight}, {0, -y - kRowHeight / 2});
    // Keeps the two texts clear of the control: the width is the row's less 3 * 24 + 190 = 262,
    // and the shift is -(95 + 12) = -107. That gives 24 free at the left edge and 24 between text
    // and control.
    const float textWidth = -3 * kMargin - kControlSize.x;
    const Vec2 textShift{-kControlSize.x / 2 - kMargin / 2, 0};
    AddText(*row, "Label", option.label, 26, kInk, TextAnchor::MiddleLeft, {0, 0.5f}, {1, 1}, {textWidth, 0},
            textShift);
    AddText(*row, "Name", option.name, 18, kFaint, TextAnchor::MiddleLeft, {0, 0}, {1, 0.5f}, {textWidth, 0},
            textShift);

    Row entry{&option, {}, {}};
    const std::string name = option.name;
    using Kind = DebugOption::Kind;
    switch (option.kind) {
        case Kind::Switch:
        case Kind::Choice: {
            SceneObject* box = ControlBox(*row, "Btn_" + name, kControlColor);
            entry.value = UiBuild::AddLabel(*box, "", 26, kInk);
            // Left empty for a choice, so that one whose text happens to be "true" is not coloured
            // as a switch that is on.
            if (option.kind == Kind::Switch) entry.box = box->GetComponent<Image>();
            box->AddComponent<Button>()->onClick.AddListener(*box, [this, &option, name] {
                const bool isSwitch = option.kind == Kind::Switch;
                // Read at the click and not when the row was built, since the game or another
                // option may have changed the value in between.
                const double now = option.get ? option.get() : 0;
                // At least 1, so the remainder below never divides by zero. With three choices,
                // index 2 goes to (2 + 1) % 3 = 0 and the list starts over.
                const size_t count = option.choices.empty() ? 1 : option.choices.size();
                const std::string next = isSwitch ? (now != 0 ? "false" : "true")
                                                  : std::to_string((static_cast<size_t>(now) + 1) % count);
                Changed(Set(name, next), name);
            });
            break;
        }
        case Kind::Number: {
            // The value shows as the placeholder, so what the tester types starts empty.
            SceneObject* box = ControlBox(*row, "Field_" + name, kControlColor);
            auto* field = box->AddComponent<InputField>();
            field->SetTextComponent(UiBuild::AddLabel(*box, "", 26, kInk));
            entry.value = UiBuild::AddLabel(*box, "", 26, kInk);
            field->SetPlaceholder(entry.value.Get());
            field->SetCharacterLimit(24);
            field->onEndEdit.AddListener(
                *box, [this, name, typed = Ref<InputField>(field)](const std::string& text) {
                    // Leaving the field without typing also ends the edit; it must not be reported
                    // as a bad number.
                    if (text.empty()) return;
                    Changed(Set(name, text), name);
                    // Emptied after a refusal too, so the placeholder with the current value shows
                    // again. The field is reached through a Ref because the option's callback may
                    // have destroyed the page.
                    if (InputField* input = typed.Get()) input->SetText("");
                });
            break;
        }
        case Kind::Text: {
            SceneObject* box = UiBuild::CreateRect("Text_" + name, *row, {1, 0.5f}, {1, 0.5f}, kControlSize,
                                                   {-kMargin - kControlSize.x / 2, 0});
            entry.value = UiBuild::AddLabel(*box, "", 22, kFaint);
            break;
        }
        case Kind::Button: {
            SceneObject* box = ControlBox(*row, "Btn_" + name, kOnColor);
            // The label is fixed and entry.value stays empty, so Refresh passes over this row.
            UiBuild::AddLabel(*box, "Run", 26, kInk);
            box->AddComponent<Button>()->onClick.AddListener(*box,
                                                             [this, name] { Changed(Press(name), name); });
            break;
        }
    }
    rows_.push_back(entry);
}

// The last step of each control's listener. `result` comes from Set or Press, whose callback has
// already run by now.
void DebugConsole::Changed(const SdkResult& result, const std::string& name) {
    if (result.ok()) {
        // Looked up again by name, since the callback may have replaced the options. The value
        // shown is read back from the game, so it tells what the option holds now and not what was
        // typed.
        const DebugOption* option = Find(name);
        status_ = option && option->kind != DebugOption::Kind::Button ? name + " = " + ValueText(*option)
                                                                      : name + " done";
    } else {
        status_ = result.error;
        Log::Warning("debug console: " + result.error);
    }
    // The option may have closed the console (a new panel does not, but a wipe of the scene would).
    if (!isOpen()) return;
    if (statusText_) statusText_->SetText(status_);
    Refresh();
}

// Goes over all rows, not just the one that was used, and so calls the read callback of each
// option on the page. Those callbacks should stay cheap and free of side effects.
void DebugConsole::Refresh() {
    for (Row& row : rows_) {
        const std::string value = ValueText(*row.option);
        if (Text* text = row.value.Get()) text->SetText(value);
        // Only a switch has a box here; the other kinds keep the colour they were built with.
        if (Image* box = row.box.Get()) box->SetColor(value == "true" ? kOnColor : kControlColor);
    }
}

}  // namespace platform
