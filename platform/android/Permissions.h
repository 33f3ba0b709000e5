#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Ref.h"

namespace platform {

// How the stand-in's user answers a permission request.
enum class PermissionAnswer { Granted, Denied, DeniedAndDontAskAgain };

// Runtime permissions of the stand-in device: which are granted, and the answer a request gets.
// Requests are answered at once and recorded.
class Permissions {
  public:
    struct Callbacks {
        std::function<void(const std::string&)> granted;
        std::function<void(const std::string&)> denied;
        std::function<void(const std::string&)> deniedAndDontAskAgain;
    };

    bool IsGranted(std::string_view name) const { return granted_.contains(name); }
    void SetGranted(std::string_view name, bool granted);
    // The answer every later request gets (Denied at first).
    void SetAnswer(PermissionAnswer answer) { answer_ = answer; }

    // Asks the user; a grant is kept. The matching callback, when set, runs before this returns, and
    // only while `owner` lives.
    void Request(std::string_view name, const Living& owner, const Callbacks& callbacks);
    void Request(std::string_view name, Unbound, const Callbacks& callbacks);
    const std::vector<std::string>& requests() const { return requests_; }

  private:
    void Answer(std::string_view name, const LifeFlag* owner, const Callbacks& callbacks);

    std::set<std::string, std::less<>> granted_;
    PermissionAnswer answer_ = PermissionAnswer::Denied;
    std::vector<std::string> requests_;
};

}  // namespace platform
