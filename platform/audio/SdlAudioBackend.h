#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace platform {

// Sounds on an audio device through SDL_mixer, one mixer channel per voice (more are added as needed).
class SdlAudioBackend final : public AudioBackend {
  public:
    // Opens the device of the audio driver named (null: SDL's choice, which the environment's
    // SDL_AUDIODRIVER sets); none (logged) when that fails.
    static std::unique_ptr<SdlAudioBackend> Open(const char* driver);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    VoiceId Play(const AudioClip& clip, bool loop, float volume) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(VoiceId voice, bool paused) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetMasterVolume(float volume) override;
    void SetAllPaused(bool paused) override;

  private:
    struct ChunkFree {
        void operator()(Mix_Chunk* chunk) const;
    };
    struct Channel {
        VoiceId voice = 0;  // the voice last started on it
        bool paused = false;
    };

    SdlAudioBackend() = default;
    Mix_Chunk* ChunkOf(const AudioClip& clip);
    // The channel `voice` still owns, or -1.
    int ChannelOf(VoiceId voice) const;
    void ApplyPause(int channel);

    std::unordered_map<const AudioClip*, std::unique_ptr<Mix_Chunk, ChunkFree>> chunks_;
    std::vector<Channel> channels_;
    VoiceId nextId_ = 1;
    bool allPaused_ = false;
};

}  // namespace platform
