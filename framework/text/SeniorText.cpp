#include "framework/text/SeniorText.h"

#include "framework/text/ArabicTextTool.h"
#include "framework/text/LocalizationText.h"
#include "platform/render/Utf.h"

void SeniorText::SetText(std::string value) {
    SetText(value, 0, 0);
}

// The text by reference: handing the moved value on made GCC 12 report a false maybe-uninitialized
// read in the comparison.
void SeniorText::SetText(const std::string& value, float width, float height) {
    if (value == m_orgText) return;
    m_orgText = value;
    SetArabText(m_orgText, width, height);
}

void SeniorText::SetArabText(std::string_view text, float width, float height) {
    if (!ArabicTextTool::HasArabicChar(platform::Utf8ToUtf16(text))) {
        SetRawText(std::string(text));
        return;
    }
    const platform::VerticalWrapMode vertical = verticalOverflow();
    std::string laidOut = LocalizationText::ArabicLayout(*this, text, width, height);
    SetHorizontalOverflow(platform::HorizontalWrapMode::Overflow);
    SetVerticalOverflow(vertical);
    SetRawText(std::move(laidOut));
}
