/*
 * Writes a counter into a text element, measuring the whole number there before choosing the short
 * form.
 */
#include "framework/ui/CounterText.h"

#include <string>

#include "framework/core/StringAddUnit.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void ShowCount(platform::Text& text, long long value) {
    std::string whole = std::to_string(value);
    if (text.text() == whole) return;
    text.SetText(whole);
    const platform::RectTransform* rect = text.rectTransform();
    // The width belongs to the text just set, so the whole number must go in first. Without a
    // rectangle it stays whole.
    if (!rect || text.preferredWidth() <= rect->size().x) return;
    text.SetText(StringAddUnit::Numdispose(whole));
}
