/*
 * Checks how many shots a level gets from its failure count, its table row, the remote switches
 * and a stored record that limits the reduction. GetStepCount combines these; SetFail and
 * SetLevelFailCount feed the failure count, while SetMaster, SetNoMaster and a fetch after a win
 * change the record. The manager's state is static, so the order of calls within a test matters.
 * Counts and record live in the engine's preferences, and the last fixture serves the record from
 * a loopback backend.
 */
#include "play/DynamicDifficultyManagerNew.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/player/DataManager.h"
#include "data/tables/LevelConfig.h"
#include "framework/core/ProfileMgr.h"
#include "platform/data/PreferenceStore.h"
#include "platform/loop/Engine.h"
#include "tests/data/FixtureResources.h"
#include "tests/data/GameServicesFixture.h"

namespace {

using Manager = DynamicDifficultyManagerNew;

// A fresh run with level-table rows for levels 99, 150 and 151.
class ShotCountTest : public ::testing::Test {
  protected:
    ShotCountTest() {
        // Rows differ in one respect each. Level 150 adds up, 24 + 6 = 30, but 152 does not, 24 +
        // 5 = 29. Level 151 adds up, 10 + 20 = 30, yet its reduced count is too small, and 99 is a
        // good row below the level limit.
        resources_.Write("Data/LevelConfig", R"({"version": "1", "datas": [
            {"level": 99, "step": 30, "reduceStep": 24, "difference": 6},
            {"level": 150, "step": 30, "reduceStep": 24, "difference": 6},
            {"level": 151, "step": 30, "reduceStep": 10, "difference": 20},
            {"level": 152, "step": 30, "reduceStep": 24, "difference": 5}]})");
        for (const char* variant : {"Data/LevelConfig-D", "Data/LevelConfig-E"})
            resources_.Write(variant, R"({"version": "1", "datas": []})");
        LevelConfig::SetSource({});
        LevelConfig::Init();
        // The configuration is static, so a letter or switch set by an earlier test would
        // otherwise carry over.
        const CommConfigBean defaults;
        DataManager::SetCommConfig(defaults);
    }
    static void Config(const std::string& letter, bool easing) {
        CommConfigBean config;
        config.generatetype = letter;
        config.OverallDifficultyReduced.IsOpen = easing;
        DataManager::SetCommConfig(config);
    }

    // Declared first, so the engine exists before the resources are built and outlives them.
    platform::Engine engine_;
    FixtureResources resources_;
};

TEST_F(ShotCountTest, TheShotsOfALevelFollowItsFailuresAndTheRemoteSwitches) {
    struct Case {
        const char* what;
        int level;
        int failures;
        std::string letter;
        bool easing;
        int shots;
        int expected;
        LevelStepState state;
    };
    // The reduction needs fewer failures than the record's 6: with 2 the row's 24 applies, with 6
    // the file's 20 stays. Easing starts at 20 failures and gives half as many shots again: 20
    // becomes 30, and 15 becomes 22.5, cut to 22.
    const std::vector<Case> cases = {
        {"reduced: the row's count replaces the file's", 150, 2, "A", false, 20, 24,
         LevelStepState::difficult},
        {"failed as often as the record allows", 150, 6, "A", false, 20, 20, LevelStepState::normal},
        {"a reduced count of 10 is too few", 151, 0, "A", false, 20, 20, LevelStepState::normal},
        {"a row whose counts do not add up", 152, 0, "A", false, 20, 20, LevelStepState::normal},
        {"below level 100", 99, 0, "A", false, 20, 20, LevelStepState::normal},
        {"another strategy", 150, 0, "E", false, 20, 20, LevelStepState::normal},
        {"no row for the level", 160, 0, "A", false, 20, 20, LevelStepState::normal},
        {"eased after 20 failures", 150, 20, "E", true, 20, 30, LevelStepState::easy},
        {"easing truncates", 150, 25, "A", true, 15, 22, LevelStepState::easy},
        {"easing off", 150, 20, "E", false, 20, 20, LevelStepState::normal},
        {"19 failures are not enough", 150, 19, "E", true, 20, 20, LevelStepState::normal},
    };
    // Stores an open record with a FailureCount of 6, the limit that the failure numbers in the
    // table are chosen around.
    Manager::SetMaster();
    for (const Case& c : cases) {
        Config(c.letter, c.easing);
        // Overwrites the count rather than adding to it, so the many rows for level 150 do not
        // build on each other.
        Manager::SetLevelFailCount(c.level, c.failures);
        EXPECT_EQ(Manager::GetStepCount(c.level, c.level, c.shots, true), c.expected) << c.what;
        EXPECT_EQ(Manager::CurrentLevelDynamicState, c.state) << c.what;
        // The recorded step is the count finally granted, not the one passed in.
        EXPECT_EQ(Manager::CurrentLevelOriginalStep, c.expected) << c.what;
    }
}

TEST_F(ShotCountTest, EasingDecidesAloneAndADisplayRecordsNothing) {
    // The limit of 30 lies above the 20 failures used here, so both rules would apply and the
    // result shows which one wins.
    ProfileMgr::SaveString(Manager::StateSaveKey, R"({"IsOpen":true,"FailureCount":30})");
    Config("A", true);
    Manager::SetLevelFailCount(150, 20);
    EXPECT_EQ(Manager::GetStepCount(150, 150, 20, true), 30) << "eased, not reduced to 24";
    EXPECT_EQ(Manager::CurrentLevelDynamicState, LevelStepState::easy);
    EXPECT_EQ(NameOf(Manager::CurrentLevelDynamicState), "easy");

    // With easing off the same 20 failures fall under the record's 30, so the row's 24 is
    // returned. The last argument is false, so the state and step recorded by the previous call
    // must survive.
    Config("A", false);
    EXPECT_EQ(Manager::GetStepCount(150, 150, 20, false), 24);
    EXPECT_EQ(Manager::CurrentLevelDynamicState, LevelStepState::easy)
        << "a display leaves the level's state";
    EXPECT_EQ(Manager::CurrentLevelOriginalStep, 30);

    // Level 7 has no failures and is itself below 100, so getting 24 shows that the level limit,
    // like the row, goes by the second argument.
    EXPECT_EQ(Manager::GetStepCount(7, 150, 20, false), 24)
        << "failures of the level played, row of the one loaded";
}

TEST_F(ShotCountTest, FailuresAreCountedPerLevelAndTheDebugSwitchesSetTheRecord) {
    Manager::SetFail(150);
    Manager::SetFail(150);
    Manager::SetFail(151);
    EXPECT_EQ(Manager::FailCount(150), 2);
    // Each level has its own preference key, a fixed prefix followed by the level number.
    EXPECT_EQ(ProfileMgr::GetInt("DynamicDifficultyFailSaveKey151"), 1);

    EXPECT_FALSE(Manager::Ddsce());
    Manager::SetMaster();
    // Stops the test here if there is no record, since the lines below dereference the optional.
    ASSERT_TRUE(Manager::Ddsce());
    EXPECT_TRUE(Manager::Ddsce()->IsOpen);
    EXPECT_EQ(Manager::Ddsce()->FailureCount, 6);
    EXPECT_EQ(ProfileMgr::GetString(Manager::StateSaveKey), R"({"IsOpen":true,"FailureCount":6})");
    Manager::SetNoMaster();
    EXPECT_FALSE(Manager::Ddsce());
    // Removing the record deletes its key; no closed record is left in its place.
    EXPECT_FALSE(platform::Engine::Current().preferences().HasKey(Manager::StateSaveKey));
}

TEST(ShotCountRecordTest, AnUnreadableStoredRecordReadsAsNone) {
    platform::Engine engine;
    // The first value is cut off and does not parse; the second, below, is valid JSON but an array
    // instead of an object. Both must read as no record.
    ProfileMgr::SaveString(DynamicDifficultyManagerNew::StateSaveKey, "{\"IsOpen\":tru");
    EXPECT_FALSE(DynamicDifficultyManagerNew::Ddsce());
    ProfileMgr::SaveString(DynamicDifficultyManagerNew::StateSaveKey, "[1, 2]");
    EXPECT_FALSE(DynamicDifficultyManagerNew::Ddsce());
}

// The record fetched from the loopback tag service.
class StepRecordFetchTest : public GameServicesTest {
  protected:
    std::size_t Fetches() const {
        std::size_t n = 0;
        // Counts only requests for this tag, so other traffic to the backend does not disturb the
        // numbers.
        for (const auto& r : backend.Requests())
            n += r.query.find("key=DynamicDifficultyStep") != std::string::npos;
        return n;
    }
};

TEST_F(StepRecordFetchTest, AFetchedRecordIsStoredCachedAndKeptForLaterRuns) {
    backend.SetTag("DynamicDifficultyStep", R"({"IsOpen":true,"FailureCount":4})");
    // 201 and 99 lie just outside the range and come first, so a fetch wrongly made for either
    // would show in the count.
    Manager::SetSuccess(201);
    Manager::SetSuccess(99);
    Manager::SetSuccess(150);
    StepUntil([] { return Manager::Ddsce().has_value(); });
    EXPECT_EQ(Fetches(), 1u) << "only a win from level 100 to 200 fetches";
    EXPECT_EQ(Manager::Ddsce()->FailureCount, 4);
    EXPECT_EQ(ProfileMgr::GetString(Manager::StateSaveKey), R"({"IsOpen":true,"FailureCount":4})");

    Manager::SetSuccess(150);
    // Gives an unwanted request time to reach the backend before the count is checked again.
    Settle();
    EXPECT_EQ(Fetches(), 1u) << "a record has arrived once";

    // An empty or unreadable value changes nothing; a later run reads the stored record.
    for (const std::string value : {"", R"({"IsOpen":"sometimes"})"}) {
        backend.SetTag("DynamicDifficultyStep", value);
        const std::size_t before = backend.Requests().size();
        // Called directly, because a win no longer fetches once a record is there.
        Manager::GetDynamicDifficulty();
        StepUntilRequests(before + 1);
        EXPECT_EQ(Manager::Ddsce()->FailureCount, 4) << value;
    }
    Restart();
    ASSERT_TRUE(Manager::Ddsce());
    EXPECT_EQ(Manager::Ddsce()->FailureCount, 4);
}

TEST_F(StepRecordFetchTest, WithoutARecordEachWinInRangeFetchesAgain) {
    Manager::SetSuccess(120);
    StepUntilRequests(1);
    // 200 is the last level still in range. Waiting for the first request before this win keeps
    // the two fetches apart, and as no tag was set, neither brings a record.
    Manager::SetSuccess(200);
    StepUntilRequests(2);
    EXPECT_EQ(Fetches(), 2u);
    EXPECT_FALSE(Manager::Ddsce());
}

}  // namespace
