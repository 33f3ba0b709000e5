#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "framework/core/SingletonMono.h"
#include "platform/scene/Ref.h"

namespace platform {
class AudioClip;
}
class BgmCtrl;
class PoolManager;
class SoundCtrl;

// All music and sound effects, by clip name from the audio list: one looping music player that
// cross-fades between tracks, and ten pooled effect players. While the player's "SoundState" or
// "MusicState" switch is off, requests of that kind are ignored.
class AudioManager : public SingletonMono<AudioManager> {
  public:
    static constexpr int kSoundPlayers = 10;
    // Every track plays at this music volume.
    static constexpr float kMusicVolume = 0.7f;

    // Plays an effect on a free player (or, with all ten busy, on the first one); none when sound
    // is off or no clip has the name. `duration` in seconds, -1 meaning until the clip ends.
    SoundCtrl* PlaySounds(std::string_view clipName, bool isLoop = false, float volume = 1,
                          float duration = -1);
    SoundCtrl* PlaySounds(std::string_view clipName, float duration, bool isLoop, float volume) {
        return PlaySounds(clipName, isLoop, volume, duration);
    }
    // The same, the sound starting after `delay` seconds.
    SoundCtrl* DelayPlaySounds(std::string_view clipName, bool isLoop, float volume, float duration,
                               float delay);

    // Starts a music track, cross-fading from the current one; nothing while music is off or when
    // no track has the name.
    void PlayMusic(std::string_view bgmName, float delay = 0);
    void StopMusic();
    // Plays `musicName` when on, stops the music when off. The caller has stored "MusicState".
    void SetMusicEnabled(bool musicEnabled, std::string_view musicName);
    // Stores "SoundState"; effects already playing go on.
    void SetSoundEnabled(bool soundEnabled);

    float ChangeMusicVolume() const { return musicVolume; }
    void SetChangeMusicVolume(float volume);
    float ChangeSoundVolume() const { return soundVolume; }
    void SetChangeSoundVolume(float volume) { soundVolume = volume; }
    bool IsMusicPlaying() const { return isMusicPlaying; }

  protected:
    void OnAwake() override;

  private:
    // A player for an effect, or none when sound is off, the clip is missing or the pool is empty.
    SoundCtrl* TakePlayer(std::string_view clipName, std::shared_ptr<const platform::AudioClip>& clip);

    std::map<std::string, std::shared_ptr<const platform::AudioClip>, std::less<>> soundsClipHash;
    std::map<std::string, std::shared_ptr<const platform::AudioClip>, std::less<>> bgmClipHash;
    platform::Ref<BgmCtrl> bgmCtrl;
    platform::Ref<PoolManager> soundPool;
    float musicVolume = 1;
    float soundVolume = 1;
    bool isMusicPlaying = false;
};
