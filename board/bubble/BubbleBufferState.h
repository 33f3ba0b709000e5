#pragma once

// A state waiting on a bubble until it pops (the lightning's electrified bubbles).
enum class BubbleBufferState { None = 0, Electric = 1 };
