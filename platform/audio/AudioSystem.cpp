/*
 * Owns the back end and drives what must happen once a frame. RunStage advances the back end, then
 * counts down the sources queued by AddWaiting, then drops those with nothing pending. A global
 * pause skips the whole stage, so delays keep their remaining time.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/core/Log.h"
#include "platform/data/Resources.h"
#include "platform/loop/EngineService.h"

namespace platform {
namespace {

// A device that fails to open is no error for the caller: the null back end takes its place.
std::unique_ptr<AudioBackend> BackendFor(const Engine& engine) {
    if (!engine.options().headless) {
        if (auto device = SdlAudioBackend::Open(nullptr)) return device;
        Log::Warning("Audio: playing silently");
    }
    return std::make_unique<NullAudioBackend>();
}

}  // namespace

AudioSystem::AudioSystem(Engine& engine) : time_(engine.time()), backend_(BackendFor(engine)) {}

AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::Current() {
    return ServiceOf<AudioSystem>(Engine::Current());
}

std::shared_ptr<const AudioClip> AudioSystem::Clip(std::string_view name) {
    if (const auto it = clips_.find(name); it != clips_.end()) return it->second;
    std::shared_ptr<const AudioClip> clip;
    if (const auto file = Resources().FindClip(name)) clip = AudioClip::FromFile(std::string(name), *file);
    // A miss is stored as null too, so later lookups neither search nor log again.
    clips_.emplace(std::string(name), clip);
    return clip;
}

void AudioSystem::SetMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->SetMasterVolume(masterVolume_);
}

void AudioSystem::PauseAll() {
    allPaused_ = true;
    backend_->SetAllPaused(true);
}

void AudioSystem::ResumeAll() {
    allPaused_ = false;
    backend_->SetAllPaused(false);
}

// Queues a source once. Listed twice, it would get Wait twice a frame and a 1 s delay would end
// after 0.5 s.
void AudioSystem::AddWaiting(AudioSource& source) {
    if (std::none_of(waiting_.begin(), waiting_.end(), [&](const auto& w) { return w.Is(&source); })) {
        waiting_.emplace_back(&source);
    }
}

void AudioSystem::RunStage() {
    if (allPaused_) return;
    const double dt = time_.unscaledDeltaTime();
    // Runs before the waits, so a voice started below does not lose this frame's time.
    backend_->Advance(dt);
    // A start may make another source wait: walk a copy.
    const auto waiting = waiting_;
    for (const Ref<AudioSource>& source : waiting) {
        if (source) source->Wait(dt);
    }
    // Swept after the walk; a source that was given a new delay meanwhile has delayLeft_ at 0 or
    // more and stays.
    std::erase_if(waiting_, [](const Ref<AudioSource>& s) { return !s || s->delayLeft_ < 0; });
}

}  // namespace platform
