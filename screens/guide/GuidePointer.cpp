/*
 * Lays the hand, its button and the mask over a target for the dialogs built on it. TargetOf turns
 * an opener's argument into an object, and PlaceOver arranges whichever parts the layout has.
 */
#include "screens/guide/GuidePointer.h"

#include "framework/text/LocalizationText.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "screens/guide/GuideMask.h"

GuidePointerDialog::GuidePointerDialog() {
    dynamicLoad.Field(trs_Hand, "trs_Hand");
    dynamicLoad.Field(Btn_Hand, "Btn_Hand");
    dynamicLoad.Field(Guide_Mask, "Guide_Mask");
    dynamicLoad.Field(Text_Des, "Text_Des");
    dynamicLoad.Field(Btn_Guide, "Btn_Guide");
    dynamicLoad.Field(Btn_Close, "Btn_Close");
}

platform::SceneObject* GuidePointerDialog::TargetOf(const std::any& value) {
    // The pointer form of any_cast gives null on a different type instead of throwing, so the
    // types are tried in turn and an empty value falls through to null.
    if (const auto* ref = std::any_cast<platform::Ref<platform::SceneObject>>(&value)) return ref->Get();
    if (const auto* object = std::any_cast<platform::SceneObject*>(&value)) return *object;
    if (const auto* transform = std::any_cast<platform::Transform*>(&value))
        return *transform ? &(*transform)->gameObject() : nullptr;
    return nullptr;
}

void GuidePointerDialog::PlaceOver(const platform::SceneObject& target) {
    const auto* targetRect = target.GetComponent<platform::RectTransform>();
    if (platform::SceneObject* hand = trs_Hand.Get()) {
        hand->transform().SetPosition(target.transform().position());
        auto* handRect = hand->GetComponent<platform::RectTransform>();
        if (handRect && targetRect) handRect->SetPivot(targetRect->pivot());
        hand->SetActive(true);
    }
    if (Btn_Hand && targetRect) {
        if (auto* rect = Btn_Hand->gameObject().GetComponent<platform::RectTransform>())
            rect->SetSizeDelta(targetRect->size());
    }
    if (GuideMask* mask = Guide_Mask.Get()) {
        // Has to be set before StartGuide, which picks the shader by it. The hole goes over the
        // mask's own target field, which is not set here.
        mask->_IsCircleMask = false;
        mask->gameObject().SetActive(true);
        mask->StartGuide();
    }
}
