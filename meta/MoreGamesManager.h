#pragma once

#include <functional>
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

    // The shop's free chest for a banner's reward (ShopManager::GetMoreGameRaward), installed by the
    // shop; empty: no chest.
    std::function<void()> GetMoreGameRaward;

    // The remote switch is on and the game was started more than once.
    bool IsOpen() const;
    // On and its dialog never opened.
    bool IsShowRed() const;
    // The banner's (1 or 2) reward is still to give.
    bool CheckHaveReward(int banner) const;
    bool IsHaveNotReceive() const;
    // The dialog was opened: the red dot goes.
    void ShowMoreGamesUI();
    // Pays a banner reward waiting for this return, or else runs `callback`.
    void CheckHaveWaitGetReward(const std::function<void()>& callback);
};
