/*
 * Checks the reordering of mixed Arabic and Latin text for display, and the shaping of Arabic
 * letters into their joined forms. Reverse takes the text with the length of each line and returns
 * the reordered lines joined together. Arabic runs are reversed while Latin words, numbers and
 * tags stay readable. A log capture separates normal input, which must log nothing, from odd
 * input, which must be reported.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/text/ArabicTextTool.h"
#include "platform/core/Log.h"
#include "platform/text/ArabicShaping.h"

namespace {

// Two Arabic words and their code units reversed.
const std::u16string A1 = u"\u0633\u0644\u0627\u0645";  // salam
const std::u16string A2 = u"\u0643\u062A\u0627\u0628";  // kitab
std::u16string Rev(const std::u16string& s) {
    // Reversing code units suits these words, whose letters take one unit each. A combining mark
    // would land before its letter, so the diacritic cases spell out their results instead.
    return {s.rbegin(), s.rend()};
}

struct ReverseCase {
    const char* name;
    std::u16string text;
    // Line lengths in UTF-16 units, counting tags and line feeds. {0} stands for a single line
    // holding the whole text, and the loop below fills in its length.
    std::vector<int> lines;
    std::u16string expected;
};

TEST(ArabicTextToolTest, ReordersLinesForRightToLeftReading) {
    // The colour opens on the first line and closes on the second. The result must close it at the
    // line end and open it again, so that each line is balanced by itself.
    const std::u16string colourLine1 = u"<color=#ff0000>" + A1;
    const std::u16string colourLine2 = A2 + u"</color>";
    const std::vector<ReverseCase> cases = {
        {"latin run keeps its blanks on both sides", A1 + u" abc " + A2, {0}, Rev(A2) + u" abc " + Rev(A1)},
        {"a number after a word keeps its blank", A1 + u" 2", {0}, u"2 " + Rev(A1)},
        {"a number after a colon keeps its blank", A1 + u": 17", {0}, u"17 :" + Rev(A1)},
        {"a number before a word keeps its blank", u"3 " + A1, {0}, Rev(A1) + u" 3"},
        {"brackets join and mirror", A1 + u" (" + A2 + u")", {0}, u"(" + Rev(A2) + u") " + Rev(A1)},
        {"bold tag stays around", u"<b>" + A1 + u"</b>", {0}, u"<b>" + Rev(A1) + u"</b>"},
        {"line feed dropped",
         A1 + u"\n" + A2,
         {static_cast<int>(A1.size()) + 1, static_cast<int>(A2.size())},
         Rev(A1) + Rev(A2)},
        {"final period before the number", u"12. " + A1, {0}, Rev(A1) + u" .12"},
        {"a lone > before a tag", u"abc > <b>" + A1 + u"</b>", {0}, u"<b>" + Rev(A1) + u"</b> abc >"},
        // "jarin" (its last letter under a double kasra) before A1; "hasanan" (an alef under a double fatha).
        {"a diacritic stays after its letter, not on the blank",
         u"\u062C\u0627\u0631\u064D " + A1,
         {0},
         Rev(A1) + u" \u0631\u064D\u0627\u062C"},
        {"a word's last diacritic stays after its letter",
         u"\u062D\u0633\u0646\u0627\u064B",
         {0},
         u"\u0627\u064B\u0646\u0633\u062D"},
        {"colour tag reopened on the next line",
         colourLine1 + colourLine2,
         {static_cast<int>(colourLine1.size()), static_cast<int>(colourLine2.size())},
         u"<color=#ff0000>" + Rev(A1) + u"</color><color=#ff0000>" + Rev(A2) + u"</color>"},
    };
    // Taken by copy because the body rewrites the line lengths of a constant list.
    for (ReverseCase c : cases) {
        // For example, A1 followed by " 2" has 4 + 2 units, so {0} becomes {6}.
        if (c.lines == std::vector<int>{0}) c.lines = {static_cast<int>(c.text.size())};
        platform::LogCapture log;
        EXPECT_EQ(ArabicTextTool::Reverse(c.text, c.lines, true), c.expected) << c.name;
        EXPECT_TRUE(log.Lines().empty()) << c.name;
    }
}

TEST(ArabicTextToolTest, OddInputIsHandledAndLogged) {
    EXPECT_EQ(ArabicTextTool::Reverse(u"", {3}, true), u"");
    // Without line lengths the result is empty even though there is text.
    EXPECT_EQ(ArabicTextTool::Reverse(A1, {}, true), u"");
    platform::LogCapture log;
    EXPECT_EQ(ArabicTextTool::Reverse(A1, {99}, true), Rev(A1)) << "an over-long line is cut to what is left";
    EXPECT_TRUE(log.Contains("[ArabicTool]length is big:99 text.Length:4 text total: 4"));
    // Cleared so that the next check cannot be met by the line about the length.
    log.Clear();
    // The 4 added units cover the closing tag, so the line length is valid and the unmatched tag
    // is the one oddity.
    ArabicTextTool::Reverse(A1 + u"</b>", {static_cast<int>(A1.size()) + 4}, true);
    EXPECT_TRUE(log.Contains("[ArabicTool]The end tag[</b>] do not have start tag."));
}

TEST(ArabicTextToolTest, ShapingGivesPresentationFormsAndLamAlef) {
    // kitab: kaf initial, teh medial, alef final, beh isolated (alef does not join to the left).
    EXPECT_EQ(platform::ShapeArabic(A2), u"\uFEDB\uFE98\uFE8E\uFE8F");
    // la: lam + alef becomes the one lam-alef ligature.
    EXPECT_EQ(platform::ShapeArabic(u"\u0644\u0627"), u"\uFEFB");
    // Digits and diacritics are kept, Latin is untouched.
    EXPECT_EQ(ArabicTextTool::Convert(u"ab 12"), u"ab 12");
    // Shaping replaces the letter between x and 7, so the mark and the digit are searched for
    // anywhere instead of at fixed positions.
    const std::u16string shaped = ArabicTextTool::Convert(u"x \u0628\u064E 7");
    EXPECT_NE(shaped.find(u'\u064E'), std::u16string::npos);
    EXPECT_NE(shaped.find(u'7'), std::u16string::npos);
    EXPECT_EQ(shaped.substr(0, 1), u"x");
}

}  // namespace
