#pragma once

#include <string>

// Where the players' group lives: its deep link for the social network's app and its web page.
// Channel settings; set at start-up until the channel record carries them.
struct FacebookGroupSettings {
    std::string appLink;
    std::string webPage;
};

class FacebookUtils {
  public:
    static void SetGroup(FacebookGroupSettings group) { group_ = std::move(group); }
    // Opens the players' group in the social network's app, else (logged) its web page.
    static void JoinFacebook();

  private:
    static inline FacebookGroupSettings group_;
};
