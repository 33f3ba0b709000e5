/*
 * Works out the asset and data folders anew at each call, so a changed root takes effect at once
 * for the paths built on AssetsRoot. The override and its counter are shared state that
 * SetAssetsRoot changes together.
 */
#include "platform/data/AssetPaths.h"

#include <cstdlib>

#include "platform/loop/Engine.h"
#include "platform/core/SourceDir.h"

namespace platform {
namespace {

std::filesystem::path& OverriddenRoot() {
    static std::filesystem::path root;
    return root;
}

unsigned& RootGeneration() {
    static unsigned generation = 0;
    return generation;
}

}  // namespace

std::filesystem::path AssetsRoot() {
    if (!OverriddenRoot().empty()) return OverriddenRoot();
    if (const std::string_view fromEnvironment = AssetsRootFromEnvironment(); !fromEnvironment.empty())
        return fromEnvironment;
    return std::filesystem::path(BUBBLES_SOURCE_DIR) / "assets";
}

void SetAssetsRoot(std::filesystem::path root) {
    OverriddenRoot() = std::move(root);
    // Counts up even if the root is cleared or set to the same path, so a cache should compare for
    // inequality.
    ++RootGeneration();
}

unsigned AssetsRootGeneration() {
    return RootGeneration();
}

std::string_view AssetsRootFromEnvironment() {
    const char* value = std::getenv("BUBBLES_ASSETS");
    // A null pointer must not reach string_view. Unset and empty variables look alike, and
    // AssetsRoot falls through for both.
    return value ? value : "";
}

std::filesystem::path ResourcesPath() {
    return AssetsRoot() / "Resources";
}

std::filesystem::path StreamingAssetsPath() {
    return AssetsRoot() / "StreamingAssets";
}

std::filesystem::path PersistentDataPath() {
    return Engine::HasCurrent() ? Engine::Current().dataDir() : std::filesystem::path{};
}

}  // namespace platform
