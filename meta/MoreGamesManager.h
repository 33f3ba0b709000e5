#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "framework/core/IMsgSender.h"
#include "framework/core/Singleton.h"

// Cross-promotion of two other games: whether it shows, its red dot and the one-time reward of each
// banner, paid when the player returns from the banner's link. All marks are saved. Main thread only.
class MoreGamesManager : public Singleton<MoreGamesManager>, public IMsgSender {
  public:
    static constexpr std::string_view MoreGamesOpenKey = "MoreGamesOpenKey";
    static constexpr std::string_view MoreGamesRewardGetKey = "MoreGamesRewardGetKey_";
    static constexpr std::string_view MoreGamesWaitGetKey = "MoreGamesWaitRewardGetKey_";

    // What the promotion asks of the shop above it, installed at start-up.
    struct Services {
        // Grants the shop's 500-gold chest for free; false when nothing was granted. Empty: false.
        std::function<bool()> GetMoreGameRaward;
    };
    static void SetServices(Services services);
    static const Services& CurrentServices();

    // The remote switch is on and the game was started more than once.
    bool IsOpen() const;
    // On and its dialog never opened.
    bool IsShowRed() const;
    // The banner's (1 or 2) reward is still to give.
    bool CheckHaveReward(int banner) const;
    bool IsHaveNotReceive() const;
    // The dialog was opened: the red dot goes.
    void ShowMoreGamesUI();
    // The remote link at `position`; empty past the list's end.
    std::string GetUrlByIndex(int position) const;
    // Opens banner 1's or 2's link; the first time an unrewarded banner's link opens, its reward waits
    // for the player's return. A link that is missing or does not open changes nothing.
    void ClickBanner(int banner);
    // Pays a banner reward waiting for this return, or else runs `callback`. A reward the shop could
    // not grant keeps waiting, and the callback runs.
    void CheckHaveWaitGetReward(const std::function<void()>& callback);
};
