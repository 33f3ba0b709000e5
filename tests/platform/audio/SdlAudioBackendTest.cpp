/*
 * Checks the SDL backend's voices directly, without an engine or audio system: ids are distinct,
 * pausing keeps a voice alive and stopping ends just that one.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/data/Resources.h"

using namespace platform;

namespace {

// On SDL's dummy driver, named explicitly: the mixer runs in real time without a sound card.
TEST(SdlAudioBackendTest, PlaysPausesAndStopsOnTheDummyDriver) {
    auto backend = SdlAudioBackend::Open("dummy");
    ASSERT_NE(backend, nullptr);
    const auto clip = AudioClip::FromFile("pop", *Resources().FindClip("Sounds/bubble_pop_01"));
    ASSERT_NE(clip, nullptr);
    // Both voices loop, so neither can run out in real time between the checks.
    const VoiceId looping = backend->Play(*clip, true, 0.5f);
    const VoiceId other = backend->Play(*clip, true, 1);
    ASSERT_NE(looping, 0u);
    EXPECT_NE(looping, other);
    EXPECT_TRUE(backend->IsPlaying(looping));
    backend->SetPaused(looping, true);
    backend->SetAllPaused(true);
    EXPECT_TRUE(backend->IsPlaying(looping)) << "a paused voice still counts";
    backend->SetAllPaused(false);
    backend->Stop(looping);
    EXPECT_FALSE(backend->IsPlaying(looping));
    EXPECT_TRUE(backend->IsPlaying(other));
    // Id 0 means no voice, which is why Play() must not return it above.
    EXPECT_FALSE(backend->IsPlaying(0));
}

}  // namespace
