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
    // The game's scene roots: the main camera, placed for the board, the interface canvas and the
    // launcher's bubble parent, unless they exist.
    static void CreateSceneRoots();
    // The scene and the object "Main" carrying the boot component Main and ThirdPluginManager; the boot
    // runs on the next frame, as StartOptions say.
    static void CreateBoot();
    // The test start: the scene and level `level` in the in-level panel, without the home screen or
    // any backend wait.
    static void StartLevel(int level);
    // Start-up without the loading screen: the outside services and the start-up bookkeeping as the
    // loading screen runs them, and the shop's day refreshed, without waiting for the backend. Then
    // any screen may be opened (a command-line start, a gallery entry).
    static void StartWithoutLoading();
};
