#include "platform/render/SpriteLibrary.h"

#include <algorithm>
#include <system_error>

#include "platform/core/Log.h"

namespace platform {

SpriteLibrary& SpriteLibrary::Instance() {
    static SpriteLibrary library;
    return library;
}

std::filesystem::path SpriteLibrary::DefaultFolder() {
    return std::filesystem::path(BUBBLES_SOURCE_DIR) / "assets" / "Resources" / "Sprites";
}

int SpriteLibrary::LoadFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    if (ec) {
        Log::Error("sprite folder " + folder.string() + ": " + ec.message());
        return 0;
    }
    std::sort(files.begin(), files.end());
    int loaded = 0;
    for (const auto& file : files) {
        if (auto atlas = SpriteAtlas::LoadFile(file)) {
            Add(std::move(*atlas));
            ++loaded;
        }
    }
    return loaded;
}

void SpriteLibrary::Add(SpriteAtlas atlas) {
    for (SpriteAtlas& existing : atlases_) {
        if (existing.name() == atlas.name()) {
            existing = std::move(atlas);
            return;
        }
    }
    atlases_.push_back(std::move(atlas));
}

SpritePtr SpriteLibrary::Find(std::string_view spriteName) {
    LoadDefaultOnce();
    for (const SpriteAtlas& atlas : atlases_) {
        if (SpritePtr sprite = atlas.GetSprite(spriteName)) return sprite;
    }
    Log::Warning("no sprite named '" + std::string(spriteName) + "'");
    return nullptr;
}

const SpriteAtlas* SpriteLibrary::FindAtlas(std::string_view atlasName) {
    LoadDefaultOnce();
    for (const SpriteAtlas& atlas : atlases_) {
        if (atlas.name() == atlasName) return &atlas;
    }
    return nullptr;
}

void SpriteLibrary::LoadDefaultOnce() {
    if (defaultLoaded_) return;
    defaultLoaded_ = true;
    if (std::filesystem::exists(DefaultFolder())) LoadFolder(DefaultFolder());
}

}  // namespace platform
