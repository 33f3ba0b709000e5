/*
 * Defines the one event type that passes from input sources to Input. A single struct serves every
 * kind of event, and `type` tells which of the other fields carry meaning. The static makers fill
 * the fields for their kind and leave the rest at their defaults, so sources build events through
 * them.
 */
#pragma once

#include <string>

#include "platform/core/Vec.h"
#include "platform/input/Key.h"

namespace platform {

// Touches arrive as the left button.
enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

// One thing that happened at the input devices, in screen points (design pixels, y up).
struct InputEvent {
    enum class Type { PointerMove, PointerDown, PointerUp, Scroll, KeyDown, KeyUp, Text, Focus, Quit };

    Type type = Type::PointerMove;
    Vec2 position;
    // Input uses the numeric value as an index into its button arrays.
    PointerButton button = PointerButton::Left;
    Vec2 scroll;  // wheel steps, y positive away from the user
    // Also used as a table index by Input, where Unknown has slot 0.
    Key key = Key::Unknown;
    std::string text;  // typed text, UTF-8
    bool focused = true;

    // The button is a filler here, since Input ignores it for moves.
    static InputEvent Move(Vec2 at) { return Pointer(Type::PointerMove, at, PointerButton::Left); }
    static InputEvent Down(Vec2 at, PointerButton b = PointerButton::Left) {
        return Pointer(Type::PointerDown, at, b);
    }
    static InputEvent Up(Vec2 at, PointerButton b = PointerButton::Left) {
        return Pointer(Type::PointerUp, at, b);
    }
    // Input adds up the steps but does not move the pointer to `at`.
    static InputEvent Wheel(Vec2 at, Vec2 steps) {
        InputEvent e = Pointer(Type::Scroll, at, PointerButton::Left);
        e.scroll = steps;
        return e;
    }
    static InputEvent KeyPress(Key k) { return OfKey(Type::KeyDown, k); }
    static InputEvent KeyRelease(Key k) { return OfKey(Type::KeyUp, k); }
    static InputEvent Typed(std::string t) {
        InputEvent e;
        e.type = Type::Text;
        e.text = std::move(t);
        return e;
    }
    // False means the focus was lost, which Input also turns into a pause.
    static InputEvent FocusChange(bool f) {
        InputEvent e;
        e.type = Type::Focus;
        e.focused = f;
        return e;
    }
    static InputEvent QuitRequest() {
        InputEvent e;
        e.type = Type::Quit;
        return e;
    }

  private:
    static InputEvent Pointer(Type type, Vec2 at, PointerButton b) {
        InputEvent e;
        e.type = type;
        e.position = at;
        e.button = b;
        return e;
    }
    static InputEvent OfKey(Type type, Key k) {
        InputEvent e;
        e.type = type;
        e.key = k;
        return e;
    }
};

}  // namespace platform
