/*
 * Plays one effect on its AudioSource and hands the player back to the pool afterwards. Play and
 * PlayDelayed share Prepare, which wakes the object, arms the optional stop timer and sets up the
 * source. The return does not depend on how a sound ended: a repeating check begun in Start looks
 * only at whether the source is quiet.
 */
#include "framework/audio/SoundCtrl.h"

#include <utility>

#include "framework/core/DebugUtils.h"
#include "framework/core/PoolManager.h"
#include "platform/loop/Engine.h"
#include "platform/scene/SceneObject.h"

// stopTimer is left out, so a copy starts with no pending stop. The copied source reference names
// the original's source until OnCloned maps it.
SoundCtrl::SoundCtrl(const SoundCtrl& other)
    : Copyable<SoundCtrl>(other), _audioSource(other._audioSource), _soundManage(other._soundManage) {}

void SoundCtrl::Awake() {
    // A source carried over by copying is kept; the lookup serves a player that has none yet.
    if (!_audioSource) _audioSource = GetComponent<platform::AudioSource>();
}

void SoundCtrl::OnCloned(const platform::CloneMap& map) {
    if (platform::AudioSource* source = _audioSource.Get()) _audioSource = map.Map(source);
}

void SoundCtrl::Start() {
    platform::Engine::Current().timers().Every(kReturnCheckSeconds, *this, [this] { ReturnWhenQuiet(); });
}

void SoundCtrl::ReturnWhenQuiet() {
    platform::AudioSource* source = _audioSource.Get();
    // A player without a source counts as quiet and is returned too.
    if (source && source->isPlaying()) return;
    if (source) source->SetClip(nullptr);
    if (PoolManager* pool = _soundManage.Get()) pool->recyTargetObject(&gameObject(), nullptr);
}

platform::AudioSource* SoundCtrl::Prepare(std::shared_ptr<const platform::AudioClip> clip, float duration,
                                          bool isLoop, float volume) {
    gameObject().SetActive(true);
    SetEnabled(true);
    // A timed stop left from the sound this player played before must not cut the new one.
    stopTimer.Dispose();
    // Exactly -1 means no timed stop. The time runs from this call, so with a delay of 0.5 s and a
    // duration of 2 s at most 1.5 s is heard.
    if (duration != -1) {
        stopTimer = platform::Engine::Current().timers().After(duration, *this, [this] { Stop(); });
    }
    platform::AudioSource* source = Source();
    if (!source) return nullptr;
    source->SetClip(std::move(clip));
    source->SetLoop(isLoop);
    source->SetVolume(volume);
    return source;
}

void SoundCtrl::Play(std::shared_ptr<const platform::AudioClip> clip, float duration, bool isLoop,
                     float volume) {
    if (platform::AudioSource* source = Prepare(std::move(clip), duration, isLoop, volume)) source->Play();
}

void SoundCtrl::PlayDelayed(std::shared_ptr<const platform::AudioClip> clip, float duration, bool isLoop,
                            float volume, float delay) {
    if (platform::AudioSource* source = Prepare(std::move(clip), duration, isLoop, volume)) {
        source->PlayDelayed(delay);
    }
}

void SoundCtrl::Stop() {
    stopTimer.Dispose();
    if (platform::AudioSource* source = Source()) source->Stop();
}

platform::AudioSource* SoundCtrl::Source() {
    platform::AudioSource* source = _audioSource.Get();
    if (!source) DebugUtils::Log("Tips", "SoundCtrl: no audio source on " + gameObject().name(), "white");
    return source;
}

void SoundCtrl::SetPool(PoolManager* pool) {
    _soundManage = pool;
}
