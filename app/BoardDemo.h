#pragma once

#include "platform/core/Vec.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class BubbleBoard;
class Bubble;

// The board view of level 1, shown over the demo until level play is wired in: the Home key builds
// the level's board from its file and hides the interface; moving the mouse aims, drawing the aim
// dots with their bounces and the ghost bubble in its landing cell.
class BoardDemo : public platform::Component {
  public:
    // Adds the key watcher to the scene.
    static void Open();

    // Builds the board of level 1 at its resting place and the aim line under it.
    void ShowBoard();

  protected:
    void Update() override;

  private:
    void Aim(platform::Vec2 screen);

    platform::Ref<BubbleBoard> board_;
    platform::Ref<Bubble> ghost_;
    platform::Vec2 lastMouse_{-1, -1};
};
