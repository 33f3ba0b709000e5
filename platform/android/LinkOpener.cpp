/*
 * Opens links by starting the desktop opener as a child process. Open checks the link, spawns the
 * opener only if the check passed, then logs and records the outcome. An error string carries the
 * result between the steps, and empty means success. Success means that the opener was started;
 * its exit status is not looked at.
 */
#include "platform/android/LinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

#include "platform/core/Log.h"

extern char** environ;

namespace platform {
namespace {

constexpr std::array<std::string_view, 4> kAllowedSchemes = {"http", "https", "market", "mailto"};

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

LinkOpener::~LinkOpener() {
    ReapFinished();
}

std::string LinkOpener::CheckLink(std::string_view url) {
    // Control characters and blanks never belong in a link; refusing them keeps the opener's own
    // argument handling out of reach.
    const bool clean = std::all_of(url.begin(), url.end(), [](char c) {
        // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative there
        // and fail the comparison.
        return static_cast<unsigned char>(c) > 0x20 && static_cast<unsigned char>(c) != 0x7f;
    });
    if (url.empty() || !clean) return "the link is empty or holds blanks or control characters";
    const size_t colon = url.find(':');
    if (colon == std::string_view::npos) return "the link has no scheme";
    // The list is in lower case, so "HTTPS:" has to be lowered to match "https".
    const std::string scheme = Lower(url.substr(0, colon));
    if (std::find(kAllowedSchemes.begin(), kAllowedSchemes.end(), scheme) == kAllowedSchemes.end()) {
        return "the scheme '" + scheme + "' is not allowed";
    }
    return {};
}

LinkRequest LinkOpener::Open(std::string_view url) {
    // A finished child stays a zombie until it is waited for, so each new request first collects
    // the earlier ones.
    ReapFinished();
    LinkRequest request{std::string(url), false, CheckLink(url)};
    if (request.error.empty()) request.error = Spawn(request.url);
    request.opened = request.error.empty();
    if (request.opened) {
        Log::Info("open link: " + request.url);
    } else {
        Log::Warning("open link refused: " + request.url + ": " + request.error);
    }
    requests_.push_back(request);
    return request;
}

std::string LinkOpener::Spawn(const std::string& url) {
    // The argument array needs mutable character pointers, so both strings are copied.
    std::string program = program_;
    std::string argument = url;
    std::array<char*, 3> argv = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // The program is looked up in PATH. The error number is the return value, not errno.
    const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0) return "cannot start " + program_ + ": " + std::strerror(error);
    children_.push_back(pid);
    return {};
}

void LinkOpener::ReapFinished() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        // With WNOHANG the call returns 0 at once for an opener still running, which then stays in
        // the list.
        return waitpid(pid, &status, WNOHANG) != 0;  // done, or no longer ours
    });
}

}  // namespace platform
