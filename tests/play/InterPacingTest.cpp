/*
 * Runs a table of cases through the rule that decides whether an interstitial is shown when a
 * level starts.
 */
#include "play/InterPacing.h"

#include <gtest/gtest.h>

namespace {

CommConfigBean Config(int levelTime, bool timed, int every) {
    CommConfigBean config;
    config.leveltime_Inter = levelTime;
    config.inter_Timing = timed;
    config.showInterIndex = every;
    return config;
}

TEST(InterPacingTest, LevelStartInterByRule) {
    struct Case {
        const char* name;
        CommConfigBean config;
        bool allowed;
        bool longLevel;
        int index;
        bool shows;
    };
    // A pending skip comes first, then level time, then pacing by time, and the start index counts
    // last. In the last group -1 shows from the second start on, 0 shows at index 0 alone, and 3
    // shows at multiples such as 6. The row paced by time uses index 4, which -1 would otherwise
    // allow.
    const Case cases[] = {
        {"a pending skip", Config(0, false, -1), false, true, 4, false},
        {"level time after a long level", Config(1, false, 2), true, true, 1, true},
        {"level time after a short level", Config(1, false, -1), true, false, 4, false},
        {"paced by time", Config(0, true, -1), true, true, 4, false},
        {"the first start", Config(0, false, -1), true, false, 1, false},
        {"every start", Config(0, false, -1), true, false, 3, true},
        {"only at 0", Config(0, false, 0), true, false, 0, true},
        {"not at 2 with 0", Config(0, false, 0), true, false, 2, false},
        {"a multiple of 3", Config(0, false, 3), true, false, 6, true},
        {"not a multiple of 3", Config(0, false, 3), true, false, 4, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StartLevelShowsInter(c.config, c.allowed, c.longLevel, c.index), c.shows) << c.name;
}

}  // namespace
