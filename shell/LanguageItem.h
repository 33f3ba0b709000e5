#pragma once

#include "framework/ui/DialogBase.h"
#include "platform/scene/Ref.h"

struct CountryAndCode;
namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

// One row of the settings dialog's language list: the language's own name in its own font, lit when
// it is the current one; a tap announces its position. A bound view under the dialog, never opened.
class LanguageItem : public DialogBase {
  public:
    LanguageItem();
    using DialogBase::Init;
    void Init(int position, const CountryAndCode& language);
    void SetCurrent(bool current);
    // Writes the language's own name into `text` in the language's font, laid out right to left when
    // it is written so.
    static void ShowName(platform::Text& text, const CountryAndCode& language);

    int index = 0;
    platform::Ref<platform::Image> img_bg;
    platform::Ref<platform::Text> txt_c;
    platform::Ref<platform::Button> btn_Click;
};
