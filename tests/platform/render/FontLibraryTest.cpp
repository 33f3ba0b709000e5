/*
 * Checks that FontLibrary opens a face when a character first needs it and leaves the others
 * closed. FaceFor both chooses the face and opens it, so the order of the calls matters to the
 * IsOpen checks.
 */
#include <gtest/gtest.h>

#include "platform/render/FontLibrary.h"
#include "platform/render/TextLayout.h"

using namespace platform;

namespace {

TEST(FontLibraryTest, AFaceIsOpenedOnlyForTheScriptsItServes) {
    FontLibrary fonts(FontLibrary::DefaultDescription());
    for (char32_t c : {U'A', U'3', U'!', U'\u266A'}) fonts.FaceFor("Default", c);
    EXPECT_TRUE(fonts.IsOpen("Latin"));
    EXPECT_TRUE(fonts.IsOpen("Symbols")) << "the note is a symbol, found past the Latin face";
    for (const char* other : {"Arabic", "Devanagari", "CJK-SC"}) EXPECT_FALSE(fonts.IsOpen(other)) << other;

    // An Arabic letter; the ideograph further down belongs to CJK-SC.
    const int arabic = fonts.FaceFor("Default", U'\u0645');
    EXPECT_TRUE(fonts.IsOpen("Arabic"));
    EXPECT_NE(arabic, fonts.FaceFor("Default", U'A'));
    EXPECT_FALSE(fonts.IsOpen("CJK-SC"));
    fonts.FaceFor("Default", U'\u65E5');
    EXPECT_TRUE(fonts.IsOpen("CJK-SC"));
    EXPECT_FALSE(fonts.IsOpen("Devanagari"));
}

TEST(FontLibraryTest, TheFirstFaceOfAFontTakesItsCommonCharacters) {
    FontLibrary fonts(FontLibrary::DefaultDescription());
    const int japanese = fonts.FaceFor("Japanese", U'\u65E5');
    // The digit could also come from the Latin face, as it does for "Default", so equal face
    // numbers show that the font's own first face is preferred.
    EXPECT_EQ(fonts.FaceFor("Japanese", U'3'), japanese) << "digits in Japanese text keep its face";
    EXPECT_FALSE(fonts.IsOpen("Latin"));
}

}  // namespace
