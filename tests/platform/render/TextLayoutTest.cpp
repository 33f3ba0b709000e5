/*
 * Lays out short texts with fixed metrics, so that line breaks, positions and runs can be worked
 * out by hand instead of depending on a font. Every layout goes through one helper; the tests then
 * look at where lines start, how they sit in the box and how a line splits into runs by colour or
 * script.
 */
#include <gtest/gtest.h>

#include "platform/render/RichText.h"
#include "platform/render/TextLayout.h"

using namespace platform;

namespace {

// Fixed metrics at size 20: Latin characters 10 wide, CJK 20 wide, lines 25 apart.
TextLayout Lay(std::string_view text, float width, TextAnchor alignment = TextAnchor::UpperLeft,
               float height = 1000) {
    TextSettings settings;
    settings.fontSize = 20;
    settings.alignment = alignment;
    settings.extents = {width, height};
    return LayoutText(text, settings, FixedMetrics::Instance());
}

// One row of the wrapping table; `starts` holds one index per expected line, the first being 0.
struct LineCase {
    const char* name;
    const char* text;
    float width;
    std::vector<int> starts;
};

// Line starts are UTF-16 indexes into the text as given, tags included.
const LineCase kLines[] = {
    {"fits on one line", "one two", 100, {0}},
    {"breaks at the last blank that fits; the blank stays behind", "one two three", 75, {0, 8}},
    {"a word longer than a line is cut", "abcdefghij", 45, {0, 4, 8}},
    {"line feeds break and start after themselves", "ab\ncd\n\nef", 200, {0, 3, 6, 7}},
    {"CJK breaks between any two characters", "你好世界和平", 50, {0, 2, 4}},
    {"Latin after CJK moves as a word", "你好 ab 世界", 65, {0, 3, 7}},
    {"tags take no room and count in the indexes", "<color=#FF0000>aaaa</color> bbbb", 60, {0, 28}},
    {"a character outside the basic plane counts two units", "\U0001F600\U0001F600 ab cd", 25, {0, 5, 8}},
    {"blanks may hang past the edge", "ab      cd", 40, {0, 8}},
};

TEST(TextLayoutTest, WrappedLinesStartWhereTheGeneratorBreaksThem) {
    for (const LineCase& c : kLines) {
        SCOPED_TRACE(c.name);
        // For "one two three" at width 75, "one two" takes 70 and the next word does not fit; the
        // blank at 7 stays behind, so line two starts at 8. In the tag case, 15 + 4 + 8 characters
        // put the blank at 27 and "bbbb" at 28.
        EXPECT_EQ(Lay(c.text, c.width).LineStarts(), c.starts);
    }
}

TEST(TextLayoutTest, LinesAreAlignedInTheBoxAndTruncatedBelowIt) {
    const TextLayout centred = Lay("ab\nabcd", 100, TextAnchor::MiddleCenter, 100);
    ASSERT_EQ(centred.lines.size(), 2u);
    // "ab" is 20 wide, so (100 - 20) / 2 = 40; "abcd" is 40 wide and starts at 30.
    EXPECT_FLOAT_EQ(centred.lines[0].x, 40);
    EXPECT_FLOAT_EQ(centred.lines[1].x, 30);
    EXPECT_FLOAT_EQ(centred.lines[0].top, 25) << "two 25-high lines in the middle of 100";
    EXPECT_EQ(centred.size, (Vec2{40, 50}));

    EXPECT_EQ(Lay("a\nb\nc\nd", 100, TextAnchor::UpperLeft, 60).lines.size(), 2u) << "two lines fit in 60";
    EXPECT_EQ(Lay("a\nb", 100, TextAnchor::UpperLeft, 5).lines.size(), 1u) << "the first line always stays";
}

TEST(TextLayoutTest, ColourTagsColourTheirRunsAndOtherTagsAreHidden) {
    const TextLayout layout = Lay("a<color=#00FF00>b<b>c</b></color>d <foo>", 500);
    ASSERT_EQ(layout.lines.size(), 1u);
    const auto& runs = layout.lines[0].runs;
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_FALSE(runs[0].colored);
    EXPECT_EQ(runs[1].text, "bc");
    EXPECT_TRUE(runs[1].colored);
    EXPECT_EQ(runs[1].color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(runs[2].text, "d <foo>") << "an unknown tag is plain text";
    // Three visible characters of 10 come before it; the tags add no width, and the hidden bold
    // tag does not split "bc".
    EXPECT_FLOAT_EQ(runs[2].x, 30);

    EXPECT_EQ(ParseRichText("<color=red>x", false).size(), 12u) << "without rich text every character shows";
}

TEST(TextLayoutTest, RunsSplitByScript) {
    const TextLayout layout = Lay("Hi \uFE8E\uFE92 你好", 500);
    const auto& runs = layout.lines[0].runs;
    // The blanks between the scripts join a neighbouring run instead of forming their own.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].script, "Latn");
    EXPECT_EQ(runs[1].script, "Arab");
    EXPECT_EQ(runs[2].script, "Hani");
}

}  // namespace
