#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "data/backend/UserNetInfo.h"
#include "platform/data/PreferenceStore.h"
#include "platform/json/JsonRecord.h"
#include "tests/screens/PanelGameFixture.h"

namespace {

namespace fs = std::filesystem;

// When the preference file last changed: a frame whose end saved something moves it.
fs::file_time_type LastSave(const fs::path& folder) {
    std::error_code error;
    const fs::file_time_type wal =
        fs::last_write_time(folder / (std::string(platform::PreferenceStore::kFileName) + "-wal"), error);
    return error ? fs::file_time_type{} : wal;
}

// A child process wins level 1 and ends itself with SIGKILL right after save number `killAt` of the win
// (counted from the victory); it writes its data folder to `channel` first. It exits 0 when the win had
// fewer saves than that, once the win dialog is up.
[[noreturn]] void WinAndDieAtSave(int killAt, int channel) {
    {
        struct Run : PanelGameFixture {
        } run;
        PanelGameFixture::RecordDialogs({DialogName::DialogWin});
        run.Open(1);
        run.PlayUntilReady();
        const std::string folder = run.engine.dataDir().string() + "\n";
        if (write(channel, folder.data(), folder.size()) != static_cast<ssize_t>(folder.size())) _exit(3);
        GamePlayCtr::Instance().AnnounceVictory();
        int saves = 0;
        int framesWithDialog = 0;
        for (int frame = 0; frame < 1200 && framesWithDialog < 30; ++frame) {
            const fs::file_time_type before = LastSave(run.engine.dataDir());
            run.engine.Step();
            if (LastSave(run.engine.dataDir()) != before && ++saves == killAt) kill(getpid(), SIGKILL);
            if (PanelGameFixture::Dialog(DialogName::DialogWin)) ++framesWithDialog;
        }
        // Every frame's end has saved; leaving without tearing down keeps the data folder for the parent.
        _exit(framesWithDialog > 0 ? 0 : 4);
    }
}

// Whatever save of a win the process dies after, the next start finds the win whole or not at all: the
// stars and the unlock of the next level never without the current level that goes with them.
TEST(LevelWinKilledTest, AProcessEndedAtAnySaveOfAWinLeavesTheOldProgressOrTheNew) {
    int killed = 0;
    for (int killAt = 1; killAt <= 40; ++killAt) {
        SCOPED_TRACE("killed after save " + std::to_string(killAt));
        int channel[2];
        ASSERT_EQ(pipe(channel), 0);
        const pid_t child = fork();
        if (child == 0) {
            close(channel[0]);
            WinAndDieAtSave(killAt, channel[1]);
        }
        close(channel[1]);
        std::string folder;
        char c = 0;
        while (read(channel[0], &c, 1) == 1 && c != '\n') folder += c;
        close(channel[0]);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_FALSE(folder.empty()) << "the child did not reach the level";
        const bool wasKilled = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        ASSERT_TRUE(wasKilled || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << "status " << status;

        {
            const platform::PreferenceStore store(folder);
            UserNetInfo saved;
            if (const std::string text = store.GetString("user_info"); !text.empty()) {
                ASSERT_TRUE(platform::FromJsonText(text, saved));
            }
            const bool current = saved.CurrentLevel >= 2;
            EXPECT_EQ(store.GetInt("LevelUnlocked-2") == 1, current) << "the next level unlocked";
            EXPECT_EQ(store.GetInt("LevelStar-1") > 0, current) << "the level's stars";
            if (!wasKilled) {
                EXPECT_TRUE(current) << "a whole win keeps it";
            }
        }
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        if (!wasKilled) break;
        ++killed;
    }
    EXPECT_GT(killed, 0) << "a win saves at least once";
}

}  // namespace
