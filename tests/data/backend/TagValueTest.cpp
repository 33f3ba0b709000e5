/*
 * Checks TagValue::Clean, which turns JSON objects and lists held inside quoted strings into real
 * nested values and refuses input that nests too deeply. Inputs are compared with exact output
 * text, so spacing and escapes count as well.
 */
#include "data/backend/TagValue.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/json/Json.h"

namespace {

TEST(TagValue, QuotedObjectsAndListsBecomeNestedAndOtherTextSurvives) {
    struct Case {
        const char* name;
        const char* value;
        const char* cleaned;
    };
    // A string is opened up when it holds an object or a list; \"12\" is valid JSON too but stays
    // text. Input with nothing to unquote comes back with its spaces intact.
    const Case cases[] = {
        {"empty", "", ""},
        {"plain text", "max", "max"},
        {"nothing quoted keeps its form", R"({"a": 1, "b": "x"})", R"({"a": 1, "b": "x"})"},
        {"a quoted object", R"({"ad":"{\"id\":\"a1\",\"on\":true}"})", R"({"ad":{"id":"a1","on":true}})"},
        {"a quoted list", R"({"steps":"[1,2,3]"})", R"({"steps":[1,2,3]})"},
        {"the whole value quoted", R"("{\"a\":1}")", R"({"a":1})"},
        {"quoted twice", R"({"a":"{\"b\":\"{\\\"c\\\":2}\"}"})", R"({"a":{"b":{"c":2}}})"},
        {"escapes in an ordinary string", R"({"a":"[1]","msg":"say \"hi\"\\n"})",
         R"({"a":[1],"msg":"say \"hi\"\\n"})"},
        {"a quoted number stays text", R"({"a":"12","b":"{}"})", R"({"a":"12","b":{}})"},
        {"not JSON: the text repair", R"(x "{\"a\":1}" "[2]")", R"(x {"a":1} [2])"},
    };
    for (const Case& c : cases) EXPECT_EQ(TagValue::Clean(c.value), c.cleaned) << c.name;
}

// Builds lists within lists: Nested(2, "1") gives [[1]].
std::string Nested(int levels, const std::string& inside = "") {
    return std::string(static_cast<std::size_t>(levels), '[') + inside +
           std::string(static_cast<std::size_t>(levels), ']');
}

TEST(TagValue, NestingPastTheBoundIsRefusedQuotedPartsIncluded) {
    // 40 levels around a quoted value of 40 more: each part is shallow, the cleaned value is not.
    const std::string quoted40 = platform::DumpJson(platform::Json(Nested(40, "1")));
    struct Case {
        const char* name;
        std::string value;
        bool refused;
    };
    // The bound applies to the depth after unquoting: 40 levels around 40 make 80 and are refused,
    // while 20 around 40 make 60 and pass.
    const Case cases[] = {
        {"at the bound", Nested(TagValue::kMaxDepth, "1"), false},
        {"one past it", Nested(TagValue::kMaxDepth + 1, "1"), true},
        {"50,000 levels", Nested(50'000), true},
        {"past it only once unquoted", Nested(40, quoted40), true},
        {"unquoted within it", Nested(20, quoted40), false},
    };
    for (const Case& c : cases) {
        // Stays empty on success, so the same comparison also proves that accepted values set no
        // error.
        std::string error;
        const std::optional<std::string> cleaned = TagValue::Clean(c.value, &error);
        EXPECT_EQ(!cleaned, c.refused) << c.name;
        EXPECT_EQ(error, c.refused ? "the value nests deeper than 64 levels" : "") << c.name;
    }
    // The quotes between the two parts are gone, leaving 60 plain levels.
    EXPECT_EQ(TagValue::Clean(Nested(20, quoted40)), Nested(60, "1"));
}

}  // namespace
