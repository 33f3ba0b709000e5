/*
 * Checks that Config answers from one channel record: paired settings follow the record's
 * isRelease flag, while the ad keys stay the same under either value. LoadRecords writes a
 * SysConfig resource with two records and initialises SysConfigMgr, after which the tests read
 * through Config's static functions. Tables of readers and expected texts drive the first two
 * tests; the last one shows that the chosen record is kept when the manager moves on.
 */
#include "data/backend/Config.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/backend/SysConfigMgr.h"
#include "tests/data/FixtureResources.h"

namespace {

// A fragment of a JSON object without braces or outer commas, so that LoadRecords can splice it in
// after isRelease. Every value differs from the others, so a reader wired to the wrong field fails
// its test.
constexpr const char* kRecordFields = R"(
    "debugID": 11, "releaseID": 22,
    "debugKey": "debug-key-16byte", "releaseKey": "releasekey16byte",
    "debugUrl": "http://debug/", "releaseUrl": "https://release/",
    "debugTagUrl": "http://debug-tag/", "releaseTagUrl": "https://release-tag/",
    "debugOOSUrl": "http://debug-oos/", "releaseOOSUrl": "https://release-oos/",
    "reward": "rv1", "reward02": "rv2", "reward03": "rv3",
    "inter": "in1", "inter02": "in2", "inter03": "in3",
    "banner": "ban", "open": "opn", "mrec": "mre", "ironSourceAppKey": "iro",
    "admobInter": "ai1", "admobInter02": "ai2", "admobInter03": "ai3",
    "admobReward": "ar1", "admobReward02": "ar2", "admobReward03": "ar3", "admobBanner": "abn")";

void LoadRecords(const FixtureResources& resources, bool isRelease) {
    // Record 2 has just an id and a channel, enough to tell which record a read came from.
    resources.Write("SysConfig", std::string(R"({"datas": [{"Id": 1, "channel": "first", "isRelease": )") +
                                     (isRelease ? "true" : "false") + "," + kRecordFields +
                                     R"(}, {"Id": 2, "channel": "second"}]})");
    SysConfigMgr::Init();
}

struct Paired {
    const char* name;
    // Returns text by value, so that the number from appId and the flag from IsRelease fit in one
    // table with the URLs.
    std::function<std::string()> read;
    const char* debug;
    const char* release;
};

TEST(Config, EveryPairAnswersByTheReleaseSwitch) {
    const Paired pairs[] = {
        {"appUrl", [] { return Config::appUrl(); }, "http://debug/", "https://release/"},
        {"appTagUrl", [] { return Config::appTagUrl(); }, "http://debug-tag/", "https://release-tag/"},
        {"appKey", [] { return Config::appKey(); }, "debug-key-16byte", "releasekey16byte"},
        {"oosUrl", [] { return Config::oosUrl(); }, "http://debug-oos/", "https://release-oos/"},
        {"appId", [] { return std::to_string(Config::appId()); }, "11", "22"},
        {"IsRelease", [] { return std::string(Config::IsRelease() ? "yes" : "no"); }, "no", "yes"},
    };
    for (const bool isRelease : {false, true}) {
        // A new fixture and another Init in each pass let the second value of the switch take
        // effect, although Config holds on to a record once read.
        FixtureResources resources;
        LoadRecords(resources, isRelease);
        for (const Paired& pair : pairs) {
            EXPECT_EQ(pair.read(), isRelease ? pair.release : pair.debug)
                << pair.name << " release " << isRelease;
        }
    }
}

struct Single {
    const char* name;
    // Returns a reference, so an entry must itself return one; a lambda returning a string by
    // value would leave the reference dangling.
    std::function<const std::string&()> read;
    const char* value;
};

TEST(Config, AdUnitsAreTheRecordsOwnWhateverTheSwitch) {
    const Single units[] = {
        {"RVKey", Config::RVKey, "rv1"},
        {"RVKey02", Config::RVKey02, "rv2"},
        {"RVKey03", Config::RVKey03, "rv3"},
        {"InterKey", Config::InterKey, "in1"},
        {"InterKey02", Config::InterKey02, "in2"},
        {"InterKey03", Config::InterKey03, "in3"},
        {"BannerKey", Config::BannerKey, "ban"},
        {"Open", Config::Open, "opn"},
        {"Mrec", Config::Mrec, "mre"},
        {"IronSourceAppKey", Config::IronSourceAppKey, "iro"},
        {"AdmobInter", Config::AdmobInter, "ai1"},
        {"AdmobInter02", Config::AdmobInter02, "ai2"},
        {"AdmobInter03", Config::AdmobInter03, "ai3"},
        {"AdmobReward", Config::AdmobReward, "ar1"},
        {"AdmobReward02", Config::AdmobReward02, "ar2"},
        {"AdmobReward03", Config::AdmobReward03, "ar3"},
        {"AdmobBanner", Config::AdmobBanner, "abn"},
    };
    for (const bool isRelease : {false, true}) {
        FixtureResources resources;
        LoadRecords(resources, isRelease);
        for (const Single& unit : units) {
            EXPECT_EQ(unit.read(), unit.value) << unit.name << " release " << isRelease;
        }
    }
}

TEST(Config, TheFirstReadFixesTheRecordForTheRun) {
    FixtureResources resources;
    LoadRecords(resources, false);

    EXPECT_EQ(Config::Current().channel, "first");
    // The manager moves to record 2 at once, while Config stays on the one it took at its first
    // read.
    SysConfigMgr::SetCurrentID(2);
    EXPECT_EQ(SysConfigMgr::CurrentConfig().channel, "second");
    EXPECT_EQ(Config::Current().channel, "first");
    EXPECT_EQ(Config::appUrl(), "http://debug/");
}

}  // namespace
