#pragma once

namespace platform {

// The keys the game and its controls read; Escape is the back key.
enum class Key { Unknown, Escape, Return, Backspace, Delete, Tab, Space, Left, Right, Up, Down, Home, End };

}  // namespace platform
