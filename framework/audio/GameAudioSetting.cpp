/*
 * Reads the stored switch into the toggles when the component is enabled, and writes a new choice
 * to the listener and the file together.
 */
#include "framework/audio/GameAudioSetting.h"

#include "framework/audio/AudioHelper.h"
#include "platform/data/AssetPaths.h"
#include "platform/data/BoolFileStore.h"

namespace {

platform::BoolFileStore Store() {
    return platform::BoolFileStore(platform::PersistentDataPath() / GameAudioSetting::kStoreFile);
}

}  // namespace

void GameAudioSetting::OnEnable() {
    AudioEnabling = Store().Get(kAudioEnableKey, true);
    if (SoundToggle) SoundToggle->SetIsOn(AudioEnabling);
    if (CustomSoundToggle) CustomSoundToggle->SetToggle(AudioEnabling);
}

void GameAudioSetting::SetAudioEnable(bool enable) {
    AudioEnabling = enable;
    AudioHelper::SetAudioEnable(enable);
    // Store() makes a new object per call, so Set and Flush must share this one.
    platform::BoolFileStore store = Store();
    store.Set(kAudioEnableKey, enable);
    store.Flush();
}
