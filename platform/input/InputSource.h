#pragma once

#include <vector>

#include "platform/input/InputEvent.h"

namespace platform {

// Where a frame's input comes from: the window's devices, or a script in tests.
class InputSource {
  public:
    virtual ~InputSource() = default;
    // Appends what happened since the last call, in order.
    virtual void Poll(std::vector<InputEvent>& out) = 0;
    // Waits up to `seconds` for input, returning early when some arrives; false when this source
    // cannot wait for its input.
    virtual bool WaitForInput(double /*seconds*/) { return false; }
};

}  // namespace platform
