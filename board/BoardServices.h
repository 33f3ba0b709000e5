#pragma once

// What the board hands to the layers below it (the pools' effect templates, the tickets' price) and
// reads of them for its own records (the saved user record, the tuning and the remote configuration
// for the level loader). The game's start-up installs them (GameStartup::InstallServices).
class BoardServices {
  public:
    BoardServices() = delete;

    static void Install();
};
