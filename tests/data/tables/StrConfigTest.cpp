/*
 * Checks that a text row hands out a column by its exact, case-sensitive field name, and that the
 * key of each country in the language list names such a column.
 */
#include "data/tables/StrConfig.h"

#include <gtest/gtest.h>

#include "framework/text/LanguageManager.h"
#include "tests/framework/FreshEngine.h"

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
    // Comparing addresses shows that the row's own field is returned, even while it is empty.
    EXPECT_EQ(row.GetColumn("TC"), &row.TC);
}

TEST(StrConfig, ANameInAnotherCaseOrOfNoTextColumnFindsNothing) {
    const StrConfig row;
    for (const char* name : {"english", "Turkish", "Id", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(row.GetColumn(name), nullptr);
    }
}

// Every language of the shipped list reads a text column of its own.
TEST(StrConfig, EveryShippedLanguageReadsAColumn) {
    FreshEngine fresh;
    const StrConfig row;
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(LanguageManager::Instance().countrys.empty());
    for (const CountryAndCode& country : LanguageManager::Instance().countrys)
        EXPECT_NE(row.GetColumn(country.StrKey), nullptr) << country.ShortName;
}

}  // namespace
