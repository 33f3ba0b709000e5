/*
 * Animates the alpha of a canvas group through a getter and a setter. Without a group both work on
 * unfaded_, which gives the tween a number to move.
 */
#include "framework/ui/TweenAlpha.h"

platform::CanvasGroup* TweenAlpha::UGUI() {
    // While the reference is empty each call searches again, so a group added later is found.
    if (!ugui) ugui = GetComponent<platform::CanvasGroup>();
    return ugui.Get();
}

void TweenAlpha::StartValue() {
    if (UGUI()) from = Value();
}

void TweenAlpha::EndValue() {
    if (UGUI()) to = Value();
}

float TweenAlpha::Value() const {
    const platform::CanvasGroup* group = GetComponent<platform::CanvasGroup>();
    return group ? group->alpha() : unfaded_;
}

void TweenAlpha::SetValue(float value) {
    if (platform::CanvasGroup* group = UGUI()) {
        group->SetAlpha(value);
    } else {
        unfaded_ = value;
    }
}

platform::Tween TweenAlpha::TweenTo(float end) {
    return platform::Tween::To<float>(
               gameObject(), [this] { return Value(); },
               [this](float value) {
                   SetValue(value);
                   // Raised after the write, so a listener reads the new alpha.
                   RaiseUpdate();
               },
               end, duration)
        .BindTo(*this)
        .SetEase(curve());
}
