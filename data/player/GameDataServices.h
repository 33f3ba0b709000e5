#pragma once

// What the game data hands to the layers below it and to its own player-state store: the player
// state's analytics, attribution and version services, the localization's text table and the login
// country. The game's
// start-up installs them before the start-up bookkeeping.
class GameDataServices {
  public:
    GameDataServices() = delete;

    static void Install();
};
