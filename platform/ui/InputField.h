#pragma once

#include <string>

#include "platform/scene/Shown.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Signal.h"
#include "platform/ui/Text.h"

namespace platform {

// A one-line text entry: a click focuses it, typed text is appended (up to the character limit),
// Backspace removes the last character, Return or a press elsewhere ends the edit. It shows its text
// in its text component (with a caret while focused) and its placeholder while empty.
class InputField : public Copyable<InputField, Selectable>, public IPointerClickHandler {
  public:
    const std::string& text() const { return text_; }
    // Raises onValueChanged when the text changes.
    void SetText(std::string text);
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit) { AssignShown(characterLimit_, limit < 0 ? 0 : limit); }
    Text* textComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Text* text) { AssignShown(textComponent_, text); }
    Graphic* placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* graphic) { AssignShown(placeholder_, graphic); }
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    Signal<const std::string&> onValueChanged;
    Signal<const std::string&> onEndEdit;

    void OnPointerClick(PointerEventData& data) override;
    void OnDeselect() override { DeactivateInputField(); }

    template <class Self, class Visitor>
    static void VisitJsonFields(Self& self, Visitor&& visit) {
        VisitSelectableFields(self, visit);
        VisitSetter<&InputField::SetText>("text", self, visit);
        VisitSetter<&InputField::SetCharacterLimit>("characterLimit", self, visit);
        VisitSetter<&InputField::SetTextComponent>("textComponent", self, visit);
        VisitSetter<&InputField::SetPlaceholder>("placeholder", self, visit);
    }

  protected:
    void OnCloned(const CloneMap& map) override;
    void OnDisable() override;
    void Update() override;
    void Prepare() override;

  private:
    std::string Limited(std::string text) const;

    std::string text_;
    int characterLimit_ = 0;  // 0: no limit
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    bool focused_ = false;
};

}  // namespace platform
