#include "data/tables/StrConfig.h"

#include <gtest/gtest.h>

namespace {

TEST(StrConfig, AColumnIsFoundByItsExactName) {
    StrConfig row;
    row.ENGLISH = "Play";
    row.Turkic = "Oyna";
    row.VIETNAMESE = "Chơi";

    ASSERT_NE(row.GetColumn("ENGLISH"), nullptr);
    EXPECT_EQ(*row.GetColumn("ENGLISH"), "Play");
    EXPECT_EQ(*row.GetColumn("Turkic"), "Oyna");
    EXPECT_EQ(*row.GetColumn("VIETNAMESE"), "Chơi");
    EXPECT_EQ(row.GetColumn("TC"), &row.TC);
}

TEST(StrConfig, ANameInAnotherCaseOrOfNoTextColumnFindsNothing) {
    const StrConfig row;
    for (const char* name : {"english", "Turkish", "Id", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(row.GetColumn(name), nullptr);
    }
}

}  // namespace
