#pragma once

// Hands the in-game screens' answers to the level play, the level flow and the board below them:
// today the tutorial state. Called once at start-up after the lower subsystems have installed theirs
// (GameStartup::InstallServices); each seam is copied, given the screens' members and set back.
namespace ScreenServices {
void Install();
// The screens' own components that their templates name. Called once before the first view opens
// (GameStartup::RegisterScreens).
void RegisterComponents();
}  // namespace ScreenServices
