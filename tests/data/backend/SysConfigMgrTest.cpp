/*
 * Checks how SysConfigMgr loads the SysConfig resource, picks the current channel record and
 * reports bad data. Each test writes its JSON into a FixtureResources, initialises the manager and
 * reads the result back, with a LogCapture opened first where messages matter. Config is read too
 * in the failure tests, because it takes its record from the manager and must not hold on to an
 * empty one.
 */
#include "data/backend/SysConfigMgr.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "data/backend/Config.h"

#include "platform/core/Log.h"
#include "tests/data/FixtureResources.h"

namespace {

constexpr const char* kKey16 = "0123456789abcdef";

// Builds one record whose two keys have an accepted length, so that it logs nothing by itself. The
// extra text must begin with a comma and is placed last: a debugKey given there repeats the name,
// and the later value is the one the manager sees.
std::string Record(int id, const std::string& channel, const std::string& extra = "") {
    return R"({"Id": )" + std::to_string(id) + R"(, "channel": ")" + channel + R"(", "debugKey": ")" +
           kKey16 + R"(", "releaseKey": ")" + kKey16 + "\"" + extra + "}";
}

struct Choice {
    const char* label;
    std::string text;
    // The id expected after loading, which need not belong to a record: in the last case 9 is kept
    // although the channel comes from record 2, the first in the list.
    int currentId;
    const char* channel;
};

TEST(SysConfigMgr, PicksTheRecordOfTheCurrentIdElseTheFirst) {
    const Choice cases[] = {
        {"id absent: record 1", "{\"datas\": [" + Record(2, "two") + "," + Record(1, "one") + "]}", 1, "one"},
        {"id absent, no record 1: the first",
         "{\"datas\": [" + Record(4, "four") + "," + Record(5, "five") + "]}", 1, "four"},
        {"id 0 reads as 1",
         "{\"currentId\": 0, \"datas\": [" + Record(2, "two") + "," + Record(1, "one") + "]}", 1, "one"},
        {"negative id reads as 1", "{\"currentId\": -3, \"datas\": [" + Record(1, "one") + "]}", 1, "one"},
        {"same id twice: the earlier",
         "{\"currentId\": 2, \"datas\": [" + Record(2, "early") + "," + Record(2, "late") + "]}", 2, "early"},
        {"unknown id: the first",
         "{\"currentId\": 9, \"datas\": [" + Record(2, "two") + "," + Record(3, "three") + "]}", 9, "two"},
    };
    for (const Choice& choice : cases) {
        SCOPED_TRACE(choice.label);
        FixtureResources resources;
        resources.Write("SysConfig", choice.text);
        SysConfigMgr::Init();

        EXPECT_EQ(SysConfigMgr::CurrentConfig().channel, choice.channel);
        EXPECT_EQ(SysConfigMgr::CurrentID(), choice.currentId);
        EXPECT_EQ(SysConfigMgr::Config().currentId, choice.currentId);
    }
}

TEST(SysConfigMgr, WritingTheCurrentIdChoosesAnotherRecord) {
    FixtureResources resources;
    resources.Write("SysConfig", "{\"datas\": [" + Record(1, "one") + "," + Record(2, "two") + "]}");
    SysConfigMgr::Init();

    // No second Init is needed; the next CurrentConfig call looks the record up by the new id.
    SysConfigMgr::SetCurrentID(2);
    EXPECT_EQ(SysConfigMgr::CurrentConfig().channel, "two");
}

TEST(SysConfigMgr, ARecordWithoutResMinorHasOne) {
    FixtureResources resources;
    resources.Write("SysConfig", "{\"datas\": [" + Record(1, "one") + "]}");
    SysConfigMgr::Init();

    EXPECT_EQ(SysConfigMgr::CurrentConfig().resMinor, 1);
}

TEST(SysConfigMgr, AKeyOfTheWrongLengthIsReportedOnceWithoutTheKey) {
    FixtureResources resources;
    resources.Write("SysConfig", "{\"datas\": [" + Record(1, "Local", R"(, "debugKey": "secret-7")") + "," +
                                     Record(2, "Fine") + "]}");
    // Opened before Init so that a message logged while loading is caught.
    platform::LogCapture log;

    SysConfigMgr::Init();
    // Two more reads after Init would add lines if the check ran on each read; the count below
    // must stay at one.
    SysConfigMgr::CurrentConfig();
    SysConfigMgr::CurrentConfig();

    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("debugKey is 8 bytes")) << log.Lines()[0];
    EXPECT_TRUE(log.Contains("\"Local\""));
    // The message names the field, its length and the channel, but must not reveal the key itself.
    EXPECT_FALSE(log.Contains("secret-7"));
}

TEST(SysConfigMgr, KeysOfEveryCipherLengthPassQuietly) {
    FixtureResources resources;
    // Covers 24 bytes in record 1 and 32 in record 2, while the key left alone in each has 16.
    resources.Write("SysConfig",
                    "{\"datas\": [" + Record(1, "a", R"(, "debugKey": "0123456789abcdef01234567")") + "," +
                        Record(2, "b", R"(, "releaseKey": "0123456789abcdef0123456789abcdef")") + "]}");
    platform::LogCapture log;

    SysConfigMgr::Init();

    EXPECT_TRUE(log.Lines().empty());
}

TEST(SysConfigMgr, ABrokenResourceLogsAndLeavesAnEmptyRecord) {
    struct Broken {
        const char* label;
        std::optional<std::string> text;
        const char* logged;
    };
    // The malformed case has text where Id needs a number, and the message must give the path to
    // that field. An empty list is valid JSON but still leaves nothing to choose from.
    const Broken cases[] = {
        {"missing", std::nullopt, "is missing"},
        {"malformed", "{\"datas\": [{\"Id\": \"one\"}]}", "is malformed (field 'datas[0].Id'"},
        {"no record", "{\"datas\": []}", "has no channel record"},
    };
    for (const Broken& broken : cases) {
        SCOPED_TRACE(broken.label);
        FixtureResources resources;
        if (broken.text) resources.Write("SysConfig", *broken.text);
        platform::LogCapture log;

        SysConfigMgr::Init();

        EXPECT_TRUE(SysConfigMgr::Datas().empty());
        EXPECT_EQ(SysConfigMgr::CurrentConfig().channel, "");
        EXPECT_EQ(Config::Current().channel, "");
        EXPECT_TRUE(log.Contains(std::string("\"SysConfig\" ") + broken.logged)) << log.Lines().front();
    }
}

// A missing or malformed resource is not kept: every later read, the first Config read included, tries
// the resource again and so finds it once it can be read.
TEST(SysConfigMgr, ABrokenResourceIsReadAgainByTheNextRead) {
    for (const std::optional<std::string>& broken :
         {std::optional<std::string>(), std::optional<std::string>("{")}) {
        {
            // The inner scope ends the broken fixture before the mended one is created, so the two
            // do not overlap.
            FixtureResources resources;
            if (broken) resources.Write("SysConfig", *broken);
            platform::LogCapture log;
            SysConfigMgr::Init();
            EXPECT_FALSE(SysConfigMgr::IsLoaded());
            EXPECT_EQ(Config::Current().channel, "");
            // With nothing loaded the id still reads as 1, the same value an absent id gives.
            EXPECT_EQ(SysConfigMgr::CurrentID(), 1);
        }
        FixtureResources resources;
        resources.Write("SysConfig", "{\"datas\": [" + Record(1, "mended") + "]}");
        // There is no Init before this read: Config itself causes the new attempt, and the empty
        // record it returned above was not fixed for the run.
        EXPECT_EQ(Config::Current().channel, "mended") << broken.value_or("missing");
        EXPECT_TRUE(SysConfigMgr::IsLoaded());
    }
}

}  // namespace
