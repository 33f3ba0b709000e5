/*
 * Looks clips up by short name in the path lists of the audio asset and fetches them from the
 * audio system. MAudio loads the asset on demand, and the getters work on its two lists through
 * shared helpers. No clip is kept here, so each lookup walks the list again.
 */
#include "framework/audio/M_Audio.h"

#include "platform/audio/AudioSystem.h"
#include "platform/data/Resources.h"

namespace {

std::string_view ClipName(std::string_view path) {
    // A path without a slash is its own name. The result is a view into `path` and must not
    // outlive it.
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::shared_ptr<const platform::AudioClip> Find(const std::vector<std::string>& paths,
                                                std::string_view name) {
    for (const std::string& path : paths) {
        if (ClipName(path) == name) return platform::AudioSystem::Current().Clip(path);
    }
    return nullptr;
}

std::vector<std::shared_ptr<const platform::AudioClip>> LoadAll(const std::vector<std::string>& paths) {
    std::vector<std::shared_ptr<const platform::AudioClip>> clips;
    clips.reserve(paths.size());
    for (const std::string& path : paths) clips.push_back(platform::AudioSystem::Current().Clip(path));
    return clips;
}

}  // namespace

const M_Audio& M_Audio::MAudio() {
    Init();
    return *maudio;
}

void M_Audio::Init() {
    if (maudio) return;
    maudio = platform::Resources().LoadRecord<M_Audio>("Data/M_Audio");
    // The empty record also keeps later calls from trying the load again, and lets MAudio
    // dereference without a check.
    if (!maudio) maudio = std::make_shared<const M_Audio>();
}

std::shared_ptr<const platform::AudioClip> M_Audio::GetBgm(std::string_view name) const {
    return Find(bgmClips, name);
}

std::shared_ptr<const platform::AudioClip> M_Audio::GetSound(std::string_view name) const {
    return Find(audioClips, name);
}

std::vector<std::shared_ptr<const platform::AudioClip>> M_Audio::GetBgms() const {
    return LoadAll(bgmClips);
}

std::vector<std::shared_ptr<const platform::AudioClip>> M_Audio::GetSounds() const {
    return LoadAll(audioClips);
}
