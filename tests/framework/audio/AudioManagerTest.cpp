/*
 * Checks the pool of effect players and the cross-fading music player by stepping the engine and
 * looking at the scene objects, volumes and audible voices. An effect takes the first idle player,
 * or the first player of all when none is idle, and gives it back shortly after its sound ends.
 * Music goes through a fade-out of 0.2 s before the new clip is set and then fades in for about 2
 * s. Waits are therefore chosen to fall just short of or just past these limits.
 */
#include "framework/audio/AudioManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "framework/audio/AndroidStreamVolume.h"
#include "framework/audio/BgmCtrl.h"
#include "framework/audio/M_Audio.h"
#include "framework/audio/SoundCtrl.h"
#include "framework/core/ProfileMgr.h"
#include "platform/android/AndroidDevice.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Log.h"
#include "tests/framework/FreshEngine.h"

namespace {

using platform::AudioSource;
using platform::SceneObject;

// Shipped clips used here: "ui_back" lasts 0.12 s, "jixieqiu2" 0.5 s, "music.game.bg" 4 s.
class AudioManagerTest : public ::testing::Test {
  protected:
    SceneObject& Root() { return AudioManager::Instance().gameObject(); }
    SceneObject* Player(int i) { return Root().Find("SoundsPool/Sounds@Pool" + std::to_string(i)); }
    AudioSource& Music() { return *Root().Find("Music")->GetComponent<AudioSource>(); }
    size_t Sounding() {
        // The cast to a reference throws if the engine runs on another backend, so a wrong set-up
        // fails here and not with a false count.
        auto& speaker = dynamic_cast<platform::NullAudioBackend&>(platform::AudioSystem::Current().backend());
        return speaker.AudibleVolumes().size();
    }
    void Wait(double seconds) { fresh.engine.StepSeconds(seconds); }

    // Must come before `audio`, so that the manager is created while this test's engine exists.
    FreshEngine fresh;
    AudioManager& audio = AudioManager::Instance();
};

TEST_F(AudioManagerTest, SetUpMakesALoopingMusicPlayerAndTenIdleEffectPlayers) {
    AudioSource& music = Music();
    EXPECT_TRUE(music.loop());
    EXPECT_FALSE(music.playOnAwake());
    EXPECT_FLOAT_EQ(music.volume(), 0.8f);

    SceneObject* pool = Root().Find("SoundsPool");
    ASSERT_NE(pool, nullptr);
    // Ten players plus the object "Sounds", which comes first and is not one of the numbered
    // players.
    ASSERT_EQ(pool->childCount(), 11u);
    EXPECT_EQ(pool->GetChild(0)->name(), "Sounds");
    for (int i = 0; i < 10; ++i) {
        SceneObject* player = Player(i);
        ASSERT_NE(player, nullptr) << i;
        EXPECT_FALSE(player->activeSelf()) << i;
        EXPECT_FALSE(player->GetComponent<SoundCtrl>()->enabled()) << i;
        EXPECT_FALSE(player->GetComponent<AudioSource>()->playOnAwake()) << i;
    }
}

TEST_F(AudioManagerTest, AnEleventhEffectCutsTheFirstPlayerWhenAllTenAreBusy) {
    std::set<SceneObject*> players;
    for (int i = 0; i < 10; ++i) {
        SoundCtrl* player = audio.PlaySounds("jixieqiu2", true);
        ASSERT_NE(player, nullptr);
        // Each loop keeps its player busy, so the next call has to take the following one.
        EXPECT_EQ(&player->gameObject(), Player(i));
        players.insert(&player->gameObject());
    }
    EXPECT_EQ(players.size(), 10u);
    EXPECT_EQ(Sounding(), 10u);

    SoundCtrl* eleventh = audio.PlaySounds("ui_back");
    ASSERT_NE(eleventh, nullptr);
    EXPECT_EQ(&eleventh->gameObject(), Player(0));
    EXPECT_EQ(eleventh->gameObject().name(), "Sounds@Pool0");
    EXPECT_EQ(eleventh->audioSource()->clip(), M_Audio::MAudio().GetSound("ui_back"));
    EXPECT_FALSE(eleventh->audioSource()->loop());
    // Nine loops are left and the new sound makes ten; had the old loop gone on, there would be
    // eleven.
    EXPECT_EQ(Sounding(), 10u) << "the first loop gave way";
}

TEST_F(AudioManagerTest, AReusedPlayerDropsTheTimedStopOfItsEarlierSound) {
    // The last two arguments are the volume and a duration of 1 s.
    for (int i = 0; i < 10; ++i) ASSERT_NE(audio.PlaySounds("jixieqiu2", true, 1, 1), nullptr);
    Wait(0.5);
    SoundCtrl* reused = audio.PlaySounds("jixieqiu2", true);  // all busy: the first player again
    ASSERT_EQ(&reused->gameObject(), Player(0));
    // This reaches 1.2 s, past the stop set for the first sounds but only 0.7 s into the reused
    // player's new one. Player 1, which was not reused, shows that the timed stop does work.
    Wait(0.7);
    EXPECT_TRUE(reused->audioSource()->isPlaying()) << "the earlier sound's stop at 1 s does not cut it";
    EXPECT_FALSE(Player(1)->GetComponent<AudioSource>()->isPlaying());
}

TEST_F(AudioManagerTest, AnEffectReturnsToThePoolWithinATenthOfASecondOfEnding) {
    SoundCtrl* player = audio.PlaySounds("ui_back", false, 0.5f);
    ASSERT_NE(player, nullptr);
    EXPECT_FLOAT_EQ(player->audioSource()->volume(), 0.5f);
    // The clip lasts 0.12 s, so at 0.1 s it is still sounding. The next wait ends at 0.24 s, after
    // the end of the clip plus a tenth of a second.
    Wait(0.1);
    EXPECT_TRUE(player->gameObject().activeSelf());
    Wait(0.14);
    EXPECT_FALSE(player->gameObject().activeSelf());
    EXPECT_EQ(player->audioSource()->clip(), nullptr);
    EXPECT_EQ(audio.PlaySounds("ui_back"), player) << "the first player is free again";
}

TEST_F(AudioManagerTest, ALoopWithADurationStopsThenReturnsToThePool) {
    SoundCtrl* player = audio.PlaySounds("jixieqiu2", true, 1, 3);
    Wait(2.95);
    EXPECT_TRUE(player->audioSource()->isPlaying());
    EXPECT_TRUE(player->gameObject().activeSelf());
    // At 3.02 s the duration has run out and the sound is off. The player's return may take up to
    // a tenth of a second more, so it is checked at 3.12 s.
    Wait(0.07);
    EXPECT_FALSE(player->audioSource()->isPlaying());
    Wait(0.1);
    EXPECT_FALSE(player->gameObject().activeSelf());
}

TEST_F(AudioManagerTest, ALoopWithoutADurationStaysOutOfThePoolUntilStopped) {
    SoundCtrl* player = audio.PlaySounds("jixieqiu2", true);
    // Four times the length of the clip, so a player given back at the end of its first pass would
    // show.
    Wait(2);
    EXPECT_TRUE(player->gameObject().activeSelf());
    player->Stop();
    Wait(0.12);
    EXPECT_FALSE(player->gameObject().activeSelf());
}

TEST_F(AudioManagerTest, ADelayedEffectKeepsItsPlayerThroughTheDelay) {
    SoundCtrl* player = audio.DelayPlaySounds("ui_back", false, 1, -1, 0.5f);
    ASSERT_NE(player, nullptr);
    Wait(0.45);
    EXPECT_TRUE(player->gameObject().activeSelf());
    // The player is already active and so reserved, although nothing sounds before 0.5 s.
    EXPECT_EQ(Sounding(), 0u);
    Wait(0.07);
    EXPECT_EQ(Sounding(), 1u);
    // At 0.52 s the delayed sound still has about a tenth of a second to run, so the first player
    // is not free.
    EXPECT_EQ(audio.PlaySounds("ui_back")->gameObject().name(), "Sounds@Pool1");
}

TEST_F(AudioManagerTest, EffectVolumesAreScaledBySoundVolume) {
    audio.SetChangeSoundVolume(0.5f);
    // 0.6 asked for times the overall 0.5 gives 0.3.
    EXPECT_FLOAT_EQ(audio.PlaySounds("ui_back", false, 0.6f)->audioSource()->volume(), 0.3f);
}

TEST_F(AudioManagerTest, TheSoundSwitchIsStoredAndBlocksOnlyNewEffects) {
    SoundCtrl* playing = audio.PlaySounds("jixieqiu2", true);
    audio.SetSoundEnabled(false);
    // The default of -1 tells a stored 0 from a switch that was never saved.
    EXPECT_EQ(ProfileMgr::GetInt("SoundState", -1), 0);
    EXPECT_EQ(audio.PlaySounds("ui_back"), nullptr);
    EXPECT_EQ(audio.DelayPlaySounds("ui_back", false, 1, -1, 0.1f), nullptr);
    EXPECT_TRUE(playing->audioSource()->isPlaying());

    audio.SetSoundEnabled(true);
    EXPECT_EQ(ProfileMgr::GetInt("SoundState", -1), 1);
    EXPECT_NE(audio.PlaySounds("ui_back"), nullptr);
}

TEST_F(AudioManagerTest, MusicCrossFadesInAfterAShortFadeOut) {
    audio.PlayMusic("music.game.bg");
    EXPECT_TRUE(audio.IsMusicPlaying());
    EXPECT_FLOAT_EQ(audio.ChangeMusicVolume(), 0.7f);
    // The music volume of 0.7 is multiplied by the fader's own 0.7, giving 0.49.
    EXPECT_FLOAT_EQ(Music().volume(), 0.49f) << "set at once";
    EXPECT_EQ(Music().clip(), nullptr);

    // Just past the 0.2 s fade-out: the clip is set now and its fade-in has barely begun.
    Wait(0.22);
    EXPECT_EQ(Music().clip(), M_Audio::MAudio().GetBgm("music.game.bg"));
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_LT(Music().volume(), 0.2f);
    Wait(1);
    EXPECT_GT(Music().volume(), 0.2f);
    EXPECT_LT(Music().volume(), 0.49f);
    // Ends at 2.27 s, when the 0.2 s out and the 2 s in are both over.
    Wait(1.05);
    EXPECT_FLOAT_EQ(Music().volume(), 0.49f);
}

TEST_F(AudioManagerTest, PlayingTheCurrentTrackAgainOnlyResetsTheVolume) {
    audio.PlayMusic("music.game.bg");
    Wait(2.3);
    audio.SetChangeMusicVolume(0.5f);
    // 0.5 times the fader's 0.7. Playing the track again brings the first factor back to 0.7.
    EXPECT_FLOAT_EQ(Music().volume(), 0.35f);
    audio.PlayMusic("music.game.bg");
    EXPECT_FLOAT_EQ(Music().volume(), 0.49f);
    // Longer than the 0.2 s fade-out, so a restarted cross-fade would show as a lower volume.
    Wait(0.3);
    EXPECT_FLOAT_EQ(Music().volume(), 0.49f) << "no fade";
    EXPECT_TRUE(Music().isPlaying());
}

TEST_F(AudioManagerTest, MusicOffStopsAtOnceAndOnStartsTheTrackWithTheCrossFade) {
    audio.PlayMusic("music.game.bg");
    Wait(2.3);
    audio.SetMusicEnabled(false, "music.game.bg");
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_FALSE(Music().isPlaying());
    EXPECT_EQ(Music().clip(), nullptr);

    // Switching off cleared the clip, so the same track counts as a new one and goes through the
    // whole fade again.
    audio.SetMusicEnabled(true, "music.game.bg");
    EXPECT_TRUE(audio.IsMusicPlaying());
    EXPECT_FALSE(Music().isPlaying()) << "fading out a silent source first";
    Wait(0.22);
    EXPECT_TRUE(Music().isPlaying());
    Wait(2.05);
    EXPECT_FLOAT_EQ(Music().volume(), 0.49f);
}

TEST_F(AudioManagerTest, ANewerTrackDuringTheFadeOutReplacesTheOlderRequest) {
    // The fader is called directly, past the manager and its volume factor, which is why the final
    // volume is 0.7 and not 0.49.
    auto* bgm = Root().Find("Music")->GetComponent<BgmCtrl>();
    const auto older = M_Audio::MAudio().GetBgm("music.game.bg");
    const auto newer = M_Audio::MAudio().GetSound("jixieqiu2");
    bgm->Play(older, 0);
    Wait(0.1);
    bgm->Play(newer, 0);
    // Now at 0.25 s: the older request would have set its track at 0.2 s, while the newer one,
    // made at 0.1 s, is due at 0.3 s.
    Wait(0.15);
    EXPECT_EQ(Music().clip(), nullptr) << "the older fade-out, due at 0.2 s, never sets its track";
    Wait(0.1);
    EXPECT_EQ(Music().clip(), newer);
    EXPECT_TRUE(Music().isPlaying());
    Wait(2.5);
    EXPECT_EQ(Music().clip(), newer);
    EXPECT_FLOAT_EQ(Music().volume(), 0.7f) << "one fade-in, to the fader's own target";
}

TEST_F(AudioManagerTest, StoppingDuringTheFadeOutKeepsTheMusicOff) {
    audio.PlayMusic("music.game.bg");
    // Halfway through the fade-out the track is still waiting to be set; stopping has to cancel
    // that as well as the sound.
    Wait(0.1);
    audio.StopMusic();
    Wait(0.5);
    EXPECT_FALSE(Music().isPlaying());
    EXPECT_EQ(Music().clip(), nullptr);
}

TEST_F(AudioManagerTest, TheMusicSwitchOffIgnoresMusicRequests) {
    // Written straight to the profile, without SetMusicEnabled, so PlayMusic itself has to respect
    // the stored state.
    ProfileMgr::SetMusicState(false);
    audio.PlayMusic("music.game.bg");
    Wait(0.3);
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_EQ(Music().clip(), nullptr);
}

TEST_F(AudioManagerTest, UnknownClipsPlayNothingAndLogNothing) {
    platform::LogCapture log;
    EXPECT_EQ(audio.PlaySounds("no.such.sound"), nullptr);
    audio.PlayMusic("no.such.track");
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_EQ(Sounding(), 0u);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AudioManagerTest, EveryClipOfTheAudioListLoads) {
    const M_Audio& list = M_Audio::MAudio();
    EXPECT_NE(list.GetBgm("music.game.bg"), nullptr);
    EXPECT_NE(list.GetSound("ui.button"), nullptr);
    EXPECT_NE(list.GetSound("ui_back"), nullptr);
    for (const std::string& path : list.audioClips) {
        const auto clip = platform::AudioSystem::Current().Clip(path);
        ASSERT_NE(clip, nullptr) << path;
        EXPECT_GT(clip->length(), 0.04f) << path;
    }
    const auto sounds = list.GetSounds();
    // Equal sizes show that no entry was dropped, and the comparison of the first clips that the
    // list's order is kept at its start.
    ASSERT_EQ(sounds.size(), list.audioClips.size());
    EXPECT_EQ(sounds.front(), platform::AudioSystem::Current().Clip(list.audioClips.front()));
    const auto bgms = list.GetBgms();
    ASSERT_EQ(bgms.size(), list.bgmClips.size());
    EXPECT_NE(std::find(bgms.begin(), bgms.end(), list.GetBgm("music.game.bg")), bgms.end());
}

TEST_F(AudioManagerTest, StreamVolumeComesFromTheDevice) {
    platform::AndroidDevice device;
    device.settings().musicVolume = 6;
    device.settings().maxMusicVolume = 15;
    // The device's own steps come back unscaled: 6 of 15, not a fraction.
    EXPECT_EQ(AndroidStreamVolume::Instance().GetCurrentVolume(), 6);
    EXPECT_EQ(AndroidStreamVolume::Instance().GetMaxVolume(), 15);
}

}  // namespace
