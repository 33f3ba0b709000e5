/*
 * Fills one row of the language list and reports taps on it. The constructor ties the fields to
 * node names, Init binds them and writes the name, and the button's message carries the row's
 * index.
 */
#include "shell/LanguageItem.h"

#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/text/ArabicTextTool.h"
#include "framework/text/CountryAndCode.h"
#include "framework/text/LocalizationText.h"
#include "platform/render/Utf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

LanguageItem::LanguageItem() {
    dynamicLoad.Field(img_bg, "img_bg");
    dynamicLoad.Field(txt_c, "txt_c");
    dynamicLoad.Field(btn_Click, "btn_Click");
}

void LanguageItem::Init(int position, const CountryAndCode& language) {
    // Must come first: the fields tested below are bound here, and a row part that stays unbound
    // is skipped.
    OnDynamicLoad();
    index = position;
    gameObject().SetActive(true);
    // The row starts unlit until SetCurrent(true) is called on it.
    SetCurrent(false);
    if (txt_c) ShowName(*txt_c, language);
    if (btn_Click) {
        btn_Click->onClick.AddListener(
            *this, [this] { MsgDispatcher::SendMsg(this, MsgName::MSG_LANGUAGE_CHANGE, {index}); });
    }
}

void LanguageItem::ShowName(platform::Text& text, const CountryAndCode& language) {
    text.SetFont(language.Font);
    const bool rtl = ArabicTextTool::HasArabicChar(platform::Utf8ToUtf16(language.Country));
    text.SetText(rtl ? LocalizationText::ArabicLayout(text, language.Country, 0, 0) : language.Country);
}

void LanguageItem::SetCurrent(bool current) {
    if (img_bg) img_bg->gameObject().SetActive(current);
}
