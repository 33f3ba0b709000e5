#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/JsonRecord.h"

namespace platform {
class AudioClip;
}

// The audio list asset "Data/M_Audio": the music tracks and the sound effects, each the resource path
// of a clip ("Sounds/ui.button"). A clip's name is the last segment of its path.
struct M_Audio {
    std::vector<std::string> bgmClips;
    std::vector<std::string> audioClips;
    PLATFORM_JSON_FIELDS(bgmClips, audioClips)

    // The asset, loaded on first use; an empty list (logged once) when it cannot be loaded.
    static const M_Audio& MAudio();
    // Loads the asset again when none is cached.
    static void Init();

    // The first clip of that name, or none.
    std::shared_ptr<const platform::AudioClip> GetBgm(std::string_view name) const;
    std::shared_ptr<const platform::AudioClip> GetSound(std::string_view name) const;
    // Every clip of each list in its order; a clip that cannot be loaded stays as none in its place.
    std::vector<std::shared_ptr<const platform::AudioClip>> GetBgms() const;
    std::vector<std::shared_ptr<const platform::AudioClip>> GetSounds() const;

  private:
    static inline std::shared_ptr<const M_Audio> maudio;
};
