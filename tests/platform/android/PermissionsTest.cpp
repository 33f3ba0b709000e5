/*
 * Checks the simulated permission dialog: Request() picks one of three callbacks by the configured
 * answer, and IsGranted() reflects the outcome. Grants can also be set directly, without a
 * request.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/android/Permissions.h"

using namespace platform;

namespace {

constexpr const char* kNotify = "android.permission.POST_NOTIFICATIONS";

TEST(PermissionsTest, ARequestGetsTheConfiguredAnswer) {
    const struct {
        PermissionAnswer answer;
        const char* callback;
        bool grantedAfter;
    } cases[] = {
        {PermissionAnswer::Granted, "granted", true},
        {PermissionAnswer::Denied, "denied", false},
        {PermissionAnswer::DeniedAndDontAskAgain, "never", false},
    };
    for (const auto& c : cases) {
        Permissions permissions;
        permissions.SetAnswer(c.answer);
        // Holds the prefix of the callback that ran and the name it was given. It is read right
        // after Request() with no engine step between, so the callback has to run inside the call.
        std::string called;
        permissions.Request(kNotify, platform::kUnbound,
                            {[&](const std::string& n) { called = "granted:" + n; },
                             [&](const std::string& n) { called = "denied:" + n; },
                             [&](const std::string& n) { called = "never:" + n; }});
        EXPECT_EQ(called, std::string(c.callback) + ":" + kNotify);
        EXPECT_EQ(permissions.IsGranted(kNotify), c.grantedAfter);
        EXPECT_EQ(permissions.requests().size(), 1u);
    }
}

TEST(PermissionsTest, GrantsComeFromSettingsAndMissingCallbacksAreSkipped) {
    Permissions permissions;
    EXPECT_FALSE(permissions.IsGranted(kNotify));
    permissions.SetGranted(kNotify, true);
    EXPECT_TRUE(permissions.IsGranted(kNotify));
    permissions.SetGranted(kNotify, false);
    EXPECT_FALSE(permissions.IsGranted(kNotify));
    // With no callbacks given, the one chosen by the answer must be tested before it is called;
    // the request is still recorded.
    permissions.Request(kNotify, platform::kUnbound, {});
    EXPECT_EQ(permissions.requests().size(), 1u);
}

}  // namespace
