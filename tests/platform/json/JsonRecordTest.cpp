/*
 * Checks how records declared with PLATFORM_JSON_FIELDS are read from JSON text and written back.
 * Reading merges into the record it is given: missing keys and nulls leave plain fields as they
 * were, lists append, and maps gain entries. A failed read changes nothing and reports an error
 * that starts with the path of the offending field. Most cases go through Read, which begins with
 * a fresh Sample, while those about earlier contents pass their own record to FromJsonText.
 */
#include "platform/json/JsonRecord.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using platform::FromJsonText;
using platform::ToJsonText;

struct Level {
    int level = 0;
    int star = 0;
    int score = 0;
    PLATFORM_JSON_FIELDS(level, star, score)
    bool operator==(const Level&) const = default;
};

struct Ads {
    std::string Ctrl = "ByLevel";
    int ByLevel = 10;
    PLATFORM_JSON_FIELDS(Ctrl, ByLevel)
    bool operator==(const Ads&) const = default;
};

// Several defaults are deliberately not empty (name, coin_level_start, props, adsconfig), so a
// test can tell a kept default from one that was overwritten, cleared or extended.
struct Sample {
    int Id = 0;
    std::int64_t big = 0;
    float money = 0;
    double val = 0;
    bool flag = false;
    std::string name = "none";
    std::optional<std::string> token;
    Ads adsconfig;
    std::vector<int> coin_level_start{29, 43, 59};
    std::vector<Level> Levels;
    std::vector<std::vector<std::string>> RewardRank;
    std::map<std::string, std::string> props{{"MediaSource", "organic"}};
    PLATFORM_JSON_FIELDS(Id, big, money, val, flag, name, token, adsconfig, coin_level_start, Levels,
                         RewardRank, props)
    bool operator==(const Sample&) const = default;
};

// Two fields whose names differ only in case: a key goes to its exact twin first.
struct Casing {
    int Id = 0;
    int ID = 0;
    PLATFORM_JSON_FIELDS(Id, ID)
};

// A failed parse is recorded with its text and error but does not stop the test, so the caller
// still gets a Sample to compare.
Sample Read(std::string_view text) {
    Sample sample;
    std::string error;
    EXPECT_TRUE(FromJsonText(text, sample, &error)) << text << ": " << error;
    return sample;
}

TEST(JsonRecordTest, EmptyObjectAndUnknownKeysKeepEveryDefault) {
    EXPECT_EQ(Read("{}"), Sample{});
    // Unknown keys are skipped whatever they hold, both at the top level and inside the nested
    // adsconfig.
    EXPECT_EQ(Read(R"({"extra": 1, "nested": {"a": [1, "x"]}, "adsconfig": {"Other": true}})"), Sample{});
}

TEST(JsonRecordTest, ReadsEveryFieldType) {
    // The value for big is 2^53 + 1, which a double cannot hold, so an integer read by way of a
    // double would come back changed.
    const Sample s = Read(R"({"Id": -7, "big": 9007199254740993, "money": 2.5, "val": 0.125, "flag": true,
        "name": "Zoë", "token": "t", "Levels": [{"level": 1, "star": 3, "score": 900}],
        "RewardRank": [["a", "b"], []], "props": {"Campaign": "c"}})");
    EXPECT_EQ(s.Id, -7);
    EXPECT_EQ(s.big, 9007199254740993);
    EXPECT_FLOAT_EQ(s.money, 2.5f);
    EXPECT_DOUBLE_EQ(s.val, 0.125);
    EXPECT_TRUE(s.flag);
    EXPECT_EQ(s.name, "Zoë");
    EXPECT_EQ(s.token, "t");
    EXPECT_EQ(s.Levels, (std::vector<Level>{{1, 3, 900}}));
    EXPECT_EQ(s.RewardRank, (std::vector<std::vector<std::string>>{{"a", "b"}, {}}));
    // The map is merged, not replaced: the new Campaign entry joins the default MediaSource one.
    EXPECT_EQ(s.props, (std::map<std::string, std::string>{{"Campaign", "c"}, {"MediaSource", "organic"}}));
}

TEST(JsonRecordTest, KeysMatchIgnoringCase) {
    const Sample s =
        Read(R"({"id": 3, "MONEY": 1, "AdsConfig": {"ctrl": "ByDay"}, "levels": [{"LEVEL": 4}]})");
    EXPECT_EQ(s.Id, 3);
    EXPECT_FLOAT_EQ(s.money, 1.0f);
    EXPECT_EQ(s.adsconfig.Ctrl, "ByDay");
    EXPECT_EQ(s.Levels, (std::vector<Level>{{4, 0, 0}}));
}

TEST(JsonRecordTest, ExactNameIsPreferredOverCaseMatch) {
    Casing casing;
    ASSERT_TRUE(FromJsonText(R"({"ID": 5})", casing));
    EXPECT_EQ(casing.Id, 0);
    EXPECT_EQ(casing.ID, 5);
    // The same record is read into again. Here "Id" sets the first field to 1, then "id" falls to
    // that field too and overwrites it with 2, while ID keeps the 5 from the first read.
    ASSERT_TRUE(FromJsonText(R"({"Id": 1, "id": 2})", casing));  // "id" has no twin: the first case match
    EXPECT_EQ(casing.Id, 2);
    EXPECT_EQ(casing.ID, 5);
}

TEST(JsonRecordTest, NestedRecordIsFilledInPlace) {
    const Sample s = Read(R"({"adsconfig": {"Ctrl": "ByStart"}})");
    // ByLevel is absent from the text and keeps its 10, which shows that the nested record is not
    // rebuilt from the text alone.
    EXPECT_EQ(s.adsconfig, (Ads{"ByStart", 10}));
}

TEST(JsonRecordTest, ListsAreAppendedToTheDefault) {
    EXPECT_EQ(Read(R"({"coin_level_start": [70]})").coin_level_start, (std::vector<int>{29, 43, 59, 70}));
    EXPECT_EQ(Read(R"({"coin_level_start": []})").coin_level_start, (std::vector<int>{29, 43, 59}));

    Sample held;
    // Elements already in the list are not matched up with the incoming ones. The new element
    // starts from Level's own defaults, so its star is 0 and not the 1 of the element before it.
    held.Levels = {{1, 1, 0}};
    ASSERT_TRUE(FromJsonText(R"({"levels": [{"level": 2}]})", held));
    EXPECT_EQ(held.Levels, (std::vector<Level>{{1, 1, 0}, {2, 0, 0}}));
}

TEST(JsonRecordTest, NullKeepsDefaultsButEmptiesAnOptional) {
    // Null counts as "not given" for records, lists, strings and numbers alike; only the optional
    // below has an empty state to take.
    EXPECT_EQ(Read(R"({"adsconfig": null, "coin_level_start": null, "name": null, "Id": null})"), Sample{});
    Sample s;
    s.token = "old";
    ASSERT_TRUE(FromJsonText(R"({"token": null})", s));
    EXPECT_EQ(s.token, std::nullopt);
}

TEST(JsonRecordTest, IntegerFieldTakesIntegralFloatAndFloatFieldTakesInteger) {
    // An integer field accepts 10.0 because nothing is lost, whereas 1.5 is refused in the
    // wrong-type cases. The value for big is the lowest a 64-bit integer can hold.
    const Sample s = Read(R"({"Id": 10.0, "money": 3, "big": -9223372036854775808})");
    EXPECT_EQ(s.Id, 10);
    EXPECT_FLOAT_EQ(s.money, 3.0f);
    EXPECT_EQ(s.big, INT64_MIN);
}

TEST(JsonRecordTest, MalformedTextFailsAndLeavesTheRecordAlone) {
    for (const char* text : {"", "{", R"({"Id": })", "[1, 2", "nope", R"({"Id": 1} x)", "{'Id': 1}"}) {
        Sample s;
        // A value that differs from both the default 0 and the 1 in one of the texts, so any write
        // to the record would show.
        s.Id = 42;
        std::string error;
        EXPECT_FALSE(FromJsonText(text, s, &error)) << text;
        EXPECT_NE(error.find("malformed JSON"), std::string::npos) << text << ": " << error;
        EXPECT_EQ(s.Id, 42);
    }
}

TEST(JsonRecordTest, WrongTypeFailsNamingTheFieldAndLeavesTheRecordAlone) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Paths join field names with dots and list positions with brackets, counted from 0: in
    // Levels[1].star the first element {} is fine and the second is at fault. The range cases lie
    // outside their types: 3000000000 is above 2147483647, -2147483649 is one below the lowest
    // int, 1e19 is above about 9.22e18 and 1e39 is above the largest float, about 3.4e38.
    const Case cases[] = {
        {R"({"Id": "12"})", "field 'Id': expected an integer, got string"},
        {R"({"Id": 1.5})", "field 'Id': expected an integer, got 1.5"},
        {R"({"Id": 3000000000})", "field 'Id': integer out of range: 3000000000"},
        {R"({"Id": -2147483649})", "field 'Id': integer out of range: -2147483649"},
        {R"({"big": 1e19})", "field 'big': integer out of range"},
        {R"({"money": 1e39})", "field 'money': number out of range"},
        {R"({"val": "1"})", "field 'val': expected a number, got string"},
        {R"({"flag": 1})", "field 'flag': expected true or false, got number"},
        {R"({"name": 5})", "field 'name': expected a string, got number"},
        {R"({"token": false})", "field 'token': expected a string, got boolean"},
        {R"({"adsconfig": []})", "field 'adsconfig': expected an object, got array"},
        {R"({"adsconfig": {"ByLevel": "x"}})", "field 'adsconfig.ByLevel': expected an integer"},
        {R"({"coin_level_start": 5})", "field 'coin_level_start': expected an array, got number"},
        {R"({"Levels": [{}, {"star": "x"}]})", "field 'Levels[1].star': expected an integer"},
        {R"({"RewardRank": [["a", 1]]})", "field 'RewardRank[0][1]': expected a string"},
        {R"({"props": {"k": 1}})", "field 'props.k': expected a string"},
        {"[1]", "expected an object, got array"},
        {"null", "expected a value, got null"},
    };
    for (const Case& c : cases) {
        Sample s;
        std::string error;
        EXPECT_FALSE(FromJsonText(c.text, s, &error)) << c.text;
        // Searching backwards from position 0 can match only at the very start, so the message
        // must begin with the expected text but may say more after it.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.text << " gave: " << error;
        EXPECT_EQ(s, Sample{}) << c.text;
    }

    Sample partly;  // fields read before the bad one are not kept either
    EXPECT_FALSE(FromJsonText(R"({"Id": 5, "Levels": [{"level": 1}], "name": 1})", partly));
    EXPECT_EQ(partly, Sample{});
}

TEST(JsonRecordTest, WritesFieldsInDeclarationOrder) {
    EXPECT_EQ(ToJsonText(Level{1, 2, 3}), R"({"level":1,"star":2,"score":3})");
    EXPECT_EQ(ToJsonText(Level{1, 2, 3}, platform::JsonStyle::Indented),
              "{\n  \"level\": 1,\n  \"star\": 2,\n  \"score\": 3\n}");

    Sample s;
    // 0.1f widened to a double is 0.10000000149..., so the expected 0.1 requires the float to be
    // written in its own shortest form.
    s.money = 0.1f;
    s.Levels = {{5, 1, 0}};
    EXPECT_EQ(
        ToJsonText(s),
        R"({"Id":0,"big":0,"money":0.1,"val":0.0,"flag":false,"name":"none","token":null,)"
        R"("adsconfig":{"Ctrl":"ByLevel","ByLevel":10},"coin_level_start":[29,43,59],)"
        R"("Levels":[{"level":5,"star":1,"score":0}],"RewardRank":[],"props":{"MediaSource":"organic"}})");
}

TEST(JsonRecordTest, WrittenTextReadsBackToTheSameRecord) {
    Sample original;
    original.Id = 9;
    original.big = -1;
    original.money = 1.75f;
    original.val = 1e-9;
    original.flag = true;
    // The quotes and the line break have to be escaped on writing and restored on reading for the
    // two records to be equal.
    original.name = "\"quoted\"\n";
    original.token = "";
    original.adsconfig = {"ByDay", 3};
    original.coin_level_start = {1};
    original.Levels = {{1, 3, 10}, {2, 1, 0}};
    original.RewardRank = {{"x"}, {"y", "z"}};
    original.props = {{"a", "1"}};

    Sample back;
    // Without this the list would come back as {29, 43, 59, 1}, and props would still hold its
    // default entry.
    back.coin_level_start.clear();  // lists append, so start from empty ones
    back.props.clear();
    ASSERT_TRUE(FromJsonText(ToJsonText(original), back));
    EXPECT_EQ(back, original);
}

TEST(JsonRecordTest, TopLevelListOfRecords) {
    std::vector<Level> levels;
    // A list works as the top-level value too, and its elements follow the same rules: missing
    // fields take defaults and "Star" matches star.
    ASSERT_TRUE(FromJsonText(R"([{"level": 1}, {"Star": 2}])", levels));
    EXPECT_EQ(levels, (std::vector<Level>{{1, 0, 0}, {0, 2, 0}}));
    EXPECT_EQ(ToJsonText(levels), R"([{"level":1,"star":0,"score":0},{"level":0,"star":2,"score":0}])");
}

TEST(JsonRecordTest, InvalidUtf8IsWrittenReplacedNotThrown) {
    Ads ads;
    // The byte 0xFF never occurs in valid UTF-8. It is written as EF BF BD, the encoding of the
    // replacement character U+FFFD, and the rest of the string is kept.
    ads.Ctrl = "a\xff";
    EXPECT_EQ(ToJsonText(ads), "{\"Ctrl\":\"a\xEF\xBF\xBD\",\"ByLevel\":10}");
}

}  // namespace
