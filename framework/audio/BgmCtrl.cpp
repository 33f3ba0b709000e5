/*
 * Moves the music source between tracks by tweening its volume. Play fades out, swaps the clip in
 * the completion callback and fades in. The tweens belong to this component, which is how Play and
 * Stop can cancel them. A first track takes the same path, so it too waits out the fade-out.
 */
#include "framework/audio/BgmCtrl.h"

#include <utility>

#include "platform/tween/Tween.h"

void BgmCtrl::ChangeVolume(float volume) {
    _volume = volume * kVolumeScale;
    if (_audioSource) _audioSource->SetVolume(_volume);
}

void BgmCtrl::Play(std::shared_ptr<const platform::AudioClip> clip, float delay) {
    if (!_audioSource || _audioSource->clip() == clip) return;
    // The latest track wins over a cross-fade still under way.
    platform::Tween::KillTweensOf(*this);
    FadeTo(0, kFadeOutSeconds, [this, clip = std::move(clip), delay] {
        if (!_audioSource) return;
        _audioSource->SetClip(clip);
        // _volume is read when the fade-out ends, so a change made during it sets the target.
        FadeTo(_volume, kFadeInSeconds, nullptr);
        _audioSource->PlayDelayed(delay);
    });
}

void BgmCtrl::Stop() {
    // A fade under way would otherwise start its track again.
    platform::Tween::KillTweensOf(*this);
    if (!_audioSource) return;
    _audioSource->Stop();
    _audioSource->SetClip(nullptr);
}

void BgmCtrl::FadeTo(float volume, float seconds, std::function<void()> done) {
    auto fade = platform::Tween::To<float>(
        *this, [this] { return _audioSource ? _audioSource->volume() : 0.0f; },
        [this](float v) {
            if (_audioSource) _audioSource->SetVolume(v);
        },
        volume, seconds);
    if (done) fade.OnComplete(std::move(done));
}
