#pragma once

#include <sys/types.h>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One request to open a link, as recorded.
struct LinkRequest {
    std::string url;
    bool opened = false;
    std::string error;  // why it was not opened
};

// Opens store, mail and web links with the desktop opener. Only http, https, market and mailto links
// are opened, and the link reaches the opener as its one argument, with no shell in between.
class LinkOpener {
  public:
    explicit LinkOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
    ~LinkOpener();
    LinkOpener(const LinkOpener&) = delete;
    LinkOpener& operator=(const LinkOpener&) = delete;

    // Starts the opener without waiting for it; every request is recorded, refused ones too.
    LinkRequest Open(std::string_view url);
    const std::vector<LinkRequest>& requests() const { return requests_; }

    // Empty when the link may be opened, else the reason it may not.
    static std::string CheckLink(std::string_view url);

  private:
    std::string Spawn(const std::string& url);
    void ReapFinished();

    std::string program_;
    std::vector<LinkRequest> requests_;
    std::vector<pid_t> children_;  // openers not yet reaped
};

}  // namespace platform
