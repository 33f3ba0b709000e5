#pragma once

// The game's start-up. Each layer hands the layers below it what they need of it here, before the
// first panel opens.
class GameStartup {
  public:
    GameStartup() = delete;

    // The debug log switch, the game data's services and the board's. Called once by the app.
    static void InstallServices();
};
