#pragma once

#include <optional>
#include <vector>

#include "board/grid/BubbleBoard.h"
#include "platform/scene/Ref.h"
#include "play/ColourCount.h"
#include "play/IStrategy.h"
#include "play/StrategyContext.h"

// What strategies A and C share: the run list that keeps one colour from coming too often in a row,
// the board taken at each level start, the windows of its lowest rows and the collider bubbles (those
// a shot can land next to). They answer at once, on the main thread.
class WindowStrategy : public IStrategy {
  public:
    // Empties the run list and takes the level controller's board (none when it has none).
    void ReSet() override;

    // The colours handed out most recently (see RunUpdate).
    std::vector<int> ContinuousBalls;

  protected:
    // The strategy's windows: the colour window of the band pick and the collider window, in rows
    // from the lowest occupied row; the collider pass looks at columns 0 to lastColumn from each side.
    struct Shape {
        int colourRows = 9;
        bool colourOrdinaryOnly = false;
        int colliderRows = 9;
        int lastColumn = 8;
    };
    WindowStrategy(const StrategyContext& context, Shape shape) : context_(context), shape_(shape) {}

    // The board taken by ReSet; null when missing or destroyed since.
    BubbleBoard* Board() const { return bb.Get(); }
    static bool HasBubbles(BubbleBoard& board);

    // The first run-list entry once the list holds ContinuousBallNum entries (at least one); else -1.
    int RunColour() const;
    // A first answer, or one equal to the run, is appended; any other empties the list (and is not
    // appended).
    void RunUpdate(int answer);

    // The colour window (the board's reused list: do not keep it); null on a board without bubbles.
    BubbleBoard::BubbleList* ColourWindow(BubbleBoard& board) const;
    ColourCount Count(const BubbleList& bubbles) const { return CountColours(bubbles, RunColour()); }
    // A colour drawn by share (the counts must not be empty).
    int BandPick(const ColourCount& count) const;
    // A bubble of the list with equal chance; null for an empty list.
    Bubble* AnyOf(const BubbleList& bubbles) const;

    // The ordinary bubbles of the collider window exposed at the lowest position of a column from
    // either side or at an end of a run of neighbours in a row, in that order, and reachable by a
    // clear shot (Bubble::IsCheckBox). None when the window holds no ordinary bubble.
    std::optional<BubbleList> Colliders(BubbleBoard& board) const;

    const StrategyContext& context_;
    platform::Ref<BubbleBoard> bb;

  private:
    Shape shape_;
};
