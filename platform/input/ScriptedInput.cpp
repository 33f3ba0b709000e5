/*
 * Plays back a queue of frames, each a list of events, as if a user had made them. The action
 * methods append frames and return at once; nothing happens until Input polls, and each Poll hands
 * over one frame. Larger gestures are built from Press, MoveTo and Release, which share last_ as
 * the pointer position at the end of the queue. World and button positions are converted to screen
 * points when the call is made, not when the frame is played.
 */
#include "platform/input/ScriptedInput.h"

#include "platform/core/Log.h"
#include "platform/loop/Engine.h"
#include "platform/render/ScreenView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

Vec2 ToScreen(Vec3 world) {
    return ScreenView::Main().WorldToScreen(world).xy();
}

}  // namespace

void ScriptedInput::Poll(std::vector<InputEvent>& out) {
    // With the script used up, the frame simply has no input.
    if (frames_.empty()) return;
    // An empty frame adds nothing here but is still popped, which is how Wait lets time pass.
    for (InputEvent& event : frames_.front()) out.push_back(std::move(event));
    frames_.pop_front();
}

void ScriptedInput::Tap(Vec2 screen, PointerButton button) {
    Press(screen, button);
    Release(button);
}

void ScriptedInput::QuickTap(Vec2 screen, PointerButton button) {
    last_ = screen;
    // Input applies these in order, so the button is no longer held afterwards but its down and up
    // flags are both set.
    Frame({InputEvent::Move(screen), InputEvent::Down(screen, button), InputEvent::Up(screen, button)});
}

void ScriptedInput::Press(Vec2 screen, PointerButton button) {
    last_ = screen;
    Frame({InputEvent::Move(screen), InputEvent::Down(screen, button)});
}

void ScriptedInput::MoveTo(Vec2 screen) {
    last_ = screen;
    Frame({InputEvent::Move(screen)});
}

void ScriptedInput::Release(PointerButton button) {
    Frame({InputEvent::Up(last_, button)});
}

void ScriptedInput::Drag(Vec2 from, Vec2 to, int steps) {
    Press(from);
    // Guards the division below; a drag makes at least one move.
    if (steps < 1) steps = 1;
    // Starts at 1 because Press already covers `from`. With 4 steps from x 0 to 100 the moves go
    // to 25, 50, 75 and 100, and the whole drag takes 6 frames.
    for (int i = 1; i <= steps; ++i)
        MoveTo(Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    Release();
}

void ScriptedInput::Scroll(Vec2 screen, Vec2 steps) {
    last_ = screen;
    Frame({InputEvent::Move(screen), InputEvent::Wheel(screen, steps)});
}

void ScriptedInput::TapWorld(Vec3 world) {
    Tap(ToScreen(world));
}

void ScriptedInput::PressWorld(Vec3 world) {
    Press(ToScreen(world));
}

void ScriptedInput::MoveToWorld(Vec3 world) {
    MoveTo(ToScreen(world));
}

void ScriptedInput::DragWorld(Vec3 from, Vec3 to, int steps) {
    Drag(ToScreen(from), ToScreen(to), steps);
}

void ScriptedInput::KeyPress(Key key) {
    Frame({InputEvent::KeyPress(key)});
    Frame({InputEvent::KeyRelease(key)});
}

void ScriptedInput::Type(std::string text) {
    Frame({InputEvent::Typed(std::move(text))});
}

void ScriptedInput::SetFocus(bool focused) {
    Frame({InputEvent::FocusChange(focused)});
}

void ScriptedInput::Quit() {
    Frame({InputEvent::QuitRequest()});
}

void ScriptedInput::Wait(int frames) {
    for (int i = 0; i < frames; ++i) Frame({});
}

bool ScriptedInput::ClickButton(std::string_view name, bool quick) {
    if (Engine::HasCurrent()) {
        // Brings the layout up to date first, so the corners read below match the current
        // placement.
        Canvas::ForceUpdateCanvases();
        for (SceneObject* root : Engine::Current().scene().roots()) {
            for (Button* button : root->GetComponentsInChildren<Button>(false)) {
                const auto* rect = button->GetComponent<RectTransform>();
                // With several matches the first one found is clicked.
                if (button->gameObject().name() != name || !rect || !button->IsInteractable()) continue;
                const auto corners = rect->GetWorldCorners();
                // The midpoint of opposite corners is the centre even when the rectangle is
                // rotated.
                const Vec2 centre = ToScreen((corners[0] + corners[2]) * 0.5f);
                quick ? QuickTap(centre) : Tap(centre);
                return true;
            }
        }
    }
    Log::Error("ScriptedInput: no active, interactable button named '" + std::string(name) + "' to click");
    return false;
}

}  // namespace platform
