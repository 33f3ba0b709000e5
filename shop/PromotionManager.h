#pragma once

#include <functional>

// The limited-time packs.
class PromotionManager {
  public:
    PromotionManager() = delete;

    // Asks the backend for the player's promotion record; the handler is told whether the backend
    // answered. The record itself is kept with the limited-time packs feature.
    static void Login(std::function<void(bool answered)> handler);
};
