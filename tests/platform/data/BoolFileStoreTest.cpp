/*
 * Checks a store of named booleans kept in a text file of key=value lines. The constructor reads
 * the file, Set() changes memory only, and Flush() writes it out, so the tests open a second store
 * on the same path to see what was saved.
 */
#include "platform/data/BoolFileStore.h"

#include <gtest/gtest.h>

#include <fstream>

#include "TempFolder.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

TEST(BoolFileStoreTest, FlushedValuesSurviveAndUnflushedOnesDoNot) {
    TempFolder folder;
    // Nothing here makes the audio folder, so Flush() has to.
    const auto file = folder.path() / "audio" / "switches";
    {
        BoolFileStore store(file);
        EXPECT_TRUE(store.Get("AudioEnable", true));
        store.Set("AudioEnable", false);
        store.Set("Other", true);
        EXPECT_FALSE(store.Get("AudioEnable", true));
        ASSERT_TRUE(store.Flush());
        // Set after the flush and so lost: the destructor must not write.
        store.Set("Other", false);
    }
    const BoolFileStore store(file);
    EXPECT_FALSE(store.Get("AudioEnable", true));
    EXPECT_TRUE(store.Get("Other", false));
    EXPECT_FALSE(store.Get("Missing", false));
}

TEST(BoolFileStoreTest, AMalformedFileReadsAsEmptyWithALogLine) {
    // The last text starts with a good line, yet Other reads as missing below: one bad line
    // discards the whole file.
    for (const char* text : {"AudioEnable=2\n", "AudioEnable\n", "=1\n", "Other=1\n\x01\x02 junk"}) {
        SCOPED_TRACE(text);
        TempFolder folder;
        const auto file = folder.path() / "switches";
        std::ofstream(file) << text;
        LogCapture log;
        BoolFileStore store(file);
        EXPECT_TRUE(log.Contains("malformed"));
        EXPECT_TRUE(store.Get("AudioEnable", true));
        EXPECT_FALSE(store.Get("Other", false));

        store.Set("AudioEnable", false);
        ASSERT_TRUE(store.Flush());
        EXPECT_FALSE(BoolFileStore(file).Get("AudioEnable", true));
    }
}

TEST(BoolFileStoreTest, BadKeysAndUnwritableFilesAreRefusedWithALogLine) {
    TempFolder folder;
    std::ofstream(folder.path() / "plain") << "a file, not a folder";
    // The parent is a plain file, so the write fails whatever rights the user has.
    BoolFileStore store(folder.path() / "plain" / "switches");
    LogCapture log;
    // '=' and line breaks separate entries in the file, so a key holding them could not be read
    // back.
    store.Set("a=b", true);
    store.Set("line\nbreak", true);
    EXPECT_FALSE(store.Get("a=b", false));
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(log.Contains("cannot write"));
}

}  // namespace
}  // namespace platform
