#pragma once

#include "platform/core/Vec.h"

namespace platform {

// The screen the game draws to, in design pixels: portrait 720 x 1280 unless the render system
// was made with another size. Screen points have their origin at the bottom left, y up; a window
// of any size shows this screen scaled to fit.
class Screen {
  public:
    static constexpr Vec2 kDesignSize{720, 1280};

    static Vec2 size();
    static int width() { return static_cast<int>(size().x); }
    static int height() { return static_cast<int>(size().y); }
};

}  // namespace platform
