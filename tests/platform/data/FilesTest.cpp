/*
 * Exercises the file queries and the guarded directory delete on real temporary folders. The
 * delete takes its limit from the Engine alive at that moment: a target must lie inside that
 * engine's dataDir, and the folder itself does not count as inside. A refusal gives false and a
 * log line with "refused", while a target inside the folder that is already gone counts as
 * success.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "platform/core/Log.h"
#include "platform/data/AssetPaths.h"
#include "platform/data/Files.h"
#include "platform/loop/Engine.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

TEST(FilesTest, ExistsAndLengthAnswerForRegularFilesOnly) {
    const TempFolder folder;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the length is read.
    std::ofstream(folder.path() / "five.bin") << "12345";
    EXPECT_TRUE(FileExists(folder.path() / "five.bin"));
    EXPECT_EQ(FileLength(folder.path() / "five.bin"), 5u);
    EXPECT_EQ(ReadFileBytes(folder.path() / "five.bin"), "12345");
    // One path is missing and the other is a directory; both give no length at all rather than a
    // length of 0.
    for (const fs::path& notAFile : {folder.path() / "none.bin", folder.path()}) {
        EXPECT_FALSE(FileExists(notAFile)) << notAFile;
        EXPECT_EQ(FileLength(notAFile), std::nullopt) << notAFile;
    }
}

TEST(FilesTest, DeletesADirectoryInsideTheDataFolder) {
    const TempFolder data;
    Engine engine({.dataDir = data.path()});
    EXPECT_EQ(PersistentDataPath(), data.path());
    const fs::path channel = data.path() / "AssetBundles" / "test";
    fs::create_directories(channel / "levels");
    std::ofstream(channel / "levels" / "1.bytes") << "level";
    std::ofstream(data.path() / "prefs.keep") << "kept";

    EXPECT_TRUE(DeleteDataDirectory(channel));
    EXPECT_FALSE(fs::exists(channel));
    EXPECT_TRUE(fs::exists(data.path() / "prefs.keep"));
    EXPECT_TRUE(DeleteDataDirectory(channel)) << "a directory that is already gone is no failure";
}

TEST(FilesTest, RefusesToDeleteAnythingOutsideTheDataFolder) {
    const TempFolder data;
    const TempFolder outside;
    std::ofstream(outside.path() / "precious") << "keep";
    // By its spelling the link lies inside the data folder, but it leads outside, so comparing
    // path text alone would let it through.
    fs::create_directory_symlink(outside.path(), data.path() / "link");
    Engine engine({.dataDir = data.path()});
    // Both temporary folders share one parent, so data/../<name of outside> really reaches the
    // other folder.
    for (const fs::path& target :
         {data.path(), outside.path(), data.path() / ".." / outside.path().filename(), data.path() / "link",
          fs::path("relative")}) {
        LogCapture log;
        EXPECT_FALSE(DeleteDataDirectory(target)) << target;
        EXPECT_TRUE(log.Contains("refused")) << target;
    }
    EXPECT_TRUE(fs::exists(outside.path() / "precious"));
    EXPECT_TRUE(fs::exists(data.path()));
}

TEST(FilesTest, WithoutAnEngineThereIsNoDataFolderToDeleteIn) {
    const TempFolder folder;
    // The folder exists and could be deleted, so the refusal comes from there being no engine.
    fs::create_directory(folder.path() / "inner");
    LogCapture log;
    EXPECT_FALSE(DeleteDataDirectory(folder.path() / "inner"));
    EXPECT_TRUE(log.Contains("refused"));
    EXPECT_TRUE(fs::exists(folder.path() / "inner"));
}

}  // namespace
