/*
 * Checks how text elements turn a key, the current language and the width of their rect into the
 * string and font they show. Elements are set up detached and rendered when attached to the scene;
 * a later change of language renders the subscribed ones again. Arabic takes a longer path: it is
 * shaped, wrapped into lines and then reversed line by line, and RightToLeft repeats the last step
 * to give the expected string. The fixture's text table must be in place before the first element
 * wakes.
 */
#include "framework/LocalizationText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/ArabicTextTool.h"
#include "framework/LanguageManager.h"
#include "framework/SeniorText.h"
#include "platform/core/Log.h"
#include "platform/render/Utf.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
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
    const std::u16string shaped = ArabicTextTool::Convert(text);
    // The length is taken after shaping, since joining letters can change the number of code
    // units.
    if (lengths.empty()) lengths.push_back(static_cast<int>(shaped.size()));
    return Utf16ToUtf8(ArabicTextTool::Reverse(shaped, lengths, true));
}

class LocalizationTextTest : public ::testing::Test {
  protected:
    // A text element for `key` made the way a view template makes it: set up before it wakes.
    template <class T = LocalizationText>
    T* Make(int key, platform::Vec2 size = kWide, bool localized = true) {
        auto object = SceneObject::CreateDetached("Text");
        object->AddComponent<platform::RectTransform>()->SetSizeDelta(size);
        T* text = object->AddComponent<T>();
        // Other element types ignore `key` and `localized`; this branch is not compiled for them.
        if constexpr (std::is_same_v<T, LocalizationText>) {
            text->Key = key;
            text->IsOpenLocalize = localized;
        }
        // Attaching wakes the element, so the size, key and flag have to be set by now to count in
        // its first rendering.
        fresh.engine.scene().Attach(std::move(object), nullptr);
        return text;
    }

    // Declared ahead of the engine and the language manager, so the fixture assets and text table
    // are there when those are made, and outlast the engine.
    LocalizationFixtures fixtures;
    FreshEngine fresh;
    LanguageManager& language = LanguageManager::Instance();
};

TEST_F(LocalizationTextTest, AChangeOfLanguageRendersEverySubscribedTextAgain) {
    LocalizationText* play = Make(1);
    LocalizationText* shop = Make(2);
    LocalizationText* fixed = Make(1, kWide, false);
    fixed->SetText(std::string("as set"));
    EXPECT_EQ(play->text(), "Play");
    EXPECT_EQ(play->font(), "Latin");

    language.SetLanguage("ja");
    EXPECT_EQ(play->text(), "プレイ");
    EXPECT_EQ(shop->text(), "ショップ");
    EXPECT_EQ(play->font(), "Japanese");
    EXPECT_EQ(fixed->text(), "as set");

    platform::Destroy(&shop->gameObject());
    // The step lets the destruction take effect, so the next change of language runs with one
    // subscriber gone.
    fresh.engine.Step();
    language.SetLanguage("hi");
    EXPECT_EQ(play->text(), "खेलें");
}

TEST_F(LocalizationTextTest, KeysAndArgumentsCanBeChangedAfterCreation) {
    LocalizationText* text = Make(1);
    text->SetText(4, {3, std::string("x"), 5});
    // Braces without a matching argument stay as written: there are three arguments, so {9} has
    // none.
    EXPECT_EQ(text->text(), "Level 3: x of 5 {} {x} {9}");
    // Without a key the element keeps key 4 and only its arguments change.
    text->SetText(std::vector<std::any>{8, std::string("y"), 9});
    EXPECT_EQ(text->text(), "Level 8: y of 9 {} {x} {9}");
    text->SetText(-1, {});
    EXPECT_EQ(text->text(), "");
}

TEST_F(LocalizationTextTest, ACustomFontGivesWayToTheLanguageFont) {
    auto object = SceneObject::CreateDetached("Text");
    UIFont* custom = object->AddComponent<UIFont>();
    custom->UseFont = "Korean";
    LocalizationText* localized = object->AddComponent<LocalizationText>();
    localized->CustomFont = custom;
    localized->IsOpenLocalize = false;
    fresh.engine.scene().Attach(std::move(object), nullptr);
    EXPECT_EQ(localized->font(), "Korean") << "not localised: the custom font stays";

    localized->IsOpenLocalize = true;
    // Called by hand because the language itself has not changed, so nothing else asks for a new
    // rendering.
    localized->OnLocalize();
    EXPECT_EQ(localized->font(), "Latin");
}

TEST_F(LocalizationTextTest, ArabicTextIsShapedAndLaidOutRightToLeft) {
    language.SetLanguage("ar");
    LocalizationText* text = Make(1);
    const std::u16string play = u"\u0627\u0644\u0639\u0628";
    EXPECT_EQ(text->text(), RightToLeft(play));
    EXPECT_EQ(text->horizontalOverflow(), HorizontalWrapMode::Wrap);
    EXPECT_EQ(text->verticalOverflow(), VerticalWrapMode::Overflow);
    EXPECT_EQ(text->font(), "Arabic");

    LocalizationText* shop = Make(2);
    EXPECT_EQ(shop->text(), "Shop") << "the English fallback is shown left to right";
}

TEST_F(LocalizationTextTest, ArabicIsReorderedLineByLineAsTheElementWrapsIt) {
    language.SetLanguage("ar");
    // "المستوى {0}" with 12: ten characters, of which the word and its blank fill a 60-unit line.
    LocalizationText* text = Make(4, {60, 100});
    text->SetText(4, {12});
    const std::u16string level = u"\u0627\u0644\u0645\u0633\u062A\u0648\u0649 12";
    // Eight characters take 56 of the 60 units and a ninth would need 63, so the second line
    // starts at 8 and the lengths below are 8 and 2.
    const std::vector<int> starts =
        text->Generate(Utf16ToUtf8(ArabicTextTool::Convert(level)), {60, 100}).LineStarts();
    ASSERT_EQ(starts.size(), 2u);
    // Using the unshaped size works because shaping keeps this text at ten code units; a text with
    // a joined lam-alef would need the shaped size.
    EXPECT_EQ(text->text(), RightToLeft(level, {starts[1], static_cast<int>(level.size()) - starts[1]}));
    // Reversing the text as one line gives another order, so this shows that the wrapping was
    // taken into account.
    EXPECT_NE(text->text(), RightToLeft(level));
}

TEST_F(LocalizationTextTest, AZeroSizedRectIsLoggedAndMeasuredAtTheScreenWidth) {
    language.SetLanguage("ar");
    // Capture starts before Make, because the warning is logged while the element is being made.
    platform::LogCapture log;
    LocalizationText* text = Make(1, {0, 0});
    EXPECT_TRUE(log.Contains("[ArabicTool]Text rect is zero."));
    const std::u16string play = u"\u0627\u0644\u0639\u0628";
    EXPECT_EQ(text->text(), RightToLeft(play));
}

TEST_F(LocalizationTextTest, SeniorTextLaysOutArabicOnceAndShowsOtherTextAsGiven) {
    SeniorText* text = Make<SeniorText>(0);
    // Set to a mode other than Overflow so that the check below can tell whether layout put it
    // back.
    text->SetVerticalOverflow(VerticalWrapMode::Truncate);
    const std::string arabic = "\u0643\u062A\u0627\u0628 (\u0633\u0644\u0627\u0645)";
    text->SetText(arabic);
    EXPECT_EQ(text->GetOrignalText(), arabic);
    const std::u16string units = Utf8ToUtf16(arabic);
    EXPECT_EQ(text->text(), RightToLeft(units));
    EXPECT_EQ(text->horizontalOverflow(), HorizontalWrapMode::Overflow);
    EXPECT_EQ(text->verticalOverflow(), VerticalWrapMode::Truncate) << "restored";

    // Replaces what is shown but not the remembered original. If the repeated SetText did the
    // layout again, "shown" would be overwritten.
    text->SetRawText("shown");
    text->SetText(arabic);
    EXPECT_EQ(text->text(), "shown") << "the same text again changes nothing";

    text->SetText("plain <b>text</b>");
    EXPECT_EQ(text->text(), "plain <b>text</b>");
    text->SetText("");
    EXPECT_EQ(text->text(), "");
}

}  // namespace
