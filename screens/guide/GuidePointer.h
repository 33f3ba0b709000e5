#pragma once

#include <any>

#include "framework/ui/DialogBase.h"
#include "platform/scene/Ref.h"

class GuideMask;
class LocalizationText;
namespace platform {
class Image;
class SceneObject;
}  // namespace platform

// The base of the tutorial pointers that cut a rectangular hole around a target and point a hand at
// it, with a text window and a close button.
class GuidePointerDialog : public DialogBase {
  public:
    GuidePointerDialog();

    platform::Ref<platform::SceneObject> trs_Hand;
    platform::Ref<platform::Image> Btn_Hand;
    platform::Ref<GuideMask> Guide_Mask;
    platform::Ref<LocalizationText> Text_Des;
    platform::Ref<platform::SceneObject> Btn_Guide;
    platform::Ref<platform::SceneObject> Btn_Close;

    // The target as openers hand it: a liveness handle, a plain object or a transform; null otherwise.
    static platform::SceneObject* TargetOf(const std::any& value);

  protected:
    // The hand moves onto the target and takes its pivot, the hand's button its size, and the mask cuts
    // a rectangular hole around it.
    void PlaceOver(const platform::SceneObject& target);
};
