/*
 * Simulates playback with a table of voices: Play adds an entry, Advance moves its position, and
 * removal from the table is what makes IsPlaying false.
 */
#include "platform/audio/NullAudioBackend.h"

#include <iterator>

#include "platform/audio/AudioClip.h"

namespace platform {

VoiceId NullAudioBackend::Play(const AudioClip& clip, bool loop, float volume) {
    // Ids start at 1 because callers read 0 as no voice.
    const VoiceId id = nextId_++;
    voices_.emplace(id, Voice{clip.length(), 0, loop, volume});
    return id;
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (const auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

void NullAudioBackend::SetPaused(VoiceId voice, bool paused) {
    if (const auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

// With 0.25 s frames a 1 s clip is erased on the fourth call. A looping voice stays until Stop,
// its position growing without wrapping.
void NullAudioBackend::Advance(double seconds) {
    if (allPaused_) return;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        if (!v.paused) v.position += seconds;
        const bool ended = !v.loop && v.position >= v.length;
        it = ended ? voices_.erase(it) : std::next(it);
    }
}

std::vector<float> NullAudioBackend::AudibleVolumes() const {
    std::vector<float> out;
    if (allPaused_) return out;
    for (const auto& [id, voice] : voices_) {
        // A voice at 0.5 under a master volume of 0.5 gives 0.25; the map sets the order.
        if (!voice.paused) out.push_back(voice.volume * masterVolume_);
    }
    return out;
}

}  // namespace platform
