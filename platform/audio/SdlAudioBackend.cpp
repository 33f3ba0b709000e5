/*
 * Maps voice ids to SDL_mixer channels. Play decodes the clip through ChunkOf, takes a free
 * channel and records a fresh id in channels_, whose index is the channel number. The other calls
 * find the channel again with ChannelOf, and an id whose channel was reused no longer matches, so
 * a stale handle cannot touch a newer sound. Pausing combines a flag per channel with one for all,
 * both applied by ApplyPause.
 */
#include "platform/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

constexpr int kInitialChannels = 16;

// Maps [0, 1] to SDL_mixer's 0 to 128, rounding to nearest: 0.7 gives 89.6, plus 0.5, cut to 90.
int MixVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

void SdlAudioBackend::ChunkFree::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(const char* driver) {
    // The hint must be set before the subsystem starts, which is when SDL picks its driver; the
    // override priority beats the environment.
    if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Error(std::string("Audio: no audio driver: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Error(std::string("Audio: cannot open the audio device: ") + Mix_GetError());
        // No object exists yet to do this in its destructor, so the init is undone here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    backend->channels_.resize(static_cast<size_t>(Mix_AllocateChannels(kInitialChannels)));
    return backend;
}

// Order matters: channels stop before their chunks are freed, and chunks are freed while the mixer
// is still open. Left to the member's own destructor, they would go after Mix_CloseAudio.
SdlAudioBackend::~SdlAudioBackend() {
    Mix_HaltChannel(-1);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::ChunkOf(const AudioClip& clip) {
    // Decoded once per clip object, by address. A failed load leaves a null entry, so the next
    // Play tries again.
    auto& chunk = chunks_[&clip];
    if (!chunk) {
        chunk.reset(Mix_LoadWAV(clip.file().string().c_str()));
        if (!chunk) Log::Error("Audio: cannot decode '" + clip.file().string() + "': " + Mix_GetError());
    }
    return chunk.get();
}

VoiceId SdlAudioBackend::Play(const AudioClip& clip, bool loop, float volume) {
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk) return 0;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        // All channels are busy: double them, 16 to 32 at first, and retry. channels_ takes the
        // count SDL_mixer reports, keeping the indices in step.
        channels_.resize(static_cast<size_t>(Mix_AllocateChannels(static_cast<int>(channels_.size()) * 2)));
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0 || static_cast<size_t>(channel) >= channels_.size()) {
        Log::Warning(std::string("Audio: no channel for '") + clip.name() + "': " + Mix_GetError());
        return 0;
    }
    channels_[channel] = {nextId_++, false};
    // A channel keeps the volume of its previous sound, so it is set for each start.
    Mix_Volume(channel, MixVolume(volume));
    ApplyPause(channel);
    return channels_[channel].voice;
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const {
    // Unused slots hold voice 0, so a search for 0 would wrongly find one of them.
    if (voice == 0) return -1;
    const auto it = std::find_if(channels_.begin(), channels_.end(),
                                 [voice](const Channel& c) { return c.voice == voice; });
    return it == channels_.end() ? -1 : static_cast<int>(it - channels_.begin());
}

void SdlAudioBackend::Stop(VoiceId voice) {
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    channels_[channel] = {};
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

void SdlAudioBackend::SetPaused(VoiceId voice, bool paused) {
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    channels_[channel].paused = paused;
    ApplyPause(channel);
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
    const int channel = ChannelOf(voice);
    // SDL_mixer counts a paused channel as playing, so a held voice still reports true.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlAudioBackend::SetMasterVolume(float volume) {
    Mix_MasterVolume(MixVolume(volume));
}

void SdlAudioBackend::SetAllPaused(bool paused) {
    allPaused_ = paused;
    for (size_t channel = 0; channel < channels_.size(); ++channel) ApplyPause(static_cast<int>(channel));
}

void SdlAudioBackend::ApplyPause(int channel) {
    // Either flag holds the channel, so ending the global pause leaves individually paused voices
    // held.
    if (allPaused_ || channels_[channel].paused) {
        Mix_Pause(channel);
    } else {
        Mix_Resume(channel);
    }
}

}  // namespace platform
