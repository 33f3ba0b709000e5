#pragma once

namespace platform {

class RectTransform;

// Layout groups normally lay out before each frame is drawn; code that reads positions right after
// changing children asks for it at once.
class LayoutRebuilder {
  public:
    // Lays out every layout group on `root` and below it now, outer groups first.
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    // Makes the groups on `root` and below lay out again before the next frame.
    static void MarkLayoutForRebuild(RectTransform& root);
};

}  // namespace platform
