#pragma once

#include "platform/scene/Component.h"

namespace platform {
class Random;
}

// A falling star of a decorative view: it starts again near the top, with a random size, weight and
// sideways push, when it starts and whenever it has fallen below the view's bottom. Needs a
// rectangle and a 2D body on its object.
class StarParticle : public platform::Copyable<StarParticle> {
  public:
    static constexpr float kBottom = -800;  // anchored y below which it starts again
    static constexpr float kMaxSize = 50;

    // New size, mass, place and push drawn from `random`.
    void ResetStar(platform::Random& random);

  protected:
    void Start() override;
    void Update() override;
};
