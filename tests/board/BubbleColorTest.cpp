/*
 * Checks how BubbleColor turns bubble and prop ids into list entries, and what it gives for ids
 * outside a list. Record fills each list with entries that can be told apart by red value, name or
 * path, so a wrong index shows up at once. A second test repeats the look-ups on empty lists.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "board/BubbleColor.h"

namespace {

platform::TemplateRef Ref(const char* path) {
    return platform::TemplateRef(path);
}

// Colour number n has red n / 10. The sprites start with dot_none at index 0, so their ids are
// used as the index directly, whereas colours and trails start at id 1.
BubbleColor Record() {
    BubbleColor record;
    for (int i = 0; i < 6; ++i) record.colors.push_back({0.1f * static_cast<float>(i + 1), 0, 0, 1});
    for (const char* name :
         {"dot_none", "dot_1", "dot_2", "dot_3", "dot_4", "dot_5", "dot_6", "dot_universal"}) {
        record.sprites.push_back(platform::MakeSprite(name, {}));
    }
    record.trails = {Ref("T1"), Ref("T2"), Ref("T3")};
    record.propsTrails = {Ref("P1001"), Ref("P1002"), Ref("P1003"), Ref("P1004")};
    record.propsSelect = {Ref("S1001"), Ref("S1002")};
    return record;
}

TEST(BubbleColorTest, LookUpsOutsideTheirListGiveTheFirstEntry) {
    const BubbleColor record = Record();
    EXPECT_FLOAT_EQ(record.GetColor(1).r, 0.1f);
    EXPECT_FLOAT_EQ(record.GetColor(6).r, 0.6f);
    // Id 0 would be index -1 and id 7 index 6, one past the six colours; both give the first
    // entry.
    EXPECT_FLOAT_EQ(record.GetColor(0).r, 0.1f);
    EXPECT_FLOAT_EQ(record.GetColor(7).r, 0.1f);

    EXPECT_EQ(record.GetSprite(1)->name(), "dot_1") << "entry id, not id - 1";
    EXPECT_EQ(record.GetSprite(7)->name(), "dot_universal");
    EXPECT_EQ(record.GetSprite(8)->name(), "dot_none");
    EXPECT_EQ(record.GetSprite(-3)->name(), "dot_none");

    EXPECT_EQ(record.GetTrail(2)->path(), "T2");
    EXPECT_EQ(record.GetTrail(4)->path(), "T1");

    // Prop ids count from 1001, so 1004 is index 3, the last of the four trails.
    EXPECT_EQ(record.GetPropsTrail(1004)->path(), "P1004");
    EXPECT_EQ(record.GetPropsTrail(2001)->path(), "P1001");
    EXPECT_EQ(record.GetPropsTrail(1009)->path(), "P1001");
    EXPECT_EQ(record.GetPropsSelect(1002)->path(), "S1002");
    EXPECT_EQ(record.GetPropsSelect(1003)->path(), "S1001");
}

TEST(BubbleColorTest, EmptyListsGiveNoneAndAWhiteTint) {
    const BubbleColor empty;
    EXPECT_EQ(empty.GetColor(1), platform::Color::White());
    EXPECT_EQ(empty.GetSprite(1), nullptr);
    // With no first entry to fall back on, templates and sprites come back null, so callers have
    // to check for that.
    EXPECT_EQ(empty.GetTrail(1), nullptr);
    EXPECT_EQ(empty.GetPropsTrail(1001), nullptr);
    EXPECT_EQ(empty.GetPropsSelect(1001), nullptr);
}

}  // namespace
