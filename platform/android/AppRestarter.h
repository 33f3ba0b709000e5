#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// The desktop stand-in for restarting through the launch intent: the program runs afresh with its
// own command line in place of this process. The launcher is injectable so tests can watch it.
class AppRestarter {
  public:
    // Starts `argv` in place of this process; returns only on failure, with the reason.
    using Launcher = std::function<std::string(const std::vector<std::string>& argv)>;

    explicit AppRestarter(Launcher launcher = ExecSelf, std::vector<std::string> argv = OwnCommandLine());

    // Hands the command line to the launcher; false (logged) when it could not restart.
    bool Restart();
    // The command lines of every restart asked for.
    const std::vector<std::vector<std::string>>& launches() const { return launches_; }

    // This process's command line, as it was started.
    static std::vector<std::string> OwnCommandLine();
    // Re-executes this program's own file with `argv`; returns only on failure.
    static std::string ExecSelf(const std::vector<std::string>& argv);

  private:
    Launcher launcher_;
    std::vector<std::string> argv_;
    std::vector<std::vector<std::string>> launches_;
};

}  // namespace platform
