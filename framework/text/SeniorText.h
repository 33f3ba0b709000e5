#pragma once

#include <string>
#include <string_view>

#include "platform/ui/Text.h"

// A text element that lays out the Arabic texts it is given right to left, keeping the text as given.
class SeniorText : public platform::Copyable<SeniorText, platform::Text> {
  public:
    // Shows `value` laid out in the element's rectangle; nothing when it is the text last given.
    void SetText(std::string value);
    // The same, measured in lines of the given size.
    void SetText(const std::string& value, float width, float height);
    // Arabic texts are shaped and reordered, then shown without wrapping; others as they are.
    void SetArabText(std::string_view text, float width, float height);
    void SetRawText(std::string text) { platform::Text::SetText(std::move(text)); }
    const std::string& GetOrignalText() const { return m_orgText; }

  private:
    std::string m_orgText;
};
