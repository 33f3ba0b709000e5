/*
 * Checks that an explicit reachability setting wins over the BUBBLES_OFFLINE variable, and that
 * without one only the value "1" here means offline.
 */
#include "platform/net/Reachability.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace platform {
namespace {

TEST(ReachabilityTest, TheSettingOverridesTheEnvironment) {
    struct Case {
        const char* environment;  // BUBBLES_OFFLINE, or null when unset
        std::optional<bool> setting;
        bool reachable;
    };
    const Case cases[] = {
        {nullptr, std::nullopt, true}, {"1", std::nullopt, false},
        {"0", std::nullopt, true},     {"1", true, true},
        {nullptr, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.environment ? c.environment : "unset"));
        if (c.environment) {
            setenv("BUBBLES_OFFLINE", c.environment, 1);
        } else {
            unsetenv("BUBBLES_OFFLINE");
        }
        Reachability::Set(c.setting);
        EXPECT_EQ(Reachability::IsReachable(), c.reachable);
    }
    // The setting and the variable both belong to the whole process, so they are cleared lest
    // later tests inherit the last case.
    Reachability::Set(std::nullopt);
    unsetenv("BUBBLES_OFFLINE");
}

}  // namespace
}  // namespace platform
