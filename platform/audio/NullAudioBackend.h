#pragma once

#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace platform {

// Plays nothing and keeps time: a voice ends once the frames have run through its clip's length.
class NullAudioBackend final : public AudioBackend {
  public:
    VoiceId Play(const AudioClip& clip, bool loop, float volume) override;
    void Stop(VoiceId voice) override { voices_.erase(voice); }
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(VoiceId voice, bool paused) override;
    bool IsPlaying(VoiceId voice) const override { return voices_.contains(voice); }
    void SetMasterVolume(float volume) override { masterVolume_ = volume; }
    void SetAllPaused(bool paused) override { allPaused_ = paused; }
    void Advance(double seconds) override;

    // What a device would hear now: the volume, times the master volume, of each voice sounding.
    std::vector<float> AudibleVolumes() const;

  private:
    struct Voice {
        double length;
        double position = 0;
        bool loop;
        float volume;
        bool paused = false;
    };
    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId nextId_ = 1;
    float masterVolume_ = 1;
    bool allPaused_ = false;
};

}  // namespace platform
