#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputSource.h"

namespace platform {

// Input for tests: each call queues what happens after everything queued before it, one step per
// frame (a tap presses in one frame and releases in the next). Screen points are design pixels from
// the bottom left; world points go through the main camera.
class ScriptedInput final : public InputSource {
  public:
    void Poll(std::vector<InputEvent>& out) override;

    void Tap(Vec2 screen, PointerButton button = PointerButton::Left);
    // A click quicker than a frame: pressed and released in the same frame.
    void QuickTap(Vec2 screen, PointerButton button = PointerButton::Left);
    void Press(Vec2 screen, PointerButton button = PointerButton::Left);
    void MoveTo(Vec2 screen);
    // Releases at the last position.
    void Release(PointerButton button = PointerButton::Left);
    // Presses at `from`, moves to `to` in `steps` frames, releases there.
    void Drag(Vec2 from, Vec2 to, int steps = 8);
    void Scroll(Vec2 screen, Vec2 steps);
    void TapWorld(Vec3 world);
    void PressWorld(Vec3 world);
    void MoveToWorld(Vec3 world);
    void DragWorld(Vec3 from, Vec3 to, int steps = 8);
    // Presses and releases a key over two frames; Back is the back key (Escape).
    void KeyPress(Key key);
    void Back() { KeyPress(Key::Escape); }
    void Type(std::string text);
    void SetFocus(bool focused);
    void Quit();
    // Frames with nothing happening.
    void Wait(int frames);

    // Taps the centre of the active, interactable button named `name` (as it is placed now). When
    // there is none, logs an error and queues nothing. `quick` taps within one frame.
    [[nodiscard]] bool ClickButton(std::string_view name, bool quick = false);

    size_t pendingFrames() const { return frames_.size(); }

  private:
    void Frame(std::vector<InputEvent> events) { frames_.push_back(std::move(events)); }

    std::deque<std::vector<InputEvent>> frames_;
    Vec2 last_;
};

}  // namespace platform
