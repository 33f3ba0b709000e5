#pragma once

#include <functional>

#include "platform/input/InputSource.h"

namespace platform {

// The window's mouse and keyboard through SDL's event queue: the mouse is the touch, Escape (or a
// device's back key) the back key; focus changes and the window's close button are passed on.
class SdlInputSource final : public InputSource {
  public:
    // Maps window coordinates of mouse events to screen points.
    using ToScreen = std::function<Vec2(int x, int y)>;

    explicit SdlInputSource(ToScreen toScreen) : toScreen_(std::move(toScreen)) {}
    void Poll(std::vector<InputEvent>& out) override;
    bool WaitForInput(double seconds) override;

  private:
    ToScreen toScreen_;
};

}  // namespace platform
