/*
 * Puts the preference store through reopening, file damage, lock contention and sudden process
 * death, on real SQLite files in temporary folders. One store writes, its destruction, EndFrame or
 * Save moves the changes to the file, and a second store on the same folder shows what arrived.
 * Getters answer from memory, so only another store proves that a write reached the file. Some
 * tests open the database through sqlite3 themselves to plant bad rows or hold a lock, which ties
 * them to the table name prefs and its key and value columns.
 */
#include "platform/data/PreferenceStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "TempFolder.h"
#include "platform/core/Log.h"
#include "platform/loop/Engine.h"

namespace platform {
namespace {

std::filesystem::path DatabaseIn(const TempFolder& folder) {
    return folder.path() / PreferenceStore::kFileName;
}

// Binary mode keeps the bytes exact for comparison; a file that cannot be opened reads as an empty
// string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Runs `body` in a child process that never returns into the test.
template <typename Body>
pid_t Spawn(Body body) {
    // The child sees 0 here and the parent sees the child's id, which the caller must pass to
    // waitpid.
    const pid_t pid = fork();
    if (pid == 0) {
        body();
        // Skips exit handlers and static destructors, which belong to the parent's test run.
        // Objects local to `body` are already destroyed by now, so a store made inside it has had
        // its final save.
        _exit(0);
    }
    return pid;
}

TEST(PreferenceStoreTest, ValuesSurviveReopenWithTheirTypes) {
    TempFolder folder;
    {
        PreferenceStore store(folder.path());
        store.SetInt("level", 42);
        store.SetFloat("volume", 0.7f);
        store.SetString("name", "Ann Lee");
        // Digits stored as text must come back as text: the type is kept, not guessed from the
        // content.
        store.SetString("digits", "123");
        store.SetInt("gone", 1);
        // Puts "gone" into the file, so the delete below has to remove a saved row and not just a
        // pending change.
        store.EndFrame();
        store.DeleteKey("gone");
        store.SetInt("level", 43);
    }  // the last frame's changes are saved on destruction

    PreferenceStore store(folder.path());
    EXPECT_EQ(store.GetInt("level"), 43);
    // A float fits into SQLite's 8-byte REAL without loss, so exact equality can be asked for.
    EXPECT_EQ(store.GetFloat("volume"), 0.7f);
    EXPECT_EQ(store.GetString("name"), "Ann Lee");
    EXPECT_EQ(store.GetString("digits"), "123");
    EXPECT_EQ(store.GetInt("digits", -1), -1) << "text is not read as a number";
    EXPECT_EQ(store.GetInt("volume", -1), -1);
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_EQ(store.GetInt("gone", 5), 5);
    EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");
}

TEST(PreferenceStoreTest, BoundToAnEngineItSavesAtEveryFrameEnd) {
    TempFolder folder;
    Engine engine;
    {
        PreferenceStore store(folder.path(), engine);
        store.SetInt("coins", 9);
        // A second store sees only what is in the file, and no frame has ended yet. It is a
        // temporary, so it is gone again before the engine steps.
        EXPECT_FALSE(PreferenceStore(folder.path()).HasKey("coins"));
        engine.Step();
        EXPECT_EQ(PreferenceStore(folder.path()).GetInt("coins"), 9);
    }
    // The engine outlives the store, so a hook left behind would call into a destroyed object
    // here.
    engine.Step();  // the store's hook left with it
}

TEST(PreferenceStoreTest, DeleteAllClearsTheFileAndKeepsLaterWrites) {
    TempFolder folder;
    {
        PreferenceStore store(folder.path());
        store.SetInt("a", 1);
        store.SetString("b", "x");
    }
    {
        PreferenceStore store(folder.path());
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("a"));
        // The clearing and this write fall into the same frame. The clearing has to be applied
        // first, or it would wipe "after" as well.
        store.SetInt("after", 2);
        store.EndFrame();
    }
    PreferenceStore store(folder.path());
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetInt("after"), 2);
}

TEST(PreferenceStoreTest, DamagedDatabaseIsKeptAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        void (*damage)(const std::filesystem::path& file);
    };
    const Case cases[] = {
        {"not a database",
         [](const std::filesystem::path& file) { std::ofstream(file) << "no tables here"; }},
        {"truncated",
         [](const std::filesystem::path& file) {
             // Cuts off the later pages but leaves the header at the start, so the file still
             // looks like a SQLite database.
             std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        {
            PreferenceStore store(folder.path());
            // 500 values of 100 characters make at least 50,000 bytes, so half of the file still
            // holds many pages.
            for (int i = 0; i < 500; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'v'));
        }
        c.damage(DatabaseIn(folder));
        // Read before the store opens the file, as the reference for the copy that is kept aside.
        const std::string damaged = ReadFile(DatabaseIn(folder));

        LogCapture log;
        {
            PreferenceStore store(folder.path());
            EXPECT_FALSE(store.HasKey("key1"));
            store.SetInt("fresh", 1);
        }
        // One line for the whole run: the write and the save into the fresh file add no further
        // messages.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains("damaged"));
        EXPECT_EQ(ReadFile(folder.path() / "prefs.sqlite.damaged"), damaged);
        EXPECT_EQ(PreferenceStore(folder.path()).GetInt("fresh"), 1);
    }
}

// Rewrites one key inside the key index's own page, leaving the table row as it was: the file still
// passes a quick structural check, but a lookup by that key no longer finds its row.
void DamageKeyIndex(const std::filesystem::path& file, const std::string& key, const std::string& damaged) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* query = nullptr;
    // The primary key on a text column gives the table an automatic index, and rootpage is where
    // that index starts. With a handful of keys the whole index fits on this one page, so there
    // are no child pages to search.
    sqlite3_prepare_v2(
        db,
        "SELECT (SELECT rootpage FROM sqlite_master WHERE type = 'index' AND tbl_name = 'prefs'), "
        "(SELECT page_size FROM pragma_page_size)",
        -1, &query, nullptr);
    ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
    const long root = sqlite3_column_int(query, 0);
    const long pageSize = sqlite3_column_int(query, 1);
    sqlite3_finalize(query);
    sqlite3_close(db);
    ASSERT_GT(root, 0);

    std::string bytes = ReadFile(file);
    // SQLite numbers pages from 1, so page 3 with a page size of 4096 starts at byte 2 * 4096 =
    // 8192.
    std::string page = bytes.substr((root - 1) * pageSize, pageSize);
    const size_t at = page.find(key);
    ASSERT_NE(at, std::string::npos);
    // Overwrites exactly as many bytes as `damaged` has, so nothing after them moves. It should be
    // as long as `key` and keep its place in the sort order: "coinz" still sorts before "stars",
    // so the index looks well ordered.
    bytes.replace((root - 1) * pageSize + at, damaged.size(), damaged);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(PreferenceStoreTest, ADamagedKeyIndexIsFoundKeptAsideAndLogged) {
    TempFolder folder;
    {
        PreferenceStore store(folder.path());
        store.SetString("CurrentLevel", "7");
        store.SetInt("coins", 5);
        store.SetInt("stars", 2);
    }
    DamageKeyIndex(DatabaseIn(folder), "coins", "coinz");
    const std::string damaged = ReadFile(DatabaseIn(folder));

    LogCapture log;
    {
        PreferenceStore store(folder.path());
        // The row for "stars" was not touched, yet it is gone too: one bad index entry makes the
        // store give up the whole file.
        EXPECT_FALSE(store.HasKey("stars")) << "the damaged file is not read";
        store.SetInt("coins", 6);
    }
    EXPECT_TRUE(log.Contains("damaged"));
    // Comparing inside EXPECT_TRUE keeps a failure from printing two binary databases.
    EXPECT_TRUE(ReadFile(folder.path() / "prefs.sqlite.damaged") == damaged) << "kept as it was";
    // The fresh file keeps one row per key: each save replaces, the next load sees the last value.
    PreferenceStore(folder.path()).SetInt("coins", 7);
    EXPECT_EQ(PreferenceStore(folder.path()).GetInt("coins"), 7);
}

TEST(PreferenceStoreTest, AnEmptyFileStartsEmptyAndSaysSo) {
    TempFolder folder;
    // Opening the stream is enough to create the file with no bytes. SQLite accepts such a file as
    // a new database without complaint, so the notice has to come from the store.
    std::ofstream(DatabaseIn(folder)).flush();
    LogCapture log;
    {
        PreferenceStore store(folder.path());
        store.SetInt("coins", 5);
    }
    EXPECT_TRUE(log.Contains("is empty (0 bytes)"));
    EXPECT_EQ(PreferenceStore(folder.path()).GetInt("coins"), 5);
}

TEST(PreferenceStoreTest, AFileItCannotReadButThatIsNotCorruptStaysWhereItIs) {
    TempFolder folder;
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(DatabaseIn(folder).c_str(), &other), SQLITE_OK);
    // A sound database whose prefs table has the wrong columns: the store cannot use it, but
    // nothing in it is corrupt, so it must not be moved aside.
    ASSERT_EQ(sqlite3_exec(other, "CREATE TABLE prefs (something_else)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);

    LogCapture log;
    PreferenceStore store(folder.path());
    store.SetInt("coins", 5);
    EXPECT_EQ(store.GetInt("coins"), 5) << "the values live in memory meanwhile";
    EXPECT_TRUE(std::filesystem::exists(DatabaseIn(folder)));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "prefs.sqlite.damaged"));
    EXPECT_FALSE(log.Contains("damaged"));
}

TEST(PreferenceStoreTest, ASecondDamagedFileDoesNotReplaceTheFirstKeptOne) {
    TempFolder folder;
    std::ofstream(DatabaseIn(folder)) << "first";
    // This temporary store does a full round: it sets the damaged file aside on opening and saves
    // "k" into a fresh one on destruction. The next line then overwrites that fresh file.
    PreferenceStore(folder.path()).SetInt("k", 1);
    std::ofstream(DatabaseIn(folder)) << "second";
    PreferenceStore(folder.path()).SetInt("k", 1);
    EXPECT_EQ(ReadFile(folder.path() / "prefs.sqlite.damaged"), "first");
    // The plain name is taken by now, so the second file gets a number after it.
    EXPECT_EQ(ReadFile(folder.path() / "prefs.sqlite.damaged2"), "second");
}

TEST(PreferenceStoreTest, UnreadableValuesAreSkippedWithALogLine) {
    TempFolder folder;
    // Also creates the prefs table, which the INSERT below needs.
    PreferenceStore(folder.path()).SetInt("good", 7);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(DatabaseIn(folder).c_str(), &db), SQLITE_OK);
    // A blob and a NULL are neither number nor text, and 9999999999 is above 2147483647, the
    // largest 32-bit int. That makes the 3 in the log line, while the good row beside them still
    // loads.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES ('blob', x'00ff'), ('null', NULL), "
                           "('huge', 9999999999)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    LogCapture log;
    const PreferenceStore store(folder.path());
    EXPECT_EQ(store.GetInt("good"), 7);
    EXPECT_FALSE(store.HasKey("blob"));
    EXPECT_FALSE(store.HasKey("null"));
    EXPECT_FALSE(store.HasKey("huge"));
    EXPECT_TRUE(log.Contains("ignored 3 unreadable values"));
}

TEST(PreferenceStoreTest, AWriteBlockedByAnotherConnectionIsRetriedNotLost) {
    TempFolder folder;
    PreferenceStore store(folder.path());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(DatabaseIn(folder).c_str(), &other), SQLITE_OK);
    // Takes the write lock at once, not at the first write, so the store's saves fail from here
    // on.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    LogCapture log;
    store.SetInt("coins", 5);
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.Lines().size(), 1u) << "one line per failing stretch, not per frame";
    EXPECT_EQ(store.GetInt("coins"), 5);

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The change stayed pending through both failed saves, so nothing has to be set again.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(folder.path()).GetInt("coins"), 5);
}

TEST(PreferenceStoreTest, AFileBusyPastTheOpenBudgetIsOpenedAtALaterSaveKeepingTheRunsChanges) {
    TempFolder folder;
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(DatabaseIn(folder).c_str(), &other), SQLITE_OK);
    // The exclusive transaction stays open, so the store cannot even read the file. 'late' is
    // inserted inside it and becomes visible to others only with the COMMIT below.
    ASSERT_EQ(sqlite3_exec(other,
                           "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value);"
                           "INSERT INTO prefs VALUES ('gems', 3), ('old', 1);"
                           "BEGIN EXCLUSIVE; INSERT INTO prefs VALUES ('late', 2);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);

    LogCapture log;
    // Construction succeeds although the file is held; the store starts without the file's values.
    PreferenceStore store(folder.path());
    EXPECT_TRUE(log.Contains("busy"));
    store.SetInt("coins", 5);
    // 'old' has not been loaded yet, so the deletion must be remembered as a change. Erasing it
    // from memory alone would let the row return once the file is read.
    store.DeleteKey("old");
    EXPECT_FALSE(store.Save()) << "still held";
    EXPECT_EQ(store.GetInt("coins"), 5);

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The first save that gets in also opens and loads the file, then lays the run's changes over
    // it: "coins" is added, "old" removed, "gems" and "late" stay.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.GetInt("gems"), 3) << "the file's values arrive under the run's changes";
    EXPECT_EQ(store.GetInt("late"), 2);
    EXPECT_FALSE(store.HasKey("old"));

    const PreferenceStore reopened(folder.path());
    EXPECT_EQ(reopened.GetInt("coins"), 5);
    EXPECT_EQ(reopened.GetInt("gems"), 3);
    EXPECT_FALSE(reopened.HasKey("old"));
}

TEST(PreferenceStoreTest, AKilledProcessLosesAtMostTheFrameInProgress) {
    TempFolder folder;
    // Carries the number of each finished frame from the child to the parent.
    int channel[2];
    ASSERT_EQ(pipe(channel), 0);
    const pid_t child = Spawn([&] {
        close(channel[0]);
        PreferenceStore store(folder.path());
        for (int frame = 1;; ++frame) {
            // Two keys per frame: both or neither may survive.
            store.SetInt("frame", frame);
            store.SetInt("frame" + std::to_string(frame), frame);
            store.EndFrame();
            // Sent only after EndFrame has returned, so a number the parent has read stands for a
            // finished frame.
            if (write(channel[1], &frame, sizeof frame) != sizeof frame) _exit(1);
        }
    });
    // With its own write end still open, the parent would wait forever in read if the child died
    // early.
    close(channel[1]);
    int reported = 0;
    // Stops at frame 50, or sooner if the pipe closes, which the assertion on `reported` then
    // catches.
    for (int frame = 0; reported < 50 && read(channel[0], &frame, sizeof frame) == sizeof frame;)
        reported = frame;
    // SIGKILL cannot be caught, so no destructor in the child gets to save anything. Waiting for
    // the child afterwards makes sure its file locks are gone before the store is reopened.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(channel[0]);
    ASSERT_EQ(reported, 50);

    LogCapture log;
    const PreferenceStore store(folder.path());
    EXPECT_TRUE(log.Lines().empty());
    const int last = store.GetInt("frame");
    // The child may have finished more frames between its fiftieth report and the kill, so a
    // higher number is fine.
    EXPECT_GE(last, reported);
    for (int frame = 1; frame <= last; ++frame) {
        EXPECT_EQ(store.GetInt("frame" + std::to_string(frame)), frame) << "frame " << frame;
    }
    // A numbered key beyond "frame" would mean that only half of a frame was saved.
    EXPECT_FALSE(store.HasKey("frame" + std::to_string(last + 1)));
}

TEST(PreferenceStoreTest, TwoProcessesWritingAtOnceKeepEachOthersKeys) {
    TempFolder folder;
    constexpr int kFrames = 200;
    const auto writeFrames = [&](const std::string& prefix) {
        // Opened inside the lambda, so after the fork each process has a connection of its own;
        // SQLite connections must not be carried across a fork.
        PreferenceStore store(folder.path());
        for (int frame = 0; frame < kFrames; ++frame) {
            store.SetInt(prefix + std::to_string(frame), frame);
            store.EndFrame();
        }
        // The last frames may still be pending if the other process held the file, so the save is
        // tried up to 100 times before the store goes away.
        for (int attempt = 0; attempt < 100 && !store.Save(); ++attempt) {
        }
    };
    const pid_t child = Spawn([&] { writeFrames("child"); });
    writeFrames("parent");
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    const PreferenceStore store(folder.path());
    for (int frame = 0; frame < kFrames; ++frame) {
        // Frames start at 0, so the fallback -1 cannot be mistaken for a stored value.
        EXPECT_EQ(store.GetInt("child" + std::to_string(frame), -1), frame);
        EXPECT_EQ(store.GetInt("parent" + std::to_string(frame), -1), frame);
    }
}

}  // namespace
}  // namespace platform
