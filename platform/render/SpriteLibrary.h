#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/render/SpriteAtlas.h"

namespace platform {

// Every sprite atlas the game has, by name, for the whole run (sprites are immutable descriptions).
// The atlases in assets/Resources/Sprites are read on first use.
class SpriteLibrary {
  public:
    static SpriteLibrary& Instance();

    // Reads every *.json atlas in `folder` (in name order); returns how many were read.
    int LoadFolder(const std::filesystem::path& folder);
    // Adds or replaces an atlas of the same name.
    void Add(SpriteAtlas atlas);

    // The first sprite of that name over all atlases; null (and a warning) when none has it.
    SpritePtr Find(std::string_view spriteName);
    const SpriteAtlas* FindAtlas(std::string_view atlasName);

    static std::filesystem::path DefaultFolder();

  private:
    void LoadDefaultOnce();

    std::vector<SpriteAtlas> atlases_;
    bool defaultLoaded_ = false;
};

}  // namespace platform
