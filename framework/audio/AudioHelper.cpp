/*
 * Switches sound by setting the audio system's master volume to 1 or 0.
 */
#include "framework/audio/AudioHelper.h"

#include "platform/audio/AudioSystem.h"

void AudioHelper::SetAudioEnable(bool enable) {
    platform::AudioSystem::Current().SetMasterVolume(enable ? 1.0f : 0.0f);
}
