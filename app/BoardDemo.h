#pragma once

#include <memory>

#include "board/GridCell.h"
#include "platform/core/Vec.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class BubbleBoard;
class Bubble;
class IGamePlayCtr;

// The board view of level 1, shown over the demo until level play is wired in: the Home key builds
// the level's board from its file and hides the interface; moving the mouse aims, drawing the aim
// dots with their bounces and the ghost bubble in its landing cell; a click fires the loaded colour
// along the aim line. Until the board resolves shots itself, the demo does: a shot meeting two or
// more bubbles of its colour pops them with it and drops what no longer hangs from the top row;
// any other shot takes its landing cell.
class BoardDemo : public platform::Component {
  public:
    BoardDemo();
    ~BoardDemo() override;

    // Adds the key watcher to the scene.
    static BoardDemo* Open();

    // Builds the board of level 1 at its resting place and the aim line under it.
    void ShowBoard();
    // Fires the loaded colour toward the ghost's cell; nothing while a shot flies.
    void Fire();
    Bubble* flying() const { return shot_.Get(); }
    BubbleBoard* board() const { return board_.Get(); }

  protected:
    void Update() override;

  private:
    void Aim(platform::Vec2 screen);
    void Land(Bubble& shot);

    platform::Ref<BubbleBoard> board_;
    platform::Ref<Bubble> ghost_;
    platform::Ref<Bubble> shot_;
    GridCell landing_{};
    int loaded_;
    std::unique_ptr<IGamePlayCtr> play_;  // what the bubbles ask of the level play
    platform::Vec2 lastMouse_{-1, -1};
};
