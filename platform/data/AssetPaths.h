#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

// The folder that holds Resources/ and StreamingAssets/: the one set by SetAssetsRoot, else the
// environment's BUBBLES_ASSETS, else the source tree's assets/.
std::filesystem::path AssetsRoot();
// Tests point this at their fixtures; an empty path goes back to the default.
void SetAssetsRoot(std::filesystem::path root);
// Counts the SetAssetsRoot calls, so a cache of paths under the root knows when to look again.
unsigned AssetsRootGeneration();
// The environment's BUBBLES_ASSETS, empty when unset.
std::string_view AssetsRootFromEnvironment();

std::filesystem::path ResourcesPath();
std::filesystem::path StreamingAssetsPath();
// The current engine's data folder (Engine::dataDir); empty without an engine.
std::filesystem::path PersistentDataPath();

}  // namespace platform
