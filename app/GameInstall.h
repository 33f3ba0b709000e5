#pragma once

// The game's services and screens, as every run has them before its first screen opens.
void InstallGame();
