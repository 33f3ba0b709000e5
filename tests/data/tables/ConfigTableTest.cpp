/*
 * Exercises the generic JSON table through a small probe row type. Tests write a fixture file,
 * then reach the table by lookup, by its row list or by Init, and check the rows, the version and
 * the logged lines. Loaded state belongs to the row type and outlives a single lookup, so tests
 * use different tags to stay independent. The fixture file has to be in place before the first
 * access, because that access loads it and later ones reuse the result.
 */
#include "data/tables/ConfigTable.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/loop/Engine.h"
#include "tests/data/FixtureResources.h"

namespace {

// Each test takes its own instantiation, so it starts with a table that was never loaded.
template <int Tag>
struct ProbeConfig : ConfigTable<ProbeConfig<Tag>> {
    // The tags share this name and so read the same path, kPath, while each tag keeps its own
    // loaded rows.
    static constexpr const char* configName = "ProbeConfig";

    int Id = 0;
    std::string Name;
    float Weight = 0;

    PLATFORM_JSON_FIELDS(Id, Name, Weight)
};

constexpr const char* kPath = "Data/ProbeConfig";

std::string Joined(const platform::LogCapture& log) {
    std::string lines;
    for (const std::string& line : log.Lines()) lines += line + "\n";
    return lines;
}

TEST(ConfigTable, LoadsOnFirstLookupAndKeepsTheTable) {
    const platform::Engine engine;  // starts with no table loaded
    using Table = ProbeConfig<1>;
    const Table* row = nullptr;
    {
        FixtureResources resources;
        resources.Write(kPath, R"({"version": "7", "datas": [{"Id": 3, "Name": "three"}, {"Id": 5}]})");
        row = Table::Get(3);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Name, "three");
        EXPECT_EQ(Table::Version(), "7");
    }

    // The loaded rows stay, even with the file gone, until Init reads the file again.
    FixtureResources other;
    other.Write(kPath, R"({"version": "8", "datas": []})");
    // This compares addresses, not contents, so it shows that the row was not loaded a second
    // time.
    EXPECT_EQ(Table::Get(3), row);
    EXPECT_EQ(Table::Datas().size(), 2u);
    Table::Init();
    EXPECT_EQ(Table::Version(), "8");
    EXPECT_EQ(Table::Get(3), nullptr);
}

TEST(ConfigTable, LookupTakesTheFirstRowOfAnIdAndGivesNoneForAnAbsentOne) {
    const platform::Engine engine;  // starts with no table loaded
    FixtureResources resources;
    resources.Write(kPath, R"({"datas": [{"Id": 2, "Name": "first"}, {"Id": 2, "Name": "second"}]})");
    using Table = ProbeConfig<2>;

    ASSERT_NE(Table::Get(2), nullptr);
    // The second row with Id 2 cannot be reached through Get; file order decides which one wins.
    EXPECT_EQ(Table::Get(2)->Name, "first");
    EXPECT_EQ(Table::Get(4), nullptr);
}

TEST(ConfigTable, ReadsKeysInAnotherCaseAndKeepsDefaultsOfAbsentColumns) {
    const platform::Engine engine;  // starts with no table loaded
    FixtureResources resources;
    // The first row spells its keys in lower case and carries a column the type lacks; the second
    // leaves out Name and Weight. Neither makes the load fail, and the missing version reads as an
    // empty string.
    resources.Write(kPath, R"({"datas": [{"id": 9, "weight": 0.5, "Unknown": true}, {"Id": 10}]})");
    using Table = ProbeConfig<3>;

    ASSERT_EQ(Table::Datas().size(), 2u);
    EXPECT_EQ(Table::Datas()[0].Id, 9);
    EXPECT_FLOAT_EQ(Table::Datas()[0].Weight, 0.5f);
    EXPECT_EQ(Table::Datas()[1].Name, "");
    EXPECT_EQ(Table::Datas()[1].Weight, 0.0f);
    EXPECT_EQ(Table::Version(), "");
}

TEST(ConfigTable, AnEmptyDatasArrayIsATableWithoutRows) {
    const platform::Engine engine;  // starts with no table loaded
    FixtureResources resources;
    resources.Write(kPath, R"({"version": "1", "datas": []})");
    platform::LogCapture log;
    using Table = ProbeConfig<4>;

    EXPECT_TRUE(Table::Datas().empty());
    // Id 0 is also the default of a fresh row, so this shows that a miss gives null and not a
    // default row.
    EXPECT_EQ(Table::Get(0), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

struct BrokenFile {
    const char* label;
    // No value means that no file is written at all, which differs from a file with empty text.
    std::optional<std::string> text;
    // The part of the error line that follows the quoted path, as in "Data/ProbeConfig" is
    // missing.
    const char* logged;
};

// Every broken file gives an empty table and an error line naming the file and the fault.
TEST(ConfigTable, ABrokenFileGivesAnEmptyTableAndAnErrorNamingIt) {
    const platform::Engine engine;  // starts with no table loaded
    const BrokenFile cases[] = {
        {"missing", std::nullopt, "is missing"},
        {"not JSON", "{\"datas\": [", "is malformed"},
        {"not an object", "[1, 2]", "is malformed"},
        {"wrong column type", R"({"datas": [{"Id": 1}, {"Id": "two"}]})",
         "is malformed (field 'datas[1].Id'"},
        {"no datas", R"({"version": "1"})", "has no \"datas\" array"},
        {"datas not an array", R"({"datas": {"Id": 1}})", "is malformed"},
    };
    for (const BrokenFile& broken : cases) {
        SCOPED_TRACE(broken.label);
        FixtureResources resources;
        if (broken.text) resources.Write(kPath, *broken.text);
        platform::LogCapture log;
        using Table = ProbeConfig<5>;

        // All cases share tag 5, so Init is needed to read the file again. A plain lookup would
        // reuse the result of the case before.
        Table::Init();

        // In the wrong column type case the row with Id 1 is readable by itself, yet it is dropped
        // too: one bad field discards the whole table.
        EXPECT_TRUE(Table::Datas().empty());
        EXPECT_EQ(Table::Get(1), nullptr);
        EXPECT_TRUE(log.Contains(std::string("\"Data/ProbeConfig\" ") + broken.logged)) << Joined(log);
    }
}

TEST(ConfigTable, ABrokenFileIsReportedOnceNotOnEveryLookup) {
    const platform::Engine engine;  // starts with no table loaded
    FixtureResources resources;
    resources.Write(kPath, "{");
    platform::LogCapture log;
    using Table = ProbeConfig<6>;

    EXPECT_EQ(Table::Get(1), nullptr);
    EXPECT_EQ(Table::Get(2), nullptr);
    EXPECT_TRUE(Table::Datas().empty());
    // The first Get tries the file and logs. The failed load still counts as done, so the two
    // accesses after it add no line.
    EXPECT_EQ(log.Lines().size(), 1u) << Joined(log);
}

}  // namespace
