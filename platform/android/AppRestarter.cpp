/*
 * Restarts the program by handing the command line saved at construction to a launcher, which by
 * default replaces the process image through execv. The launcher reports through its string: text
 * is the reason for a failure, and an empty one counts as success.
 */
#include "platform/android/AppRestarter.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"

namespace platform {

AppRestarter::AppRestarter(Launcher launcher, std::vector<std::string> argv)
    : launcher_(std::move(launcher)), argv_(std::move(argv)) {}

bool AppRestarter::Restart() {
    if (argv_.empty()) {
        Log::Error("restart: the program's command line is unknown");
        return false;
    }
    // Recorded before the launch, because ExecSelf does not return when it succeeds.
    launches_.push_back(argv_);
    Log::Info("restart: running the program afresh");
    const std::string error = launcher_(argv_);
    if (error.empty()) return true;
    Log::Error("restart failed: " + error);
    return false;
}

std::vector<std::string> AppRestarter::OwnCommandLine() {
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    const std::string all{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::vector<std::string> argv;
    // A NUL ends each argument, so "app\0-x\0" gives "app" and "-x", and an empty argument between
    // two NULs is kept.
    for (size_t start = 0; start < all.size();) {
        const size_t end = all.find('\0', start);
        argv.push_back(all.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return argv;
}

std::string AppRestarter::ExecSelf(const std::vector<std::string>& argv) {
    std::vector<std::string> copies = argv;
    // execv takes a null-terminated array of mutable pointers; these point into copies, which must
    // stay unchanged until the call.
    std::vector<char*> args;
    for (std::string& arg : copies) args.push_back(arg.data());
    args.push_back(nullptr);
    std::fflush(nullptr);  // buffered output would be lost with this image
    execv("/proc/self/exe", args.data());
    return std::string("cannot re-execute the program: ") + std::strerror(errno);
}

}  // namespace platform
