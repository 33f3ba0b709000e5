#pragma once

#include <any>
#include <vector>

#include "framework/ui/DialogBase.h"
#include "platform/core/Vec.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Sequence.h"

class GuideMask;
struct BubbleConfig;
struct GuideConfig;

// What the tutorial dialogs share: the board-touch block, the aim sweep and the delayed pointer.
// Each sweep or delay is one sequence owned by the dialog, killed when it closes or is destroyed.
class GuideDialog : public DialogBase {
  public:
    // The aim sweep's angles (degrees) and the seconds of each half.
    static constexpr float kSweepHigh = 130, kSweepLow = 50, kSweepSeconds = 1;
    static constexpr float kPointerDelay = 0.1f;
    static constexpr double kCardFinishDelay = 0.001;

    // Closable: set once the pointer is in place.
    bool IsClose = false;

  protected:
    // Board touches are ignored while the dialog is up; every way out turns them back on.
    void BlockBoardTouches();
    void UnblockBoardTouches();
    // Between 130 and 50 degrees and back, 1 s each way, endlessly; the aim line follows.
    void StartAimSweep();
    // After 0.1 s: closable, `hand` at `target` (world) and shown, `mask` shown and its hole cut.
    void StartDelayedPointer(platform::SceneObject* hand, GuideMask* mask, platform::Vec3 target);
    // The card tutorials' bubble row: the bubble table's row of the current tutorial's type. None
    // (logged) when there is no tutorial or no such row.
    static const BubbleConfig* CardBubble(const GuideConfig* guide);
    // Closes once the opening has registered the dialog (a close inside the opening finds none).
    void CloseSoon();
    // The card tutorials' close after the hide has begun: the level pauses, and a moment later the
    // finish is reported, the board given back and the level resumed, also once the dialog is gone.
    void FinishCard();
    // Kills the dialog's sequences.
    void StopMotion();
    void OnDestroy() override;

    platform::Sequence sequence_;
    float angle_ = kSweepHigh;

  private:
    bool blocking_ = false;
};
