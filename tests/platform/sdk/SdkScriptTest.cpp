#include "platform/sdk/SdkScript.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "SdkRun.h"
#include "platform/sdk/MaxSdk.h"

using platform::MaxSdk;
using platform::SdkScript;

namespace {

class SdkScriptTest : public ::testing::Test {
  protected:
    ~SdkScriptTest() override { SdkScript::Clear(); }

    std::filesystem::path Write(const std::string& text) {
        const std::filesystem::path file = files.path() / "script.json";
        // The stream is a temporary, closed at the end of this statement, so the text is on file
        // before Load reads it. A later Write replaces it.
        std::ofstream(file) << text;
        return file;
    }

    TempFolder files;
};

TEST_F(SdkScriptTest, EachStandInTakesItsEntryAndAbsentKeysKeepTheDefaults) {
    ASSERT_TRUE(SdkScript::Load(Write(R"({"max": {"fill": false, "units": {"u2": {"revenue": 0.5}}},
                                          "open": "none", "store": {"buy": "cancel"}})"))
                    .ok());
    ASSERT_NE(SdkScript::Entry("store"), nullptr);
    EXPECT_EQ(SdkScript::Entry("cmp"), nullptr);

    // The engine starts after the script is loaded, so MaxSdk finds the entry when it is first
    // asked for.
    SdkRun run;
    const MaxSdk::Script& script = MaxSdk::Current().script();
    EXPECT_FALSE(script.units.fill);
    ASSERT_EQ(script.perUnit.count("u2"), 1u);
    EXPECT_FALSE(script.perUnit.at("u2").fill) << "a unit's entry starts from the shared keys";
    EXPECT_DOUBLE_EQ(script.perUnit.at("u2").revenueHigh, 0.5);
    EXPECT_FALSE(script.appOpenFills);
    EXPECT_TRUE(script.mrecFills) << "no \"mrec\" key";
}

TEST_F(SdkScriptTest, AFileThatCannotBeReadOrIsNoJsonObjectIsRefusedAndTheScriptKept) {
    ASSERT_TRUE(SdkScript::Load(Write(R"({"inter": "nofill"})")).ok());
    struct Case {
        std::string text;
        const char* reason;
    };
    // The first text breaks off in the middle of an object; the second is valid JSON but an array.
    for (const Case& c : {Case{"{\"rv\": ", "is not JSON"}, Case{"[\"rv\"]", "is not a JSON object"}}) {
        const platform::SdkResult result = SdkScript::Load(Write(c.text));
        EXPECT_FALSE(result.ok()) << c.text;
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
    }
    const platform::SdkResult missing = SdkScript::Load(files.path() / "nowhere.json");
    EXPECT_NE(missing.error.find("cannot read"), std::string::npos) << missing.error;
    ASSERT_NE(SdkScript::Entry("inter"), nullptr) << "the script loaded before stays";
    EXPECT_EQ(*SdkScript::Entry("inter"), "nofill");
}

}  // namespace
