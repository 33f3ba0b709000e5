/*
 * Checks that a file which is no readable WAV sound gives a null clip and a log line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

using namespace platform;

namespace {

TEST(AudioClipTest, AFileThatIsNoWavSoundGivesNoneAndSaysWhy) {
    const auto file = std::filesystem::temp_directory_path() / "bubbles_not_a_sound.wav";
    // The RIFF tag is right but no valid header follows.
    std::ofstream(file) << "RIFF but not really";
    LogCapture log;
    EXPECT_EQ(AudioClip::FromFile("broken", file), nullptr);
    EXPECT_TRUE(log.Contains("cannot read"));
    std::filesystem::remove(file);
}

}  // namespace
