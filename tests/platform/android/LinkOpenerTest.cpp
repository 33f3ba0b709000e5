/*
 * Checks which links LinkOpener accepts and how it starts the opener program. Open() first runs
 * the link through the check; an accepted link goes to the program as an argument, and a refused
 * one is only recorded and logged. FakeOpener supplies a real script as that program, so the tests
 * see what arrives at the other end of the process start.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/android/LinkOpener.h"
#include "platform/core/Log.h"
#include "platform/data/TempFolder.h"

using namespace platform;

namespace {

// A stand-in for the desktop opener that writes how many arguments it got and the first one.
class FakeOpener {
  public:
    FakeOpener() {
        std::ofstream script(program());
        // The script writes out.tmp and then renames it, so the file that WaitForOutput() polls
        // for appears with its full text and is never read half written.
        script << "#!/bin/sh\nprintf '%s\\n%s\\n' \"$#\" \"$1\" > '" << (folder_.path() / "out.tmp").string()
               << "'\nmv '" << (folder_.path() / "out.tmp").string() << "' '" << output().string() << "'\n";
        // Must be closed before it is run: the text has to leave the buffer, and Linux refuses to
        // execute a file that is open for writing.
        script.close();
        std::filesystem::permissions(program(), std::filesystem::perms::owner_all);
    }
    std::filesystem::path program() const { return folder_.path() / "opener"; }
    std::filesystem::path output() const { return folder_.path() / "out"; }
    // What the opener wrote, once it has run (empty after five seconds without it).
    std::string WaitForOutput() const {
        for (int i = 0; i < 500 && !std::filesystem::exists(output()); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::ifstream in(output());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

  private:
    TempFolder folder_;
};

TEST(LinkOpenerTest, OnlyWebStoreAndMailLinksAreAllowed) {
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://example.org/group", true},
        {"http://example.org", true},
        {"HTTPS://example.org", true},
        {"market://details?id=com.example.game", true},
        {"mailto:help@example.org?subject=ID:1-Ver:2", true},
        {"fb://group/123", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"example.org", false},
        {"", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--x", false},
    };
    // CheckLink() returns the reason for a refusal, so an empty string means the link is allowed.
    for (const auto& c : cases) EXPECT_EQ(LinkOpener::CheckLink(c.url).empty(), c.allowed) << c.url;
}

TEST(LinkOpenerTest, PassesTheLinkAsOneArgumentWithoutAShell) {
    FakeOpener opener;
    LinkOpener links(opener.program().string());
    // A shell would split or expand the ;, ${IFS}, $(id), | and quotes; an argument count of 1 and
    // unchanged text show that none was involved.
    const std::string url = "https://example.org/?q=1;touch${IFS}x&r=$(id)|'\"";
    const LinkRequest request = links.Open(url);
    EXPECT_TRUE(request.opened) << request.error;
    EXPECT_EQ(opener.WaitForOutput(), "1\n" + url + "\n");
    ASSERT_EQ(links.requests().size(), 1u);
    EXPECT_EQ(links.requests()[0].url, url);
}

TEST(LinkOpenerTest, RefusedAndFailedLinksAreRecordedAndLogged) {
    FakeOpener opener;
    LinkOpener links(opener.program().string());
    LogCapture log;
    const LinkRequest refused = links.Open("fb://group/123");
    EXPECT_FALSE(refused.opened);
    EXPECT_NE(refused.error.find("'fb'"), std::string::npos);
    EXPECT_TRUE(log.Contains("open link refused: fb://group/123"));

    // The link used here is an allowed one, so the failure comes from starting a program that does
    // not exist.
    LinkOpener missing((opener.program().parent_path() / "no-such-opener").string());
    const LinkRequest failed = missing.Open("https://example.org");
    EXPECT_FALSE(failed.opened);
    EXPECT_FALSE(failed.error.empty());

    ASSERT_EQ(links.requests().size(), 1u);
    EXPECT_FALSE(links.requests()[0].opened);
    // Gives a script started by mistake 50 ms to write its output before the check that there is
    // none.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(std::filesystem::exists(opener.output()));  // the refused link never reached it
}

}  // namespace
