#pragma once

#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "framework/text/UIFont.h"
#include "platform/data/FieldCopyable.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"

class LanguageManager;

// A text element bound to a text key: it shows the key's text in the current language and font, and
// again whenever the language changes. A text holding Arabic letters is shaped and laid out right
// to left.
class LocalizationText : public platform::FieldCopyable<LocalizationText, platform::Text> {
  public:
    int Key = 0;
    platform::Ref<UIFont> CustomFont;  // applied when the element is created, before localisation
    bool IsOpenLocalize = true;        // whether the element follows the language at all
    bool IsFontOpenLocalize = true;
    std::vector<std::any> param;  // the format arguments of the text

    // A text element's fields and the key's.
    template <class Self, class Visitor>
    static void VisitJsonFields(Self& self, Visitor&& visit) {
        platform::Text::VisitJsonFields(self, visit);
        visit("Key", self.Key);
        visit("CustomFont", self.CustomFont);
        visit("IsOpenLocalize", self.IsOpenLocalize);
        visit("IsFontOpenLocalize", self.IsFontOpenLocalize);
    }

    LocalizationText() = default;
    LocalizationText(const LocalizationText& other);

    void SetText(int key, std::vector<std::any> params);
    void SetText(std::vector<std::any> params);
    // Shows `text` as it is: no localisation, no right-to-left layout.
    void SetText(std::string text) { platform::Text::SetText(std::move(text)); }
    // Renders the element in the current language.
    void OnLocalize();
    // Shapes `text` and shows it reordered for right-to-left reading, line by line as it wraps at the
    // given size (the element's rectangle when either is not above 0).
    void DoSetArabText(std::string_view text, float width, float height);

    // Shows a text already in the current language in a plain text element, laid out right to left
    // when it holds Arabic letters (a name taken from a table, say).
    static void ShowLocalized(platform::Text& element, const std::string& text);
    // What DoSetArabText shows in `element`, whose overflow modes it sets to wrapping horizontally
    // and overflowing vertically for the measure.
    static std::string ArabicLayout(platform::Text& element, std::string_view text, float width,
                                    float height);
    // A shaped text cut into lines of `lengths` code units, each reordered for right-to-left reading
    // and ended by a line feed but the last.
    static std::u16string ReverseLines(std::u16string_view shaped, const std::vector<int>& lengths);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    // The manager this element listens to, so that going away never makes a new one.
    platform::Ref<LanguageManager> manager;
    int subscription = 0;
};
