/*
 * Checks that the effect values, their names and their pooled templates agree. An entry can be
 * looked up by value or by name, and both ways have to reach the same one; None and unknown values
 * or names give null.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "BoardFixture.h"
#include "board/EffectList.h"

namespace {

TEST(EffectDefTest, NamesFollowTheEnumeration) {
    EXPECT_EQ(kEffectDefCount, 60);
    EXPECT_EQ(EffectDefName(EffectDef::None), "None");
    EXPECT_EQ(EffectDefName(EffectDef::FireKill), "FireKill");
    EXPECT_EQ(EffectDefName(EffectDef::success), "success");
    EXPECT_EQ(EffectDefName(EffectDef::EFF_ZhiFeiJi), "EFF_ZhiFeiJi");
    EXPECT_EQ(EffectDefName(EffectDef::EFF_Ice_blast), "EFF_Ice_blast");
    // Values run from 0 to 59, so 60 and -1 are the nearest ones outside on either side.
    EXPECT_EQ(EffectDefName(static_cast<EffectDef>(60)), "");
    EXPECT_EQ(EffectDefName(static_cast<EffectDef>(-1)), "");
}

TEST(EffectListTest, EveryEffectOfTheGameHasItsOwnPooledTemplate) {
    const BoardFixture fixture;
    std::set<std::string> poolNames;
    // Starting at 1 leaves out None, which has no entry.
    for (int i = 1; i < kEffectDefCount; ++i) {
        const auto effect = static_cast<EffectDef>(i);
        const EffectM* const entry = EffectList::GetPs(effect);
        ASSERT_NE(entry, nullptr) << EffectDefName(effect);
        EXPECT_EQ(entry, EffectList::GetPs(EffectDefName(effect)));
        const auto effectTemplate = entry->ps.Get();
        ASSERT_NE(effectTemplate, nullptr) << entry->ps.path();
        poolNames.insert(effectTemplate->name());
    }
    // A set drops repeats, so 59 names from 59 effects mean that no two share one.
    EXPECT_EQ(poolNames.size(), 59U) << "each effect pools under a name of its own";
    EXPECT_EQ(EffectList::Ins().pss.size(), 59U);
}

TEST(EffectListTest, UnknownNamesGiveNone) {
    const BoardFixture fixture;
    EXPECT_EQ(EffectList::GetPs(EffectDef::None), nullptr);
    EXPECT_EQ(EffectList::GetPs(static_cast<EffectDef>(77)), nullptr);
    EXPECT_EQ(EffectList::GetPs("NoSuchEffect"), nullptr);
    EXPECT_EQ(EffectList::GetPs(""), nullptr);
}

}  // namespace
