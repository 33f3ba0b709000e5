/*
 * Turns play, delay, pause and stop requests into calls on the audio back end. A source holds one
 * voice id at a time, 0 meaning none. Play starts a voice at once, while PlayDelayed queues the
 * source with the AudioSystem, whose frame stage calls Wait until the delay runs out and StartNow
 * takes over. Both go through Stop before a new start, so no old voice, delay or pause carries
 * over.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"

namespace platform {
namespace {
// Frame deltas are floats: a delay that should end on a frame may come up short by a rounding step.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

// Copies the settings alone: voice, delay and pause keep their defaults, so a copy never controls
// the original's sound.
AudioSource::AudioSource(const AudioSource& other)
    : Copyable<AudioSource>(other),
      clip_(other.clip_),
      loop_(other.loop_),
      volume_(other.volume_),
      playOnAwake_(other.playOnAwake_) {}

AudioSystem& AudioSource::System() {
    if (!system_) system_ = &AudioSystem::Current();
    return *system_;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == clip_) return;
    // Stops before the swap, since the voice still belongs to the old clip.
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (voice_) System().backend().SetVolume(voice_, volume_);
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource: cannot play on '" + gameObject().name() + "': it is disabled");
        return;
    }
    Stop();
    if (clip_) StartNow();
}

void AudioSource::PlayDelayed(float seconds) {
    if (seconds <= 0) {
        Play();
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource: cannot play on '" + gameObject().name() + "': it is disabled");
        return;
    }
    Stop();
    if (!clip_) return;
    delayLeft_ = seconds;
    System().AddWaiting(*this);
}

void AudioSource::Wait(double seconds) {
    if (delayLeft_ < 0 || paused_) return;
    delayLeft_ -= seconds;
    // Three frames of 0.1f leave about 0.0000000075 of a 0.3f delay; the tolerance starts the
    // sound now, not a frame later.
    if (delayLeft_ > kTimeEpsilon) return;
    // Negative also tells RunStage to drop this source from its waiting list.
    delayLeft_ = -1;
    StartNow();
}

void AudioSource::StartNow() {
    if (!clip_ || !isActiveAndEnabled()) return;
    AudioBackend& backend = System().backend();
    voice_ = backend.Play(*clip_, loop_, volume_);
    if (paused_ && voice_) backend.SetPaused(voice_, true);
}

void AudioSource::Stop() {
    delayLeft_ = -1;
    paused_ = false;
    if (voice_) System().backend().Stop(voice_);
    voice_ = 0;
}

void AudioSource::Pause() {
    paused_ = true;
    if (voice_) System().backend().SetPaused(voice_, true);
}

void AudioSource::UnPause() {
    paused_ = false;
    if (voice_) System().backend().SetPaused(voice_, false);
}

bool AudioSource::isPlaying() const {
    if (paused_) return false;
    if (delayLeft_ >= 0) return true;
    // The id outlives a sound that ran to its end, so the back end has the last word.
    return voice_ && system_ && system_->backend().IsPlaying(voice_);
}

}  // namespace platform
