#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/DebugFlags.h"
#include "shell/Main.h"

// What one run of the executable was asked for.
struct AppOptions {
    bool headless = false;
    long long frames = -1;  // -1: until the game quits, or SIGINT or SIGTERM
    std::string screenshot;
    std::filesystem::path dataDir;
    std::string dump;
    bool realtime = false;
    StartOptions start;
    std::optional<int> unlockLevel;
    std::optional<std::chrono::system_clock::time_point> clock;
    std::filesystem::path gallery;  // write every gallery entry there
    std::string only;               // the gallery entries whose name holds this
    std::string open;               // show this gallery entry in the window
    DebugFlags debug;               // debug options set, pressed and listed
};

enum class ParseOutcome {
    Run,
    Help,     // the usage went to `out`: exit 0
    Refused,  // a line naming the flag and what it takes, then the usage, went to `err`: exit 2
};

// Reads the arguments after the program name into `options`. Every flag is one row of the table in
// CommandLine.cpp; the usage is made from the same rows.
ParseOutcome ParseCommandLine(const std::vector<std::string>& args, AppOptions& options, std::ostream& out,
                              std::ostream& err);

// "usage: bubbles [flags]" and one line per flag.
std::string Usage();
