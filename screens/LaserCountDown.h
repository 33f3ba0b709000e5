#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class SceneObject;
}

// The daily challenge's warning line, with the gears and the laser of its template. The live game only
// shows the line, once the board has moved in.
class LaserCountDown : public platform::Copyable<LaserCountDown> {
  public:
    void ShowCordon();

    platform::Ref<platform::SceneObject> objLeftGrear, objRightGrear, objCordon, laser;

  protected:
    // Gears, line and laser start hidden.
    void Awake() override;

  private:
    // By name under its own object; a copy finds its own.
    void Bind();
    bool bound_ = false;
};
