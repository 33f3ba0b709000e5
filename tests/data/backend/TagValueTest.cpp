#include "data/backend/TagValue.h"

#include <gtest/gtest.h>

namespace {

TEST(TagValue, QuotedObjectsAndListsBecomeNestedAndOtherTextSurvives) {
    struct Case {
        const char* name;
        const char* value;
        const char* cleaned;
    };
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

}  // namespace
