#pragma once

// What the player-state store and the board read of the backend layer and the analytics: the player
// state's analytics, attribution and version services, and the board's saved user record. The app's
// start-up installs them before the start-up bookkeeping.
class GameDataServices {
  public:
    GameDataServices() = delete;

    static void Install();
};
