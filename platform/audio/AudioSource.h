#pragma once

#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/scene/Component.h"

namespace platform {

class AudioClip;
class AudioSystem;

// Plays one clip at a time for its scene object. It stops when disabled, deactivated or destroyed, and
// plays its clip by itself as it becomes enabled when `playOnAwake` is set. Its volume is scaled by the
// master volume.
class AudioSource : public Copyable<AudioSource> {
  public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // A different clip stops what is playing.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    bool loop() const { return loop_; }
    // Takes effect at the next Play.
    void SetLoop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    void SetVolume(float volume);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    // Plays the clip from its start (again, when it was playing). No clip: nothing.
    void Play();
    // Plays the clip after `seconds` of unscaled time; it counts as playing while it waits.
    void PlayDelayed(float seconds);
    void Stop();
    // Holds the sound (or the wait before it) where it is, until UnPause.
    void Pause();
    void UnPause();
    // Playing, or waiting to start, and not paused.
    bool isPlaying() const;

  protected:
    void OnEnable() override;
    void OnDisable() override { Stop(); }

  private:
    friend class AudioSystem;

    AudioSystem& System();
    void StartNow();
    // A frame of unscaled time passed while it waits to start.
    void Wait(double seconds);

    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
    bool playOnAwake_ = true;
    AudioSystem* system_ = nullptr;
    VoiceId voice_ = 0;
    double delayLeft_ = -1;  // seconds before a delayed start; negative when none is pending
    bool paused_ = false;
};

}  // namespace platform
