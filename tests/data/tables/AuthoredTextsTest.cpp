// The shipped text table as localization reads it: every text the game names, in all sixteen
// languages, with the placeholders its caller fills.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tests/data/ShippedTables.h"

namespace {

// The names are handed to StrConfig::GetColumn exactly as spelled here, and their number is also
// the count the language list must reach.
constexpr const char* kLanguageColumns[] = {
    "CHINESE", "HINDI",   "ENGLISH",  "Portuguese", "Arabic", "French",  "Indonesian", "Turkic",
    "German",  "Spanish", "Japanese", "Korean",     "TC",     "RUSSIAN", "ITALIAN",    "VIETNAMESE"};

// The "{n}" placeholders of a text, in order of appearance.
std::vector<std::string> Placeholders(std::string_view text) {
    std::vector<std::string> found;
    // The search resumes one past the opening brace, not past the closing one, so an outer brace
    // does not hide a placeholder inside it: "{{0}" still yields "{0}".
    for (std::size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
        const std::size_t close = text.find('}', open);
        // With no closing brace after this point, no later opening brace can be closed either.
        if (close == std::string_view::npos) break;
        const std::string_view inside = text.substr(open + 1, close - open - 1);
        // Only digits count, so "{12}" is kept while "{}" and "{name}" are passed over. Repeated
        // placeholders are kept as often as they occur.
        if (!inside.empty() && std::ranges::all_of(inside, [](char c) { return c >= '0' && c <= '9'; }))
            found.emplace_back(text.substr(open, close - open + 1));
    }
    return found;
}

// Takes its list by value, so the caller's order is left alone. Comparing sorted lists lets a
// translation move its placeholders around.
std::vector<std::string> Sorted(std::vector<std::string> items) {
    std::ranges::sort(items);
    return items;
}

class AuthoredTexts : public ::testing::Test {
  protected:
    AuthoredTexts() { LoadShippedTables(); }
};

TEST_F(AuthoredTexts, EveryTextHasEveryLanguageWithTheEnglishPlaceholders) {
    ASSERT_FALSE(StrConfig::Datas().empty());
    std::set<int> keys;
    for (const StrConfig& row : StrConfig::Datas()) {
        SCOPED_TRACE(row.Id);
        EXPECT_TRUE(keys.insert(row.Id).second) << "key twice";
        // ENGLISH is among the columns below too. Comparing it with itself proves nothing, but it
        // still gets the checks for empty text and leading blanks.
        const std::vector<std::string> english = Sorted(Placeholders(row.ENGLISH));
        for (const char* column : kLanguageColumns) {
            SCOPED_TRACE(column);
            const std::string* text = row.GetColumn(column);
            // The two ASSERTs protect the dereference and front() below. A failure ends the whole
            // test, so later rows go unchecked until it is resolved.
            ASSERT_NE(text, nullptr);
            ASSERT_FALSE(text->empty());
            // Localization trims leading blanks, which would change the authored text.
            EXPECT_NE(text->front(), ' ');
            // "{0} of {1}" matches a text that has {1} before {0}, but one that drops a
            // placeholder or uses it twice fails.
            EXPECT_EQ(Sorted(Placeholders(*text)), english) << *text;
        }
    }
}

struct CodeText {
    int key;
    // A count of n stands for the placeholders {0} to {n-1}.
    int arguments;  // how many placeholders the caller fills
};

// The texts the game's code names by key.
constexpr CodeText kCodeTexts[] = {
    {1005, 1}, {1006, 0}, {1008, 0}, {1010, 1}, {1019, 0}, {1020, 1}, {1023, 0}, {1037, 0}, {1044, 0},
    {1073, 0}, {1074, 0}, {1075, 1}, {1078, 0}, {1079, 0}, {1080, 0}, {1090, 0}, {1091, 0}, {1092, 0},
    {1113, 1}, {1120, 0}, {1156, 1}, {1157, 1}, {1158, 1}, {1159, 1}, {1163, 0}, {1164, 1}, {1167, 0},
    {1170, 0}, {1178, 0}, {1189, 0}, {1190, 0}, {1191, 0}, {1215, 1}, {1216, 3}, {1217, 0}, {1218, 0},
    {1219, 1}, {1220, 0}, {1221, 0}, {1222, 1}, {1223, 0}, {1224, 0}, {1225, 0}, {1226, 0}, {1227, 0},
    {1228, 0}, {1229, 0}, {1230, 0}, {1231, 0}, {1232, 0}, {1233, 0}, {1234, 0}, {1249, 0}, {1250, 0},
    {1255, 0}, {1256, 1}, {1261, 0}, {1262, 0}, {1263, 0}, {1264, 0}, {1265, 0}, {1266, 0}, {1269, 1},
    {1271, 0}, {1272, 0}, {1278, 0}, {1282, 0}, {1284, 0}, {1285, 0}, {1287, 0}, {1289, 0}, {1298, 1},
    {1303, 1}, {1308, 0}, {1310, 1}, {1313, 0}, {1314, 1}, {1319, 0}, {1326, 1}, {1329, 0}, {1331, 1},
};

TEST_F(AuthoredTexts, EveryTextTheCodeNamesTakesItsArguments) {
    for (const CodeText& text : kCodeTexts) {
        SCOPED_TRACE(text.key);
        ASSERT_TRUE(HasTextInEveryLanguage(text.key));
        std::vector<std::string> expected;
        // Key 1216 has three arguments, so {0}, {1} and {2} must each appear exactly once. Only
        // the English text is compared here; the test above holds the other languages to the
        // English one.
        for (int i = 0; i < text.arguments; ++i) expected.push_back("{" + std::to_string(i) + "}");
        const std::vector<std::string> english = Placeholders(StrConfig::Get(text.key)->ENGLISH);
        EXPECT_EQ(Sorted(std::vector(english.begin(), english.end())), Sorted(expected));
    }
}

TEST_F(AuthoredTexts, TheLanguageListNamesEveryColumnOnce) {
    std::set<std::string> columns;
    for (const LanguageSettingConfig& row : LanguageSettingConfig::Datas()) {
        // The first row serves as a probe for whether a column of that name exists, so the text
        // table must have at least one row.
        EXPECT_NE(StrConfig::Datas().front().GetColumn(row.StrKey), nullptr) << row.StrKey;
        EXPECT_TRUE(columns.insert(row.StrKey).second) << row.StrKey;
        EXPECT_FALSE(row.ShortName.empty()) << row.StrKey;
    }
    // The names are not matched against kLanguageColumns one by one. They must be known to
    // GetColumn, distinct, and as many as that list.
    EXPECT_EQ(columns.size(), std::size(kLanguageColumns));
}

}  // namespace
