#include "platform/audio/AudioClip.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace platform {

std::shared_ptr<const AudioClip> AudioClip::FromFile(std::string name, const std::filesystem::path& file) {
    // Reading a WAV needs no audio device, so the null back end knows lengths too.
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &spec, &data, &bytes)) {
        Log::Error("AudioClip: cannot read '" + file.string() + "' as a WAV sound: " + SDL_GetError());
        return nullptr;
    }
    SDL_FreeWAV(data);
    const int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    const float length =
        frameBytes > 0 && spec.freq > 0 ? static_cast<float>(bytes) / frameBytes / spec.freq : 0;
    return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), file, length));
}

}  // namespace platform
