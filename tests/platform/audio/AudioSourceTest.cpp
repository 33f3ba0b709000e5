/*
 * Checks when an AudioSource sounds, from Play() through pausing, delays, volume and the loss of
 * its object. Sources play clips from the audio system, which drives a null backend, and the
 * backend's clock moves only with engine steps. The tests compare two views: isPlaying() is what
 * the source claims, while Sounding() is what the backend would let be heard. The two differ on
 * purpose for delayed starts and for PauseAll().
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Log.h"
#include "platform/loop/Engine.h"
#include "platform/scene/SceneObject.h"

using namespace platform;

namespace {

// The shipped fixture clips: "Sounds/ui.button" lasts 0.12 s, "Sounds/bubble_pop_01" 0.25 s.
class AudioSourceTest : public ::testing::Test {
  protected:
    // The order of these members matters: the engine must exist before the current audio system is
    // looked up, and that system before its backend. One step is 0.05 s, so the 0.12 s clip ends
    // on the third step (0.15 s) and the 0.25 s clip on the fifth.
    Engine engine{EngineOptions{.fixedDelta = 0.05, .dataDir = {}}};
    AudioSystem& audio = AudioSystem::Current();
    NullAudioBackend& speaker = dynamic_cast<NullAudioBackend&>(audio.backend());

    AudioSource* Source(const char* clip) {
        auto* source = SceneObject::Create("player")->AddComponent<AudioSource>();
        source->SetClip(audio.Clip(clip));
        return source;
    }
    // Counts voices that are not paused; one at volume 0 is still included.
    size_t Sounding() const { return speaker.AudibleVolumes().size(); }
};

TEST_F(AudioSourceTest, ClipsAreFoundByNameWithTheirLength) {
    const auto clip = audio.Clip("Sounds/bubble_pop_01");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "Sounds/bubble_pop_01");
    EXPECT_NEAR(clip->length(), 0.25f, 1e-3f);
    EXPECT_EQ(audio.Clip("Sounds/bubble_pop_01"), clip) << "loaded once";
}

TEST_F(AudioSourceTest, AMissingClipLogsOnceAndPlaysNothing) {
    LogCapture log;
    EXPECT_EQ(audio.Clip("Sounds/no.such.sound"), nullptr);
    EXPECT_EQ(audio.Clip("Sounds/no.such.sound"), nullptr);
    // Two lookups but one line: the failed lookup has to be remembered.
    EXPECT_EQ(log.Lines().size(), 1u);
    AudioSource* source = Source("Sounds/no.such.sound");
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Sounding(), 0u);
}

TEST_F(AudioSourceTest, AClipPlaysForItsLengthUnlessItLoops) {
    AudioSource* once = Source("Sounds/ui.button");
    AudioSource* looping = Source("Sounds/ui.button");
    looping->SetLoop(true);
    once->Play();
    looping->Play();
    EXPECT_TRUE(once->isPlaying());
    EXPECT_EQ(Sounding(), 2u);
    engine.StepFrames(3);  // 0.15 s
    EXPECT_FALSE(once->isPlaying());
    EXPECT_TRUE(looping->isPlaying());
    looping->Stop();
    EXPECT_FALSE(looping->isPlaying());
    EXPECT_EQ(Sounding(), 0u);
}

TEST_F(AudioSourceTest, ADelayedStartCountsAsPlayingWhileItWaits) {
    AudioSource* source = Source("Sounds/ui.button");
    source->PlayDelayed(0.5f);
    // Nine steps make 0.45 s, just short of the delay; the tenth reaches 0.5 s. The clip's own
    // 0.12 s count from there, so three more steps end it.
    for (int frame = 1; frame <= 9; ++frame) {
        engine.Step();
        EXPECT_TRUE(source->isPlaying()) << frame;
        EXPECT_EQ(Sounding(), 0u) << frame;
    }
    engine.Step();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(Sounding(), 1u) << "started 0.5 s after the request";
    engine.StepFrames(3);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DelaysRunOnUnscaledTime) {
    AudioSource* source = Source("Sounds/ui.button");
    // Game time is stopped, yet two steps of 0.05 s must still use up the 0.1 s delay.
    engine.time().SetTimeScale(0);
    source->PlayDelayed(0.1f);
    engine.StepFrames(2);
    EXPECT_EQ(Sounding(), 1u);
}

TEST_F(AudioSourceTest, PauseAllHoldsSoundsAndDelayedStartsUntilResumed) {
    AudioSource* playing = Source("Sounds/bubble_pop_01");
    AudioSource* waiting = Source("Sounds/ui.button");
    playing->Play();
    waiting->PlayDelayed(0.1f);
    // Uses 0.05 s of both: the playing clip has 0.2 s left and the delayed start 0.05 s.
    engine.Step();
    audio.PauseAll();
    // A full second, longer than either would need, so a clock that kept running in the pause
    // would show below.
    engine.StepFrames(20);
    EXPECT_TRUE(playing->isPlaying());
    EXPECT_TRUE(waiting->isPlaying());
    EXPECT_EQ(Sounding(), 0u) << "nothing is heard while paused";
    audio.ResumeAll();
    EXPECT_EQ(Sounding(), 1u);
    engine.Step();
    EXPECT_EQ(Sounding(), 2u) << "the delayed start went on from where it was held";
    engine.StepFrames(2);
    EXPECT_TRUE(playing->isPlaying()) << "0.2 s of 0.25 s played";
    engine.Step();
    EXPECT_FALSE(playing->isPlaying());
}

TEST_F(AudioSourceTest, PausingOneSourceHoldsItAlone) {
    AudioSource* held = Source("Sounds/ui.button");
    AudioSource* other = Source("Sounds/ui.button");
    held->Play();
    other->Play();
    held->Pause();
    // Unlike PauseAll(), pausing a single source makes isPlaying() false.
    EXPECT_FALSE(held->isPlaying());
    engine.StepFrames(5);
    EXPECT_FALSE(other->isPlaying());
    held->UnPause();
    EXPECT_TRUE(held->isPlaying());
    // Nothing was played while held, so the whole 0.12 s remains and takes three steps.
    engine.StepFrames(3);
    EXPECT_FALSE(held->isPlaying());
}

TEST_F(AudioSourceTest, VolumesAreScaledByTheMasterVolume) {
    AudioSource* source = Source("Sounds/ui.button");
    source->SetLoop(true);
    source->SetVolume(0.5f);
    source->Play();
    audio.SetMasterVolume(0.5f);
    // 0.5 of the source times 0.5 of the master gives 0.25; the change reaches a voice that is
    // already playing.
    EXPECT_EQ(speaker.AudibleVolumes(), (std::vector<float>{0.25f}));
    source->SetVolume(1);
    audio.SetMasterVolume(0);
    EXPECT_EQ(speaker.AudibleVolumes(), (std::vector<float>{0}));
}

TEST_F(AudioSourceTest, ASourceStopsWithItsObject) {
    for (const bool destroy : {false, true}) {
        AudioSource* source = Source("Sounds/ui.button");
        source->SetLoop(true);
        source->Play();
        if (destroy) {
            Destroy(&source->gameObject());
            // Destruction is carried out by the step. The source must not be touched afterwards,
            // so this branch asks only the backend.
            engine.Step();
        } else {
            source->gameObject().SetActive(false);
            EXPECT_FALSE(source->isPlaying());
        }
        EXPECT_EQ(Sounding(), 0u) << destroy;
    }
}

TEST_F(AudioSourceTest, ADisabledSourceDoesNotPlayAndAnEnabledOneMayStartByItself) {
    LogCapture log;
    AudioSource* source = Source("Sounds/ui.button");
    source->SetEnabled(false);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Contains("disabled"));
    // Play on awake is on by default and acts at enabling, so no new Play() is needed.
    source->SetEnabled(true);
    EXPECT_TRUE(source->isPlaying()) << "play on awake";
    // Disabled first, because only the change from disabled to enabled could start the sound
    // again.
    source->SetEnabled(false);
    source->SetPlayOnAwake(false);
    source->SetEnabled(true);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheSound) {
    AudioSource* source = Source("Sounds/ui.button");
    source->Play();
    source->SetClip(audio.Clip("Sounds/bubble_pop_01"));
    // Setting a clip does not start it either, so the source stays silent until it is played.
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Sounding(), 0u);
}

}  // namespace
