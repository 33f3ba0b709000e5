#pragma once

// The shop's chests: the free lucky box, the rewarded-video reward and their timers.
class ShopManager {
  public:
    ShopManager() = delete;

    // Refreshes the chest state for the day; the chests come with the shop's chest feature, until then
    // there is no state to refresh.
    static void Init();
};
