/*
 * Builds the music player and the pool of effect players on awake, then serves play requests by
 * clip name. An effect goes through TakePlayer, which checks the sound switch, finds the clip and
 * takes a pooled SoundCtrl; music goes to the single BgmCtrl. Clips once found are kept in one map
 * per kind. The effect player is fully set up before it is handed to the pool's init.
 */
#include "framework/audio/AudioManager.h"

#include "framework/audio/BgmCtrl.h"
#include "framework/audio/M_Audio.h"
#include "framework/audio/SoundCtrl.h"
#include "framework/core/PoolManager.h"
#include "framework/core/ProfileMgr.h"
#include "platform/loop/Engine.h"

using platform::AudioSource;
using platform::SceneObject;

namespace {

using ClipMap = std::map<std::string, std::shared_ptr<const platform::AudioClip>, std::less<>>;
using ClipFinder = std::shared_ptr<const platform::AudioClip> (M_Audio::*)(std::string_view) const;

SceneObject& FindOrCreate(std::string_view name) {
    if (SceneObject* found = platform::Engine::Current().scene().Find(name)) return *found;
    return *SceneObject::Create(std::string(name));
}

// A clip looked up once in the audio list and then kept; a miss is not kept.
std::shared_ptr<const platform::AudioClip> Cached(ClipMap& clips, std::string_view name, ClipFinder find) {
    // std::less<> lets the map be searched by string_view without building a string; only an
    // insertion makes one.
    if (const auto it = clips.find(name); it != clips.end()) return it->second;
    auto clip = (M_Audio::MAudio().*find)(name);
    if (clip) clips.emplace(std::string(name), clip);
    return clip;
}

}  // namespace

void AudioManager::OnAwake() {
    SceneObject& root = gameObject();

    SceneObject& musicObject = FindOrCreate("Music");
    musicObject.SetParent(&root);
    AudioSource* source = musicObject.GetOrAddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetLoop(true);
    source->SetVolume(0.8f);
    // BgmCtrl's Awake looks up the AudioSource on its own object, so the source is added first.
    bgmCtrl = musicObject.AddComponent<BgmCtrl>();

    SceneObject* poolObject = root.CreateChild("SoundsPool");
    SceneObject& player = FindOrCreate("Sounds");
    player.GetOrAddComponent<AudioSource>()->SetPlayOnAwake(false);
    player.SetParent(poolObject);
    SoundCtrl* ctrl = player.AddComponent<SoundCtrl>();

    PoolManager* pool = poolObject->AddComponent<PoolManager>();
    // Copying a SoundCtrl copies its pool reference, so it is set before init for copies made from
    // this player to know their pool.
    ctrl->SetPool(pool);
    pool->count = kSoundPlayers;
    pool->init(poolObject, &player, false);
    soundPool = pool;
}

SoundCtrl* AudioManager::TakePlayer(std::string_view clipName,
                                    std::shared_ptr<const platform::AudioClip>& clip) {
    if (!ProfileMgr::SoundState()) return nullptr;
    // The clip is resolved before a player is taken, so an unknown name uses none up.
    clip = Cached(soundsClipHash, clipName, &M_Audio::GetSound);
    if (!clip || !soundPool) return nullptr;
    return soundPool->getObject<SoundCtrl>();
}

SoundCtrl* AudioManager::PlaySounds(std::string_view clipName, bool isLoop, float volume, float duration) {
    std::shared_ptr<const platform::AudioClip> clip;
    SoundCtrl* player = TakePlayer(clipName, clip);
    // The two volumes multiply, 0.5 and 0.8 giving 0.4. A later change of soundVolume does not
    // reach a sound already started.
    if (player) player->Play(clip, duration, isLoop, soundVolume * volume);
    return player;
}

SoundCtrl* AudioManager::DelayPlaySounds(std::string_view clipName, bool isLoop, float volume, float duration,
                                         float delay) {
    std::shared_ptr<const platform::AudioClip> clip;
    SoundCtrl* player = TakePlayer(clipName, clip);
    if (player) player->PlayDelayed(clip, duration, isLoop, soundVolume * volume, delay);
    return player;
}

void AudioManager::PlayMusic(std::string_view bgmName, float delay) {
    if (!ProfileMgr::MusicState() || !bgmCtrl) return;
    auto clip = Cached(bgmClipHash, bgmName, &M_Audio::GetBgm);
    if (!clip) return;
    // This replaces a volume set earlier through SetChangeMusicVolume. BgmCtrl scales it again, so
    // the fade-in ends at 0.7 x 0.7 = 0.49.
    SetChangeMusicVolume(kMusicVolume);
    bgmCtrl->Play(clip, delay);
    // The flag records the request; the fade and the delay may still lie ahead.
    isMusicPlaying = true;
}

void AudioManager::StopMusic() {
    if (bgmCtrl) bgmCtrl->Stop();
    isMusicPlaying = false;
}

void AudioManager::SetMusicEnabled(bool musicEnabled, std::string_view musicName) {
    if (musicEnabled) {
        PlayMusic(musicName, 0);
    } else {
        StopMusic();
    }
}

void AudioManager::SetSoundEnabled(bool soundEnabled) {
    ProfileMgr::SetSoundState(soundEnabled);
}

void AudioManager::SetChangeMusicVolume(float volume) {
    musicVolume = volume;
    if (bgmCtrl) bgmCtrl->ChangeVolume(volume);
}
