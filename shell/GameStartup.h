#pragma once

// The game's start-up. Each layer hands the layers below it what they need of it here, before the
// first panel opens.
class GameStartup {
  public:
    GameStartup() = delete;

    // The debug log switch, the game data's services and the board's. Called once by the app.
    static void InstallServices();
    // The screens that open by name. Called once by the app, before the first switch.
    static void RegisterScreens();
    // The main camera, placed for the board, and the interface canvas, unless they exist.
    static void CreateSceneRoots();
    // The test start: the level scene (camera, canvas, the launcher's bubble parent) and level
    // `level` in the in-level panel, without the home screen or any backend wait.
    static void StartLevel(int level);
};
