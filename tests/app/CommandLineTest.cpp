/*
 * Runs argument lists through ParseCommandLine and checks the outcome, the stored options and the
 * text on each stream. Parse() gives each call fresh options and captures both streams as strings,
 * so one case cannot colour the next. Help must leave the error text empty, a refusal must leave
 * the normal output empty, and an accepted line is judged by its options.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

struct Parsed {
    ParseOutcome outcome;
    AppOptions options;
    std::string out;
    std::string err;
};

Parsed Parse(const std::vector<std::string>& args) {
    // Run is only a starting value that the parser's result replaces. The options start from their
    // defaults, so a field that no flag sets shows its default.
    Parsed parsed{ParseOutcome::Run, {}, {}, {}};
    std::ostringstream out;
    std::ostringstream err;
    parsed.outcome = ParseCommandLine(args, parsed.options, out, err);
    parsed.out = out.str();
    parsed.err = err.str();
    return parsed;
}

TEST(CommandLineTest, HelpPrintsTheUsageOfEveryFlagOnStdout) {
    // The bad --level value after --help must not turn the help into a refusal.
    const Parsed help = Parse({"--headless", "--help", "--level", "abc"});
    EXPECT_EQ(help.outcome, ParseOutcome::Help);
    EXPECT_EQ(help.err, "");
    for (const char* flag : {"--frames N", "--level N", "--start NAME", "--dump FILE", "--gallery DIR",
                             "--only PATTERN", "--clock", "--data-dir DIR", "screen: <panel>"})
        EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
}

// Every refusal names the flag and what it takes, then gives the usage, before anything starts.
TEST(CommandLineTest, AWrongCommandLineIsRefusedNamingTheFlagAndWhatItTakes) {
    // Each line is only the start of the message, so some rows leave out the range. 0 and
    // 2147483648 lie just outside 1-2147483647, " 7" shows that a leading space is not skipped,
    // and February 30 is well formed but no real day. The path rows need /no/such to be absent on
    // the machine that runs the test.
    const struct {
        std::vector<std::string> args;
        const char* line;
    } cases[] = {
        {{"--level", "abc"}, "--level \"abc\": takes a level number 1-2147483647"},
        {{"--level", "0"}, "--level \"0\": takes a level number 1-2147483647"},
        {{"--level", "-3"}, "--level \"-3\": takes a level number"},
        {{"--level", "1.5"}, "--level \"1.5\": takes a level number"},
        {{"--level", "2147483648"}, "--level \"2147483648\": takes a level number"},
        {{"--level", " 7"}, "--level \" 7\": takes a level number"},
        {{"--unlock-level", "0"}, "--unlock-level \"0\": takes a level number"},
        {{"--frames", "-1"}, "--frames \"-1\": takes a number of frames 1-2147483647"},
        {{"--frames", "0"}, "--frames \"0\": takes a number of frames"},
        {{"--frames", "abc"}, "--frames \"abc\": takes a number of frames"},
        {{"--frames"}, "--frames takes N"},
        {{"--start", "PanelNope"},
         "--start \"PanelNope\": takes a panel or dialog name: PanelLoading, PanelGame"},
        {{"--only", "Dialog"}, "--only takes effect only with --gallery DIR"},
        {{"--level", "3", "--start", "PanelGame"}, "--level and --start cannot be given together"},
        {{"--data-dir", ""}, "--data-dir \"\": takes a folder, not an empty name"},
        {{"--screenshot", "x.jpg"}, "--screenshot \"x.jpg\": writes PNG only"},
        {{"--screenshot", "/no/such/folder/x.png"},
         "--screenshot \"/no/such/folder/x.png\": cannot write /no/such/folder/x.png: no folder "
         "/no/such/folder"},
        {{"--dump", "/no/such/folder/x.txt"},
         "--dump \"/no/such/folder/x.txt\": cannot write /no/such/folder/x.txt"},
        {{"--clock", "2026-02-30 10:00:00"}, "--clock \"2026-02-30 10:00:00\": takes a local time"},
        {{"--remote-config", "/no/such/file.json"},
         "--remote-config \"/no/such/file.json\": takes a readable"},
        {{"--levle", "3"}, "unknown argument: --levle"},
    };
    for (const auto& c : cases) {
        const Parsed parsed = Parse(c.args);
        EXPECT_EQ(parsed.outcome, ParseOutcome::Refused) << c.line;
        // With position 0, rfind can match only at the very start, so the message has to open with
        // "bubbles: " and the row's line, not merely contain them.
        EXPECT_EQ(parsed.err.rfind(std::string("bubbles: ") + c.line, 0), 0u) << parsed.err;
        EXPECT_NE(parsed.err.find("usage: bubbles"), std::string::npos) << c.line;
        EXPECT_EQ(parsed.out, "") << c.line;
    }
}

TEST(CommandLineTest, GoodValuesAreStored) {
    // 2147483647 is the largest level taken, one below the value refused above, and shot.PNG shows
    // that an upper-case extension is accepted too.
    const Parsed parsed = Parse({"--headless", "--level", "2147483647", "--frames", "90", "--data-dir", "d",
                                 "--screenshot", "shot.PNG", "--dump", "dump.txt", "--unlock-level", "5"});
    ASSERT_EQ(parsed.outcome, ParseOutcome::Run) << parsed.err;
    EXPECT_TRUE(parsed.options.headless);
    EXPECT_EQ(parsed.options.start.level, 2147483647);
    EXPECT_EQ(parsed.options.frames, 90);
    EXPECT_EQ(parsed.options.dataDir, "d");
    EXPECT_EQ(parsed.options.screenshot, "shot.PNG");
    EXPECT_EQ(parsed.options.dump, "dump.txt");
    EXPECT_EQ(parsed.options.unlockLevel, 5);

    // A headless screenshot waits for the view to settle; without --frames a run has no frame limit.
    EXPECT_EQ(Parse({"--headless", "--screenshot", "a.png"}).options.frames, 30);
    // -1 means no limit. --frames itself refuses -1, so a user cannot enter it.
    EXPECT_EQ(Parse({"--headless"}).options.frames, -1);
    // --only comes before --gallery here, so whether it is allowed can be judged only once the
    // whole line is read. --headless is not given either: the headless option checked below has to
    // follow from --gallery.
    const Parsed gallery = Parse({"--only", "Dialog", "--gallery", "out"});
    ASSERT_EQ(gallery.outcome, ParseOutcome::Run) << gallery.err;
    EXPECT_TRUE(gallery.options.headless);
    EXPECT_EQ(gallery.options.only, "Dialog");
    EXPECT_EQ(Parse({"--start", "PanelMapGame"}).options.start.screen, "PanelMapGame");
}

}  // namespace
