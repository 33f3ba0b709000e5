/*
 * Checks the list of lost levels: how losses and wins change it, how it is written to the
 * preference store as a compact JSON array, and how stored text is read back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/ProfileMgr.h"
#include "framework/core/Singleton.h"
#include "platform/loop/Engine.h"
#include "play/FailLevelMgr.h"

namespace {

struct FailLevelMgrTest : ::testing::Test {
    platform::Engine engine;  // its own empty preference store
    // The engine member exists before this body runs and outlives the destructor's body, so both
    // resets happen while its store is there.
    FailLevelMgrTest() { ResetSingletons(); }
    ~FailLevelMgrTest() override { ResetSingletons(); }
};

TEST_F(FailLevelMgrTest, TheListHoldsEachLostLevelOnceInOrderAndIsStoredCompact) {
    FailLevelMgr& fails = FailLevelMgr::Instance();
    fails.SetFail(12);
    fails.SetFail(40);
    fails.SetFail(12);
    fails.SetFail(41);
    EXPECT_EQ(ProfileMgr::GetString("FAIL_LEVEL_LIST_KEY"), "[12,40,41]");
    fails.RemoveFail(40);
    EXPECT_EQ(ProfileMgr::GetString("FAIL_LEVEL_LIST_KEY"), "[12,41]");

    // Text planted behind the manager's back, which a save would replace. The checks after it are
    // answered from the list in memory.
    ProfileMgr::SaveString("FAIL_LEVEL_LIST_KEY", "sentinel");
    fails.RemoveFail(7);
    EXPECT_EQ(ProfileMgr::GetString("FAIL_LEVEL_LIST_KEY"), "sentinel")
        << "winning an unlisted level writes nothing";
    EXPECT_TRUE(fails.CheckLevelFail(41));
    EXPECT_FALSE(fails.CheckLevelFail(40));
}

TEST_F(FailLevelMgrTest, AStoredListIsReadOnceAndAnUnreadableOneReadsAsEmpty) {
    struct Case {
        const char* stored;
        std::vector<int> list;
    };
    // Repeats collapse onto the first entry, and one element of the wrong type empties the whole
    // list: [1,"x"] gives nothing, not 1.
    const Case cases[] = {
        {"[3,5,3]", {3, 5}}, {"", {}}, {"{\"a\":1}", {}}, {"[1,\"x\"]", {}}, {"not json", {}},
    };
    for (const Case& c : cases) {
        // The text has to be stored before the fresh instance is asked, as it is read once.
        ResetSingletons();
        ProfileMgr::SaveString("FAIL_LEVEL_LIST_KEY", c.stored);
        EXPECT_EQ(FailLevelMgr::Instance().FailList(), c.list) << c.stored;
    }
}

}  // namespace
