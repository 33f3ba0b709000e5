#include "screens/guide/GuidePointer.h"

#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "screens/guide/GuideMask.h"

platform::SceneObject* GuidePointer::TargetOf(const std::any& value) {
    if (const auto* ref = std::any_cast<platform::Ref<platform::SceneObject>>(&value)) return ref->Get();
    if (const auto* object = std::any_cast<platform::SceneObject*>(&value)) return *object;
    if (const auto* transform = std::any_cast<platform::Transform*>(&value))
        return *transform ? &(*transform)->gameObject() : nullptr;
    return nullptr;
}

void GuidePointer::PlaceOver(const platform::SceneObject& target, platform::SceneObject* hand,
                             platform::Image* handButton, GuideMask* mask) {
    const auto* targetRect = target.GetComponent<platform::RectTransform>();
    if (hand) {
        hand->transform().SetPosition(target.transform().position());
        auto* handRect = hand->GetComponent<platform::RectTransform>();
        if (handRect && targetRect) handRect->SetPivot(targetRect->pivot());
        hand->SetActive(true);
    }
    if (handButton && targetRect) {
        if (auto* rect = handButton->gameObject().GetComponent<platform::RectTransform>())
            rect->SetSizeDelta(targetRect->size());
    }
    if (mask) {
        mask->_IsCircleMask = false;
        mask->gameObject().SetActive(true);
        mask->StartGuide();
    }
}
