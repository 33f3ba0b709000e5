#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/loop/Engine.h"
#include "platform/scene/Ref.h"

namespace platform {

class AudioClip;
class AudioSource;

// The sound of one engine: its back end (the silent one headless, SDL_mixer otherwise, silent again
// when no device opens), the clips by name, the master volume and the pause of everything. It runs
// at frame end: delayed starts count down, and the silent back end moves on by the frame's time.
class AudioSystem {
  public:
    static constexpr Stage kStage = Stage::FrameEnd;

    explicit AudioSystem(Engine& engine);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The system of the current engine.
    static AudioSystem& Current();

    // The clip at a resource path ("Sounds/ui.button"); a missing one logs once and gives none.
    std::shared_ptr<const AudioClip> Clip(std::string_view name);

    float masterVolume() const { return masterVolume_; }
    void SetMasterVolume(float volume);
    // Holds every sound and delayed start; sources still count as playing.
    void PauseAll();
    void ResumeAll();
    bool allPaused() const { return allPaused_; }

    AudioBackend& backend() { return *backend_; }
    void RunStage();

  private:
    friend class AudioSource;

    void AddWaiting(AudioSource& source);

    const Time& time_;
    std::unique_ptr<AudioBackend> backend_;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;  // misses kept as none
    std::vector<Ref<AudioSource>> waiting_;
    float masterVolume_ = 1;
    bool allPaused_ = false;
};

}  // namespace platform
