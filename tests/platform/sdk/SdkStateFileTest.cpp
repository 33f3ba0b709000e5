/*
 * Puts directories where files are expected and checks that loading and saving them fail softly,
 * with a log line or an error instead of a crash or a deletion. The first test goes through the
 * services that keep state, the second uses SdkStateFile directly, and the third gives a directory
 * to the script loader.
 */
#include "platform/sdk/SdkStateFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "SdkRun.h"
#include "platform/core/Log.h"
#include "platform/sdk/AdPrivacy.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/AttributionService.h"
#include "platform/sdk/ConsentPlatform.h"
#include "platform/sdk/SdkScript.h"

namespace {

namespace fs = std::filesystem;

// A directory where a stand-in keeps its state: the stand-in starts afresh and says why, and the
// directory stays as it was.
TEST(SdkStateFileTest, ADirectoryInPlaceOfAStateFileIsLoggedAndTheStandInStartsAfresh) {
    const struct {
        std::string_view file;
        std::function<void()> start;
    } cases[] = {
        {platform::AnalyticsService::kStateFile, [] { platform::AnalyticsService::Current(); }},
        {platform::AttributionService::kStateFile, [] { platform::AttributionService::Current(); }},
        {platform::ConsentPlatform::kStateFile, [] { platform::ConsentPlatform::Current(); }},
        {platform::AdPrivacy::kStateFile, [] { platform::AdPrivacy::Current(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file));
        // Each case gets its own data folder, and the directory has to be in place before the
        // service starts and loads its state.
        SdkRun run;
        const fs::path state = run.folder() / c.file;
        fs::create_directories(state / "inside");
        // Capturing begins before the start, since the message may come while the service is being
        // created.
        platform::LogCapture log;
        c.start();
        run.engine().StepFrames(2);
        EXPECT_TRUE(log.Contains("cannot be read"));
        EXPECT_TRUE(fs::is_directory(state / "inside"));
    }
}

TEST(SdkStateFileTest, SavingOverADirectoryFailsWithALogLineAndLeavesItAlone) {
    SdkRun run;
    // The inner directory keeps this path from being an empty directory, and its survival shows
    // that Save removed nothing.
    const fs::path state = run.folder() / "state.json";
    fs::create_directories(state / "inside");
    const platform::SdkStateFile file(state);
    platform::LogCapture log;
    // An unreadable state loads as an empty object, the same value a caller can go on with when
    // nothing was saved.
    EXPECT_EQ(file.Load(), platform::Json::object());
    file.Save({{"kept", 1}});
    EXPECT_TRUE(log.Contains("cannot be replaced"));
    EXPECT_TRUE(fs::is_directory(state / "inside"));
}

TEST(SdkStateFileTest, ADirectoryGivenAsTheSdkScriptIsRefusedWithItsName) {
    const TempFolder folder;
    const platform::SdkResult loaded = platform::SdkScript::Load(folder.path());
    EXPECT_FALSE(loaded.ok());
    EXPECT_NE(loaded.error.find("cannot read the SDK script " + folder.path().string()), std::string::npos);
}

}  // namespace
