#pragma once

#include <memory>

#include "platform/audio/AudioSource.h"
#include "platform/routine/Timers.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class AudioClip;
}
class PoolManager;

// One pooled sound-effect player. It is made disabled, so its start-up runs at its first play; from
// then on it gives itself back to its pool whenever its source has gone quiet (checked every 100 ms).
// A source waiting out a delayed start counts as playing.
class SoundCtrl : public platform::Copyable<SoundCtrl> {
  public:
    static constexpr double kReturnCheckSeconds = 0.1;

    SoundCtrl() { SetEnabled(false); }
    SoundCtrl(const SoundCtrl& other);

    // Plays `clip` now; a `duration` other than -1 stops it after that many seconds.
    void Play(std::shared_ptr<const platform::AudioClip> clip, float duration, bool isLoop, float volume);
    // The same, the sound starting after `delay` seconds.
    void PlayDelayed(std::shared_ptr<const platform::AudioClip> clip, float duration, bool isLoop,
                     float volume, float delay);
    // Cancels a pending timed stop and stops the source.
    void Stop();

    platform::AudioSource* audioSource() const { return _audioSource.Get(); }
    void SetPool(PoolManager* pool);

  protected:
    void Awake() override;
    void Start() override;
    void OnCloned(const platform::CloneMap& map) override;

  private:
    // Readies the player and its source for a new sound.
    platform::AudioSource* Prepare(std::shared_ptr<const platform::AudioClip> clip, float duration,
                                   bool isLoop, float volume);
    void ReturnWhenQuiet();
    // The source, or null with the failure logged.
    platform::AudioSource* Source();

    platform::Ref<platform::AudioSource> _audioSource;
    platform::Ref<PoolManager> _soundManage;
    platform::TimerHandle stopTimer;
};
