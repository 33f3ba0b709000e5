#pragma once

#include <string>
#include <string_view>

#include "platform/render/ComponentFields.h"
#include "platform/render/Drawable.h"
#include "platform/render/SortingLayers.h"
#include "platform/scene/Component.h"
#include "platform/scene/Shown.h"

namespace platform {

class RectTransform;

// The root of a UI tree, and a sorting group within one. A root canvas (no canvas above it) covers
// the screen: its rectangle is the screen's size, placed in front of the main camera (or on the
// screen's pixels without one), so UI and world share one space. Its content sorts by the canvas's
// sorting layer and order; a nested canvas with override sorting sorts its content by its own.
// A world-space root canvas keeps the rectangle and pose it was given: it stands in the world and
// scrolls under a moving camera.
class Canvas : public Copyable<Canvas>, public Drawable {
  public:
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) { AssignShown(overrideSorting_, value); }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { AssignShown(sortingOrder_, order); }
    int sortingLayerID() const { return sortingLayer_; }
    void SetSortingLayerID(int id) { AssignShown(sortingLayer_, id); }
    const std::string& sortingLayerName() const { return SortingLayers::NameOf(sortingLayer_); }
    void SetSortingLayerName(const std::string& name) {
        AssignShown(sortingLayer_, SortingLayers::IdOf(name));
    }

    bool worldSpace() const { return worldSpace_; }
    void SetWorldSpace(bool value) { AssignShown(worldSpace_, value); }

    bool isRootCanvas() const;
    Canvas* rootCanvas();

    // Brings every canvas of the current scene up to date now (root canvases fit the screen, layout
    // groups place their children); otherwise that happens before each frame is drawn or hit-tested.
    static void ForceUpdateCanvases();

    template <class Self, class Visitor>
    static void VisitJsonFields(Self& self, Visitor&& visit) {
        VisitSetter<&Canvas::SetOverrideSorting>("overrideSorting", self, visit);
        VisitSetter<&Canvas::SetSortingOrder>("sortingOrder", self, visit);
        VisitSetter<&Canvas::SetSortingLayerName>("sortingLayerName", self, visit);
        VisitSetter<&Canvas::SetWorldSpace>("worldSpace", self, visit);
    }

  protected:
    void Awake() override;
    void Prepare() override;
    void EnterScope(DrawContext& context) override;
    void ExitScope(DrawContext& context) override;

  private:
    void FitToScreen();

    bool overrideSorting_ = false;
    bool worldSpace_ = false;
    int sortingOrder_ = 0;
    int sortingLayer_ = SortingLayers::kDefault;
};

}  // namespace platform
