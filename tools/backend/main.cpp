// The loopback test backend as a program, at the debug channel record's URLs, for checks of the whole
// game against a backend. Prints "ready" once it listens, then "METHOD PATH" per request (tag-service
// paths below "/tag"); ends on SIGTERM or SIGINT.
//
// Usage: backend [--tag JSON] [--fault NAME]
//   --tag JSON    the value the tag "tag" answers (default {})
//   --fault NAME  every reply goes wrong this way: Status, Drop, Stall, NotBase64, Empty, Null,
//                 Malformed, Code, MissingData, WrongType, Oversized
#include <csignal>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "data/backend/Config.h"
#include "platform/core/Log.h"
#include "platform/loop/Engine.h"
#include "support/TestBackend.h"

namespace {

// The port of "http://host:port/...", else nothing.
std::optional<int> PortOf(std::string_view url) {
    const std::size_t scheme = url.find("://");
    if (scheme == std::string_view::npos) return std::nullopt;
    const std::string_view rest = url.substr(scheme + 3);
    const std::size_t colon = rest.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string digits(rest.substr(colon + 1, rest.find('/', colon) - colon - 1));
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 5)
        return std::nullopt;
    const int port = std::stoi(digits);
    return port > 0 && port < 65536 ? std::optional(port) : std::nullopt;
}

std::optional<TestBackend::Fault> FaultNamed(std::string_view name) {
    using F = TestBackend::Fault;
    static const std::map<std::string_view, F> faults = {
        {"None", F::None},           {"Status", F::Status},
        {"Drop", F::Drop},           {"Stall", F::Stall},
        {"NotBase64", F::NotBase64}, {"Empty", F::Empty},
        {"Null", F::Null},           {"Malformed", F::Malformed},
        {"Code", F::Code},           {"MissingData", F::MissingData},
        {"WrongType", F::WrongType}, {"Oversized", F::Oversized}};
    const auto it = faults.find(name);
    return it == faults.end() ? std::nullopt : std::optional(it->second);
}

int Usage() {
    std::cerr << "usage: backend [--tag JSON] [--fault NAME]" << std::endl;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string tag = "{}";
    TestBackend::Fault fault = TestBackend::Fault::None;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--tag" && i + 1 < argc) {
            tag = argv[++i];
        } else if (arg == "--fault" && i + 1 < argc) {
            const std::optional<TestBackend::Fault> named = FaultNamed(argv[++i]);
            if (!named) return Usage();
            fault = *named;
        } else {
            return Usage();
        }
    }

    // The channel record is read as the game reads it.
    platform::Engine engine;
    const std::optional<int> port = PortOf(Config::appUrl());
    const std::optional<int> tagPort = PortOf(Config::appTagUrl());
    if (!port || !tagPort) {
        platform::Log::Error("backend: the channel record's URLs name no loopback ports: " +
                             Config::appUrl() + " " + Config::appTagUrl());
        return 1;
    }

    // Every thread started from here on leaves these to the wait below.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTERM);
    sigaddset(&stop, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    TestBackend backend(Config::appKey(), {*port, *tagPort});
    if (!backend.listening()) {
        platform::Log::Error("backend: cannot listen on ports " + std::to_string(*port) + " and " +
                             std::to_string(*tagPort));
        return 1;
    }
    backend.SetTag("tag", tag);
    backend.SetFault(fault);
    std::mutex out;
    backend.OnRequest([&out](const TestBackend::Received& request) {
        const std::lock_guard lock(out);
        std::cout << request.method << " " << request.path << std::endl;
    });
    {
        const std::lock_guard lock(out);
        std::cout << "ready" << std::endl;
    }
    int signal = 0;
    sigwait(&stop, &signal);
    return 0;
}
