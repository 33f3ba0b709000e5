#pragma once

#include <cstdint>

namespace platform {

class AudioClip;

// A sound started on a back end; 0 is none. Ids are never reused, so a stale one reads as ended.
using VoiceId = uint64_t;

// What plays the sounds: SDL_mixer on a device, or a silent stand-in that keeps time headless.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // Starts `clip` at `volume` (0..1); 0 when it cannot.
    virtual VoiceId Play(const AudioClip& clip, bool loop, float volume) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    // Started and neither ended nor stopped; a paused voice still counts.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Scales every voice.
    virtual void SetMasterVolume(float volume) = 0;
    // Holds every voice, whatever its own pause.
    virtual void SetAllPaused(bool paused) = 0;
    // Once a frame, with the frame's unscaled seconds.
    virtual void Advance(double /*seconds*/) {}
};

}  // namespace platform
