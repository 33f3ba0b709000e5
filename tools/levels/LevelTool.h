#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "tools/levels/LevelBundleWriter.h"
#include "tools/levels/LevelSource.h"

// The level authoring tool: readable sources in, checked and scrambled level files out.
class LevelTool {
  public:
    struct Compiled {
        std::vector<LevelBundleWriter::Entry> entries;
        std::vector<std::string> errors;
    };

    // Generates every recipe and checks every level by the level rules (LevelValidator).
    static Compiled Compile(LevelSourceSet sources);

    // Runs one command line (without the program name); returns the exit code.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};
