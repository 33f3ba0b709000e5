#pragma once

// What the player-state store, the board and the framework read of the backend layer and the
// analytics: the player state's analytics, attribution and version services, the board's saved user
// record and the login country. The app's
// start-up installs them before the start-up bookkeeping.
class GameDataServices {
  public:
    GameDataServices() = delete;

    static void Install();
};
