#pragma once

namespace platform {

// The keys the game and its controls read; Escape is the back key, F12 opens the debug console. End
// stays last: it sizes the key tables.
enum class Key {
    Unknown,
    Escape,
    Return,
    Backspace,
    Delete,
    Tab,
    Space,
    Left,
    Right,
    Up,
    Down,
    F12,
    Home,
    End
};

}  // namespace platform
