/*
 * Fills a text element from LanguageManager by key and parameters, and again whenever the language
 * changes. Text containing Arabic takes a longer path: it is shaped, laid out once to learn where
 * the element breaks it, reordered line by line, and set with those breaks written in.
 * ShowLocalized gives finished texts on other elements the same treatment. Font and overflow modes
 * must be set before the measuring layout, since the line breaks depend on them.
 */
#include "framework/text/LocalizationText.h"

#include <algorithm>

#include "framework/text/ArabicTextTool.h"
#include "framework/text/LanguageManager.h"
#include "platform/core/Log.h"
#include "platform/render/Screen.h"
#include "platform/render/Utf.h"
#include "platform/ui/RectTransform.h"

// Only the settings are copied; manager and subscription are not, so the copy registers itself in
// its own Awake.
LocalizationText::LocalizationText(const LocalizationText& other)
    : FieldCopyable(other),
      Key(other.Key),
      CustomFont(other.CustomFont),
      IsOpenLocalize(other.IsOpenLocalize),
      IsFontOpenLocalize(other.IsFontOpenLocalize),
      param(other.param) {}

void LocalizationText::Awake() {
    // Set first, so with localizing on, a language that names a font replaces this one in
    // OnLocalize.
    if (CustomFont && !CustomFont->UseFont.empty()) SetFont(CustomFont->UseFont);
    OnLocalize();
    if (!IsOpenLocalize) return;
    manager = &LanguageManager::Instance();
    subscription = manager->OnLocalize.AddListener(*this, [this] { OnLocalize(); });
}

void LocalizationText::OnDestroy() {
    // manager is null when localizing was off in Awake and nothing was registered.
    if (manager) manager->OnLocalize.RemoveListener(subscription);
}

void LocalizationText::SetText(int key, std::vector<std::any> params) {
    Key = key;
    param = std::move(params);
    OnLocalize();
}

void LocalizationText::SetText(std::vector<std::any> params) {
    param = std::move(params);
    OnLocalize();
}

void LocalizationText::OnLocalize() {
    if (!IsOpenLocalize) return;
    const std::string font = LanguageManager::Instance().CurrentFont();
    if (!font.empty()) SetFont(font);
    const std::string text = LanguageManager::GetStr(Key, param);
    if (ArabicTextTool::HasArabicChar(platform::Utf8ToUtf16(text))) {
        DoSetArabText(text, 0, 0);
        return;
    }
    if (horizontalOverflow() == platform::HorizontalWrapMode::Overflow) {
        SetHorizontalOverflow(platform::HorizontalWrapMode::Wrap);
    }
    platform::Text::SetText(text);
}

void LocalizationText::ShowLocalized(platform::Text& element, const std::string& text) {
    if (ArabicTextTool::HasArabicChar(platform::Utf8ToUtf16(text))) {
        element.SetText(ArabicLayout(element, text, 0, 0));
        return;
    }
    element.SetText(text);
}

void LocalizationText::DoSetArabText(std::string_view text, float width, float height) {
    platform::Text::SetText(ArabicLayout(*this, text, width, height));
}

std::string LocalizationText::ArabicLayout(platform::Text& element, std::string_view text, float width,
                                           float height) {
    // Shaping comes before measuring, as the shaped letters are what the element draws and the
    // line starts must index them.
    const std::u16string shaped = ArabicTextTool::Convert(platform::Utf8ToUtf16(text));
    element.SetHorizontalOverflow(platform::HorizontalWrapMode::Wrap);
    element.SetVerticalOverflow(platform::VerticalWrapMode::Overflow);
    // If either size is missing, both are taken from the element's rectangle.
    if (width <= 0 || height <= 0) {
        const platform::Vec2 size =
            element.rectTransform() ? element.rectTransform()->size() : platform::Vec2{};
        width = size.x;
        height = size.y;
    }
    if (width == 0) {
        if (height == 0) platform::Log::Error("[ArabicTool]Text rect is zero.");
        width = static_cast<float>(platform::Screen::width());
    }
    const std::vector<int> starts =
        element.Generate(platform::Utf16ToUtf8(shaped), {width, height}).LineStarts();
    const int length = static_cast<int>(shaped.size());
    std::vector<int> lengths;
    for (size_t i = 0; i < starts.size(); ++i) {
        // Twelve units with lines starting at 0 and 5 give the lengths 5 and 7. The last line, or
        // one whose next start lies before its own, runs to the end of the text.
        const int next = i + 1 < starts.size() ? starts[i + 1] - starts[i] : -1;
        lengths.push_back(next >= 0 ? next : length - starts[i]);
    }
    return platform::Utf16ToUtf8(ReverseLines(shaped, lengths));
}

std::u16string LocalizationText::ReverseLines(std::u16string_view shaped, const std::vector<int>& lengths) {
    // Reordered lines joined end to end would wrap again elsewhere (a line's closing blank moves to its
    // front), putting words out of reading order; ending each line where it was measured keeps them.
    std::vector<std::u16string> lines;
    size_t pos = 0;
    for (const int length : lengths) {
        std::u16string line(shaped.substr(pos, static_cast<size_t>(std::max(length, 0))));
        // Advances by the untrimmed size, since the next line starts behind the characters removed
        // below.
        pos += line.size();
        if (!line.empty() && line.back() == u'\n') line.pop_back();
        // The blanks a line was broken at hang past its end unmeasured; reordered they would lead
        // the line and push its last word onto a line of its own.
        while (!line.empty() && line.back() == u' ') line.pop_back();
        // Trimmed before PreDealTag runs, whose added end tags would hide the closing blanks.
        lines.push_back(std::move(line));
    }
    // Tags spanning lines are closed and reopened here, as the whole text would have them.
    ArabicTextTool::PreDealTag(lines);
    std::u16string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += u'\n';
        // The length is read after PreDealTag, so it covers the added tags. An empty line yields
        // only its line break, which keeps blank lines in place.
        out += ArabicTextTool::Reverse(lines[i], {static_cast<int>(lines[i].size())}, true);
    }
    return out;
}
