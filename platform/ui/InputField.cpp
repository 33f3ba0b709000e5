/*
 * Appends the characters typed in a frame while focused and passes the result to SetText, which
 * cuts it to the limit and raises onValueChanged only for a real change. Return, losing the
 * selection and being disabled all end the edit through DeactivateInputField, so onEndEdit is
 * raised once per edit. Prepare then copies the state to the text component and the placeholder.
 */
#include "platform/ui/InputField.h"

#include "platform/input/Input.h"
#include "platform/render/Utf.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerEventData.h"

namespace platform {

std::string InputField::Limited(std::string text) const {
    if (characterLimit_ <= 0) return text;
    Utf8Reader reader(text);
    Utf8Char c;
    int count = 0;
    while (reader.Next(c)) {
        // The first character over the limit marks the cut, so no multi-byte character is split:
        // with limit 2, "aéb" keeps its first three bytes.
        if (++count > characterLimit_) return text.substr(0, c.byteOffset);
    }
    return text;
}

void InputField::SetText(std::string text) {
    text = Limited(std::move(text));
    // Compared after the cut, so typing into a full field raises nothing.
    if (text == text_) return;
    AssignShown(text_, std::move(text));
    onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    if (EventSystem* events = EventSystem::Current()) events->SetSelectedGameObject(&gameObject());
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the handlers run, so a handler that ends the edit again returns at once.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& data) {
    if (data.button == PointerButton::Left) ActivateInputField();
}

void InputField::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    textComponent_ = map.Map(textComponent_.Get());
    placeholder_ = map.Map(placeholder_.Get());
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::Update() {
    if (!focused_ || !Input::HasCurrent()) return;
    const Input& input = Input::Current();
    std::string next = text_ + input.inputString();
    if (input.GetKeyDown(Key::Backspace)) PopBackUtf8(next);
    SetText(std::move(next));
    if (input.GetKeyDown(Key::Return)) DeactivateInputField();
}

void InputField::Prepare() {
    Selectable::Prepare();
    if (Text* shown = textComponent_.Get()) shown->SetText(focused_ ? text_ + "|" : text_);
    if (Graphic* hint = placeholder_.Get()) hint->SetEnabled(text_.empty() && !focused_);
}

}  // namespace platform
