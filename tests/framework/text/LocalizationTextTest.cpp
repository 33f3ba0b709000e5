/*
 * Checks what text elements show once LanguageManager has supplied a string: the font, the wrap
 * modes and, for Arabic, the shaped and reversed lines. LocalizationText looks its Key up when it
 * is attached and again on each change of language; SeniorText is handed its text directly. Arabic
 * is shaped first, then measured and cut into lines, then reversed line by line, so expected
 * values are built with the same ArabicTextTool calls. Since attaching renders at once, a test
 * selects its language before it makes an element.
 */
#include "framework/text/LocalizationText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/text/ArabicTextTool.h"
#include "framework/text/LanguageManager.h"
#include "framework/text/SeniorText.h"
#include "framework/ui/FrameworkComponents.h"
#include "platform/core/Log.h"
#include "platform/data/TemplateReader.h"
#include "platform/render/Utf.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiComponents.h"
#include "tests/framework/FreshEngine.h"
#include "tests/framework/LocalizationFixtures.h"

namespace {

using platform::HorizontalWrapMode;
using platform::SceneObject;
using platform::Utf16ToUtf8;
using platform::Utf8ToUtf16;
using platform::VerticalWrapMode;

// Headless texts measure half an em per character: at size 14 a character is 7 units wide.
constexpr platform::Vec2 kWide{400, 100};

// The right-to-left layout of `text` shaped and cut into lines of `lengths` code units (one line when
// none are given), as an element shows it.
std::string RightToLeft(std::u16string_view text, std::vector<int> lengths = {}) {
    // Lengths count units of the shaped text, not of the input, so the one-line default is taken
    // after Convert.
    const std::u16string shaped = ArabicTextTool::Convert(text);
    if (lengths.empty()) lengths.push_back(static_cast<int>(shaped.size()));
    return Utf16ToUtf8(ArabicTextTool::Reverse(shaped, lengths, true));
}

// Reverses code units, not characters. That is enough for the Arabic letters used here, which take
// one UTF-16 unit each; a surrogate pair would be torn apart.
std::u16string Rev(std::u16string_view s) {
    return {s.rbegin(), s.rend()};
}

class LocalizationTextTest : public ::testing::Test {
  protected:
    // A text element for `key` made the way a view template makes it: set up before it wakes.
    template <class T = LocalizationText>
    T* Make(int key, platform::Vec2 size = kWide, bool localized = true) {
        // At 7 units a character the default width of 400 holds 57 characters, so short texts stay
        // on one line unless a test passes a narrower size.
        auto object = SceneObject::CreateDetached("Text");
        object->AddComponent<platform::RectTransform>()->SetSizeDelta(size);
        T* text = object->AddComponent<T>();
        // SeniorText gets neither setting, so `key` and `localized` have no effect when T is
        // SeniorText.
        if constexpr (std::is_same_v<T, LocalizationText>) {
            text->Key = key;
            text->IsOpenLocalize = localized;
        }
        // Attach takes ownership and renders the element. The returned raw pointer stays usable
        // until the scene destroys the object.
        fresh.engine.scene().Attach(std::move(object), nullptr);
        return text;
    }

    LocalizationFixtures fixtures;
    FreshEngine fresh;
    LanguageManager& language = LanguageManager::Instance();
};

TEST_F(LocalizationTextTest, AChangeOfLanguageRendersEverySubscribedTextAgain) {
    LocalizationText* play = Make(1);
    LocalizationText* shop = Make(2);
    LocalizationText* fixed = Make(1, kWide, false);
    // Set directly, with localisation off: the text has to outlast the switch to Japanese although
    // Key 1 has a Japanese cell.
    fixed->SetText(std::string("as set"));
    EXPECT_EQ(play->text(), "Play");
    EXPECT_EQ(play->font(), "Latin");

    language.SetLanguage("ja");
    EXPECT_EQ(play->text(), "プレイ");
    EXPECT_EQ(shop->text(), "ショップ");
    EXPECT_EQ(play->font(), "Japanese");
    EXPECT_EQ(fixed->text(), "as set");

    platform::Destroy(&shop->gameObject());
    // The step lets the destruction finish before the next switch. From then on `shop` must not be
    // used, and the announcement of "hi" must no longer reach it.
    fresh.engine.Step();
    language.SetLanguage("hi");
    EXPECT_EQ(play->text(), "खेलें");
}

TEST_F(LocalizationTextTest, KeysAndArgumentsCanBeChangedAfterCreation) {
    LocalizationText* text = Make(1);
    text->SetText(4, {3, std::string("x"), 5});
    EXPECT_EQ(text->text(), "Level 3: x of 5 {} {x} {9}");
    // This overload takes arguments alone and keeps the key set above, so text 4 is filled again
    // with 8, "y" and 9.
    text->SetText(std::vector<std::any>{8, std::string("y"), 9});
    EXPECT_EQ(text->text(), "Level 8: y of 9 {} {x} {9}");
    // A key with no text clears the element; "Level 8" must not stay on screen.
    text->SetText(-1, {});
    EXPECT_EQ(text->text(), "");
}

TEST_F(LocalizationTextTest, ACustomFontGivesWayToTheLanguageFont) {
    // Built by hand instead of with Make, because the UIFont has to be on the object and linked as
    // CustomFont before Attach wakes the text.
    auto object = SceneObject::CreateDetached("Text");
    UIFont* custom = object->AddComponent<UIFont>();
    custom->UseFont = "Korean";
    LocalizationText* localized = object->AddComponent<LocalizationText>();
    localized->CustomFont = custom;
    localized->IsOpenLocalize = false;
    fresh.engine.scene().Attach(std::move(object), nullptr);
    EXPECT_EQ(localized->font(), "Korean") << "not localised: the custom font stays";

    localized->IsOpenLocalize = true;
    // The render is asked for directly, without switching language. Now that the element is
    // localised, "Latin", the font of the current language, replaces "Korean".
    localized->OnLocalize();
    EXPECT_EQ(localized->font(), "Latin");
}

TEST_F(LocalizationTextTest, ArabicTextIsShapedAndLaidOutRightToLeft) {
    // Comes before Make, so the first render is already Arabic.
    language.SetLanguage("ar");
    LocalizationText* text = Make(1);
    const std::u16string play = u"\u0627\u0644\u0639\u0628";
    EXPECT_EQ(text->text(), RightToLeft(play));
    EXPECT_EQ(text->horizontalOverflow(), HorizontalWrapMode::Wrap);
    EXPECT_EQ(text->verticalOverflow(), VerticalWrapMode::Overflow);
    EXPECT_EQ(text->font(), "Arabic");

    // Text 2 has an empty Arabic cell. The layout follows the text found, not the language:
    // reversing "Shop" would show "pohS".
    LocalizationText* shop = Make(2);
    EXPECT_EQ(shop->text(), "Shop") << "the English fallback is shown left to right";
}

TEST_F(LocalizationTextTest, ArabicIsReorderedLineByLineAsTheElementWrapsIt) {
    language.SetLanguage("ar");
    // "book pen house": two words fill a 56-unit line; the blank after them hangs past its end.
    const std::u16string words = u"\u0643\u062A\u0627\u0628 \u0642\u0644\u0645";
    // Four letters, a blank and three letters make 8 units, 8 x 7 = 56, exactly the width. The
    // trailing blank is the ninth unit, so the second line starts at 9.
    const std::u16string line1 = words + u" ";
    const std::u16string line2 = u"\u0628\u064A\u062A";
    LocalizationText* text = Make(0, {56, 100});
    // Gives the string straight to the Arabic layout, past the key lookup; key 0 above is just a
    // filler.
    text->DoSetArabText(Utf16ToUtf8(line1 + line2), 0, 0);
    ASSERT_EQ(text->Generate(Utf16ToUtf8(ArabicTextTool::Convert(line1 + line2)), {56, 100}).LineStarts(),
              (std::vector<int>{0, static_cast<int>(line1.size())}));
    // Each line ends where it was measured, without the blank it broke at (reordered, that blank would
    // lead the line, widen it and push its last word onto a line of its own), so wrapping again keeps
    // the words in reading order.
    EXPECT_EQ(text->text(), RightToLeft(words) + "\n" + RightToLeft(line2));
    // Two lines, not three: the inserted line feed and the second wrapping agree on where the text
    // breaks.
    EXPECT_EQ(text->layout().lines.size(), 2u);
}

TEST_F(LocalizationTextTest, TagsAndLineFeedsSurviveTheLineByLineLayout) {
    const std::u16string a1 = u"\u0643\u062A\u0627\u0628";
    const std::u16string a2 = u"\u0628\u064A\u062A";
    const std::u16string text = u"<b>" + a1 + u"\n" + a2 + u"</b>";
    // The 4 covers "<b>" and the line feed, so the first line is 3 + 4 + 1 = 8 units of 15. The
    // remaining 7 are three letters and "</b>". Lengths count tags as well as letters.
    const int first = static_cast<int>(a1.size()) + 4;
    // An open tag is closed at the end of its line and opened again on the next, so each line is
    // complete by itself. Only the letters are reversed; a reversed tag would no longer be one.
    EXPECT_EQ(LocalizationText::ReverseLines(text, {first, static_cast<int>(text.size()) - first}),
              u"<b>" + Rev(a1) + u"</b>\n<b>" + Rev(a2) + u"</b>");
    EXPECT_EQ(LocalizationText::ReverseLines(u"", {}), u"");
}

TEST_F(LocalizationTextTest, AZeroSizedRectIsLoggedAndMeasuredAtTheScreenWidth) {
    language.SetLanguage("ar");
    // The capture has to exist before Make, because the message is written while the element is
    // attached and rendered.
    platform::LogCapture log;
    LocalizationText* text = Make(1, {0, 0});
    EXPECT_TRUE(log.Contains("[ArabicTool]Text rect is zero."));
    const std::u16string play = u"\u0627\u0644\u0639\u0628";
    EXPECT_EQ(text->text(), RightToLeft(play));
}

TEST_F(LocalizationTextTest, SeniorTextLaysOutArabicOnceAndShowsOtherTextAsGiven) {
    SeniorText* text = Make<SeniorText>(0);
    // The layout needs a different vertical mode for a moment. Starting from Truncate makes it
    // visible whether the caller's mode is put back afterwards.
    text->SetVerticalOverflow(VerticalWrapMode::Truncate);
    const std::string arabic = "\u0643\u062A\u0627\u0628 (\u0633\u0644\u0627\u0645)";
    text->SetText(arabic);
    EXPECT_EQ(text->GetOrignalText(), arabic);
    const std::u16string units = Utf8ToUtf16(arabic);
    EXPECT_EQ(text->text(), RightToLeft(units));
    EXPECT_EQ(text->horizontalOverflow(), HorizontalWrapMode::Overflow);
    EXPECT_EQ(text->verticalOverflow(), VerticalWrapMode::Truncate) << "restored";

    // Changes what is shown but not the remembered original, so the SetText below compares equal
    // to the last one and returns without laying out.
    text->SetRawText("shown");
    text->SetText(arabic);
    EXPECT_EQ(text->text(), "shown") << "the same text again changes nothing";

    // Text without Arabic skips shaping and reversal, so its tags and order come through
    // untouched.
    text->SetText("plain <b>text</b>");
    EXPECT_EQ(text->text(), "plain <b>text</b>");
    text->SetText("");
    EXPECT_EQ(text->text(), "");
}

TEST_F(LocalizationTextTest, ATemplateSetsTheKeyWithTheTextSettings) {
    // Both component families are registered before the template is read, since it names types
    // from each: RectTransform from the platform, UIFont and LocalizationText from the framework.
    platform::RegisterUiComponents();
    RegisterFrameworkComponents();
    std::string error;
    const auto tree = platform::ReadTemplateText(R"({"name": "Label", "components": [
        {"type": "RectTransform", "sizeDelta": [300, 60]},
        {"type": "UIFont", "UseFont": "Korean"},
        {"type": "LocalizationText", "Key": 2, "fontSize": 30, "CustomFont": "", "IsOpenLocalize": false}]})",
                                                 &error);
    ASSERT_NE(tree, nullptr) << error;
    SceneObject* copy = platform::Instantiate(*tree);
    auto* text = copy->GetComponent<LocalizationText>();
    EXPECT_EQ(text->Key, 2);
    EXPECT_EQ(text->fontSize(), 30);
    // Instantiate has to redirect the reference. Left pointing into the template, every copy would
    // share the template's UIFont.
    EXPECT_TRUE(text->CustomFont.Is(copy->GetComponent<UIFont>())) << "points into the copy";
    // Localisation is off in the template, so the language font does not replace the custom one.
    EXPECT_EQ(text->font(), "Korean");
}

}  // namespace
