#pragma once

#include <cstddef>

#include "platform/scene/Ref.h"

class BubbleBoard;
class IBubbleBoard;

// The level's board as a liveness handle. Everyone sees the board contract; the grid operations
// beyond it are reached through Grid(), typed when the board is handed over rather than cast at
// each use. A board handed over only as the contract has no grid.
class BoardRef {
  public:
    BoardRef() = default;
    BoardRef(std::nullptr_t) {}     // NOLINT: a null handle
    BoardRef(BubbleBoard* grid);    // NOLINT: implicit, as for Ref
    BoardRef(IBubbleBoard* board);  // NOLINT: implicit, as for Ref

    IBubbleBoard* Get() const { return board_.Get(); }
    IBubbleBoard* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    BubbleBoard* Grid() const { return grid_.Get(); }
    operator platform::Ref<IBubbleBoard>() const { return board_; }  // NOLINT: a plain handle of it

  private:
    platform::Ref<IBubbleBoard> board_;
    platform::Ref<BubbleBoard> grid_;
};
