/*
 * Checks that AppRestarter hands a command line to an injected launcher and reads the returned
 * string as the outcome: empty means success, other text is the error to log. Lambdas stand in as
 * launchers at first; only the death test uses ExecSelf, in a child process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/android/AppRestarter.h"
#include "platform/core/Log.h"

using namespace platform;

namespace {

TEST(AppRestarterTest, HandsTheProgramsOwnCommandLineToTheLauncher) {
    std::vector<std::string> launched;
    AppRestarter restarter([&](const std::vector<std::string>& argv) {
        launched = argv;
        return std::string();
    });
    EXPECT_TRUE(restarter.Restart());
    const std::vector<std::string> own = AppRestarter::OwnCommandLine();
    ASSERT_FALSE(own.empty());
    EXPECT_NE(own[0].find("test_platform"), std::string::npos);
    EXPECT_EQ(launched, own);
    EXPECT_EQ(restarter.launches().size(), 1u);
}

TEST(AppRestarterTest, AFailedLaunchIsLoggedAndReported) {
    LogCapture log;
    AppRestarter restarter([](const std::vector<std::string>&) { return std::string("no launcher"); },
                           {"game"});
    EXPECT_FALSE(restarter.Restart());
    EXPECT_TRUE(log.Contains("restart failed: no launcher"));
    // This launcher would report success, so the failure below comes from the empty command line
    // alone.
    AppRestarter unknown([](const std::vector<std::string>&) { return std::string(); },
                         std::vector<std::string>{});
    EXPECT_FALSE(unknown.Restart());
}

// The real launcher replaces the process: the re-executed test program only lists its tests and
// exits 0, while a launcher that returned would reach the exit code 3.
TEST(AppRestarterDeathTest, ReExecutesTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Listing also keeps the re-executed program from running this death test again, which would
    // restart it without end.
    const std::vector<std::string> argv = {AppRestarter::OwnCommandLine().at(0), "--gtest_list_tests",
                                           "--gtest_filter=AppRestarterDeathTest.*"};
    EXPECT_EXIT(
        {
            AppRestarter restarter(AppRestarter::ExecSelf, argv);
            restarter.Restart();
            std::_Exit(3);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
