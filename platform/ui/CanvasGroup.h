#pragma once

#include "platform/render/ComponentFields.h"
#include "platform/render/Drawable.h"
#include "platform/scene/Component.h"
#include "platform/scene/Shown.h"

namespace platform {

// Fades, locks or lets hits through a whole UI subtree: its alpha multiplies the alpha of every
// graphic below, `interactable` false disables every control below, and `blocksRaycasts` false
// lets pointer hits pass through everything below.
class CanvasGroup : public Copyable<CanvasGroup>, public Drawable {
  public:
    float alpha() const { return alpha_; }
    void SetAlpha(float alpha) { AssignShown(alpha_, alpha < 0 ? 0 : alpha > 1 ? 1 : alpha); }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { AssignShown(interactable_, value); }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { AssignShown(blocksRaycasts_, value); }

    // False when an enabled group on `object` or above it is not interactable.
    static bool AllowsInteraction(const SceneObject& object);

    template <class Self, class Visitor>
    static void VisitJsonFields(Self& self, Visitor&& visit) {
        VisitSetter<&CanvasGroup::SetAlpha>("alpha", self, visit);
        VisitSetter<&CanvasGroup::SetInteractable>("interactable", self, visit);
        VisitSetter<&CanvasGroup::SetBlocksRaycasts>("blocksRaycasts", self, visit);
    }

  protected:
    void EnterScope(DrawContext& context) override;
    void ExitScope(DrawContext& context) override;

  private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace platform
