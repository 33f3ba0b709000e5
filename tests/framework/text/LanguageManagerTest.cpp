/*
 * Drives LanguageManager through start-up, lookups and switches, and checks both the text it
 * returns and the code left in the store under SaveKey. InitLanguage prefers a stored code, then
 * the device language, then English, then the first list entry, while a lookup made before it
 * resolves a language without storing it. Static lookups read the current language unless a
 * country entry is passed in. Tests set the device language and the stored code before calling
 * InitLanguage, since its choice depends on both. The last test works on the shipped list and so
 * does without the fixture list.
 */
#include "framework/text/LanguageManager.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/core/ProfileMgr.h"
#include "platform/android/AndroidDevice.h"
#include "platform/data/PreferenceStore.h"
#include "platform/data/Resources.h"
#include "platform/scene/SceneObject.h"
#include "tests/framework/FreshEngine.h"
#include "tests/framework/LocalizationFixtures.h"

namespace {

// The fixture list has en, ar, hi and ja; its texts are 1 "Play" in four languages, 2 "Shop" with an
// empty Arabic cell, 3 with leading blanks and 4 with placeholders.
class LanguageManagerTest : public ::testing::Test {
  protected:
    // The "(none)" default tells a key that was not written apart from any code that was, so tests
    // can check that nothing was stored.
    static std::string Stored() { return ProfileMgr::GetString(LanguageManager::SaveKey, "(none)"); }

    // Members are built in this order and torn down in reverse: the fixture list and the engine
    // are in place before Instance() is called for the reference below.
    LocalizationFixtures fixtures;
    FreshEngine fresh;
    platform::AndroidDevice device;
    LanguageManager& language = LanguageManager::Instance();
};

TEST_F(LanguageManagerTest, TheSceneManagerReadsItsLanguagesFromTheEditorData) {
    ASSERT_EQ(language.countrys.size(), 4u);
    EXPECT_EQ(language.countrys[1].ShortName, "ar");
    EXPECT_EQ(language.countrys[1].StrKey, "Arabic");
    EXPECT_EQ(&LanguageManager::Instance(), &language);
}

TEST_F(LanguageManagerTest, AStoredChoiceWinsOverTheDeviceLanguage) {
    device.settings().language = "ja";
    ProfileMgr::SaveString(LanguageManager::SaveKey, "ar");
    language.InitLanguage();
    EXPECT_EQ(language.GetLanguage(), "ar");
    // The index is the position in countrys (en 0, ar 1, hi 2, ja 3), the same number that
    // SetLanguage takes.
    EXPECT_EQ(language.GetIndex(), 1);
    EXPECT_EQ(language.CurrentFont(), "Arabic");
    EXPECT_EQ(LanguageManager::GetStr(1), "العب");
    EXPECT_EQ(LanguageManager::GetStr(2), "Shop") << "an empty cell falls back to English";
}

TEST_F(LanguageManagerTest, StartUpTakesTheDeviceLanguageOrEnglishAndStoresIt) {
    struct Case {
        const char* device;
        const char* expected;
    };
    for (const Case& c : {Case{"ja", "ja"}, Case{"xx", "en"}, Case{"", "en"}}) {
        // Without this the choice stored by the previous case would win: "ja" from the first pass
        // would also answer the "xx" case.
        fresh.engine.preferences().DeleteKey(LanguageManager::SaveKey);
        device.settings().language = c.device;
        // Each case needs a new manager. An unmatched code leaves the current language alone, so a
        // reused manager would still hold "ja" when "xx" is tried.
        auto* manager = platform::SceneObject::Create(c.device)->AddComponent<LanguageManager>();
        manager->InitLanguage();
        EXPECT_EQ(manager->GetLanguage(), c.expected) << c.device;
        EXPECT_EQ(Stored(), c.expected) << c.device;
    }
}

TEST_F(LanguageManagerTest, WithoutEnglishTheFirstEntryStandsIn) {
    // With "en" erased the list is ar, hi, ja, so the fallback for the unlisted "xx" is the new
    // front entry, "ar".
    language.countrys.erase(language.countrys.begin());
    device.settings().language = "xx";
    language.InitLanguage();
    EXPECT_EQ(language.GetLanguage(), "ar");
    EXPECT_EQ(Stored(), "ar");
}

TEST_F(LanguageManagerTest, AnUnknownCodeKeepsTheCurrentLanguage) {
    language.ResetCountry("hi");
    language.ResetCountry("xx");
    EXPECT_EQ(language.GetLanguage(), "hi");
}

TEST_F(LanguageManagerTest, TheCurrentLanguageResolvesToEnglishWithoutStoringIt) {
    // This lookup has to come before InitLanguage: it makes the manager settle on a language by
    // itself, and the next line shows that the store was not touched.
    EXPECT_EQ(LanguageManager::GetStr(1), "Play");
    EXPECT_EQ(Stored(), "(none)");
    language.InitLanguage();
    EXPECT_EQ(Stored(), "en");
}

// A code that matches nothing leaves the lazily resolved language current; start-up stores that one.
TEST_F(LanguageManagerTest, StartUpAfterALazyLookupStoresTheLanguageThatStayedCurrent) {
    for (const char* stored : {"", "zz"}) {
        fresh.engine.preferences().DeleteKey(LanguageManager::SaveKey);
        // An empty code is not saved, so that pass covers a missing key; "zz" covers a stored code
        // that the list lacks.
        if (*stored) ProfileMgr::SaveString(LanguageManager::SaveKey, stored);
        device.settings().language = "xx";
        auto* manager = platform::SceneObject::Create("Lazy")->AddComponent<LanguageManager>();
        // GetLanguage triggers the lazy choice, so InitLanguage below finds a language already
        // current, unlike in the start-up test above.
        EXPECT_EQ(manager->GetLanguage(), "en");
        EXPECT_EQ(Stored(), *stored ? stored : "(none)") << "the lazy default is not stored";
        manager->InitLanguage();
        EXPECT_EQ(manager->GetLanguage(), "en");
        // For "zz" this shows the unusable stored code being overwritten by the language in use.
        EXPECT_EQ(Stored(), "en") << stored;
    }
}

TEST_F(LanguageManagerTest, SwitchingAnnouncesOnlyAChange) {
    int announced = 0;
    // The listener is added before InitLanguage, so the zero checked below covers start-up as well
    // as setting the language that is already current.
    language.OnLocalize.AddListener(platform::kUnbound, [&] { ++announced; });
    language.InitLanguage();

    language.SetLanguage("en");
    EXPECT_EQ(announced, 0);
    language.SetLanguage(3);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(language.GetLanguage(), "ja");
    EXPECT_EQ(Stored(), "ja");
    EXPECT_EQ(LanguageManager::GetStr(1), "プレイ");

    // Valid indices here are 0 to 3, so 4 is the first one past the end and -1 the first one
    // before it.
    language.SetLanguage(4);
    language.SetLanguage(-1);
    EXPECT_EQ(announced, 1) << "an index outside the list does nothing";
    EXPECT_EQ(language.GetLanguage(), "ja");
}

TEST_F(LanguageManagerTest, LookupsTrimLeadingBlanksAndMissingKeysAreEmpty) {
    EXPECT_EQ(LanguageManager::GetStr(3), "Settings");
    // The passed entry decides the column: the current language is still English, yet ja at index
    // 3 is read. Leading blanks are trimmed here too.
    EXPECT_EQ(LanguageManager::GetStr(3, &language.countrys[3], {}), "設定");
    EXPECT_EQ(LanguageManager::GetLangByKey(1, &language.countrys[2]), "खेलें");
    EXPECT_EQ(LanguageManager::GetStr(999), "");
    // The column is chosen by StrKey, not ShortName. With StrKey left unset the result is empty,
    // while a StrKey that names no column falls back to English.
    CountryAndCode noColumn;
    noColumn.ShortName = "zz";
    EXPECT_EQ(LanguageManager::GetLangByKey(1, &noColumn), "");
    noColumn.StrKey = "Klingon";
    EXPECT_EQ(LanguageManager::GetLangByKey(1, &noColumn), "Play") << "an unknown column reads English";
}

TEST_F(LanguageManagerTest, ArgumentsFillTheirPlaceholdersAndNothingElse) {
    EXPECT_EQ(LanguageManager::GetStr(4, {}), "Level {0}: {1} of {2} {} {x} {9}");
    // Argument n replaces {n}: 12 goes to {0}, "gold" to {1} and 2.5 to {2}. {} and {x} hold no
    // number and {9} has no argument, so they stay as written.
    EXPECT_EQ(LanguageManager::GetStr(4, {12, std::string("gold"), 2.5}), "Level 12: gold of 2.5 {} {x} {9}");
    // With one argument just {0} is filled; {1} and {2} stay visible instead of turning blank. A
    // bool is written as "True".
    EXPECT_EQ(LanguageManager::GetStr(4, {true}), "Level True: {1} of {2} {} {x} {9}");
    EXPECT_EQ(LanguageManager::GetStr(4, &language.countrys[1], {7}), "المستوى 7");
}

// The font chains of the platform's font description, by name.
struct Fonts {
    // Keyed by font name, the same name that CountryAndCode::Font holds; the mapped vector is not
    // inspected here.
    std::map<std::string, std::vector<std::string>> fonts;
    PLATFORM_JSON_FIELDS(fonts)
};

// The shipped list: sixteen languages with distinct codes, "en" among them, each drawn with a font of
// the platform's chain (the game data's tests check their text columns).
TEST(LanguageListTest, EveryShippedLanguageHasAFont) {
    FreshEngine fresh;
    const auto fonts = platform::Resources().LoadRecord<Fonts>("Fonts/Fonts");
    ASSERT_NE(fonts, nullptr);
    const std::vector<CountryAndCode>& countrys = LanguageManager::Instance().countrys;
    ASSERT_EQ(countrys.size(), 16u);
    std::set<std::string> codes;
    for (const CountryAndCode& country : countrys) {
        // insert().second is false when the code is already in the set, so a duplicate fails here
        // and is named in the message.
        EXPECT_TRUE(codes.insert(country.ShortName).second) << country.ShortName;
        EXPECT_FALSE(country.Country.empty()) << country.ShortName;
        EXPECT_TRUE(fonts->fonts.contains(country.Font)) << country.ShortName;
    }
    EXPECT_TRUE(codes.contains("en"));
}

}  // namespace
