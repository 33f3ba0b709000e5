#pragma once

// The back key (Escape in the window): the topmost dialog handles it; with none, the exit question
// outside a level, the go-home question inside one.
class EscapeUtils {
  public:
    EscapeUtils() = delete;

    // Run once per frame by the game's main component: Escape when the back key went down this frame.
    static void ClickEscape();
    static void Escape();

    // The go-home question's text key.
    static constexpr int kGoHomeText = 1073;
};
