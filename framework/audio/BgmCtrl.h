#pragma once

#include <functional>
#include <memory>

#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class AudioClip;
}

// The music fader on the music object: a new track fades the old one out over 0.2 s, then fades in
// over 2 s to the target volume.
class BgmCtrl : public platform::Component {
  public:
    // Music never plays above this share of a volume setting.
    static constexpr float kVolumeScale = 0.7f;
    static constexpr float kFadeOutSeconds = 0.2f;
    static constexpr float kFadeInSeconds = 2;

    // The fade-in target becomes volume x 0.7, and the source takes it at once.
    void ChangeVolume(float volume);
    // Cross-fades to `clip`, which starts `delay` seconds after the fade-out; nothing when it is the
    // track already set.
    void Play(std::shared_ptr<const platform::AudioClip> clip, float delay);
    // Stops the music and forgets its track, so that playing the same track again starts it anew.
    void Stop();

  protected:
    void Awake() override { _audioSource = GetComponent<platform::AudioSource>(); }

  private:
    void FadeTo(float volume, float seconds, std::function<void()> done);

    platform::Ref<platform::AudioSource> _audioSource;
    float _volume = 0.7f;
};
