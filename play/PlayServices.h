#pragma once

// What the level play hands to the board and the level loader below it: the colour strategies,
// the shot-count and colour difficulty, and the daily-challenge flag of the running level; and to the
// level controller its ways into the level flow and the cloud. The game's start-up installs it after
// the board's own services (GameStartup::InstallServices).
class PlayServices {
  public:
    PlayServices() = delete;

    static void Install();
};
