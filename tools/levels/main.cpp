#include <iostream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "tools/levels/LevelTool.h"

int main(int argc, char** argv) {
    // Only errors reach the terminal; the tool reports what it does itself.
    platform::Log::SetStderrLevel(platform::LogLevel::Error);
    return LevelTool::Run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
