/*
 * Checks that the stored sound switch reaches both toggles of a settings view, and that switching
 * it changes the master volume and the stored value together. The tests reach the store file
 * GameAudioSetting uses through Store(), while the current choice sits in the static
 * AudioEnabling. A stored value has to be written and flushed before MakeView, because the view
 * reads it while it is being attached.
 */
#include "framework/audio/GameAudioSetting.h"

#include <gtest/gtest.h>

#include "platform/audio/AudioSystem.h"
#include "platform/data/AssetPaths.h"
#include "platform/data/BoolFileStore.h"
#include "platform/scene/SceneObject.h"
#include "tests/framework/FreshEngine.h"

namespace {

class GameAudioSettingTest : public ::testing::Test {
  protected:
    // AudioEnabling is static and outlives the engine of each test. One test ends with it false,
    // so it is put back for whichever test runs next.
    ~GameAudioSettingTest() override { GameAudioSetting::AudioEnabling = true; }

    static platform::BoolFileStore Store() {
        return platform::BoolFileStore(platform::PersistentDataPath() / GameAudioSetting::kStoreFile);
    }
    // A settings view with both toggles, made the way a template makes it.
    GameAudioSetting* MakeView() {
        // Built detached so that both toggle fields are set before Attach; the tests check the
        // toggles right after it, without stepping a frame.
        auto view = platform::SceneObject::CreateDetached("Setting");
        auto* setting = view->AddComponent<GameAudioSetting>();
        setting->SoundToggle = view->CreateChild("Sound")->AddComponent<platform::Toggle>();
        setting->CustomSoundToggle = view->CreateChild("CustomSound")->AddComponent<CustomToggle>();
        fresh.engine.scene().Attach(std::move(view), nullptr);
        return setting;
    }

    FreshEngine fresh;
};

TEST_F(GameAudioSettingTest, OpeningShowsTheStoredSwitchOnBothToggles) {
    platform::BoolFileStore store = Store();
    store.Set(GameAudioSetting::kAudioEnableKey, false);
    store.Flush();
    GameAudioSetting* setting = MakeView();
    EXPECT_FALSE(GameAudioSetting::AudioEnabling);
    EXPECT_FALSE(setting->SoundToggle->isOn());
    EXPECT_FALSE(setting->CustomSoundToggle->toggleState);
    EXPECT_FLOAT_EQ(platform::AudioSystem::Current().masterVolume(), 1) << "not applied when read";
}

TEST_F(GameAudioSettingTest, NothingStoredReadsAsOn) {
    GameAudioSetting* setting = MakeView();
    EXPECT_TRUE(GameAudioSetting::AudioEnabling);
    EXPECT_TRUE(setting->CustomSoundToggle->toggleState);
}

TEST_F(GameAudioSettingTest, SwitchingSetsTheMasterVolumeAndStoresTheChoice) {
    GameAudioSetting* setting = MakeView();
    setting->SetAudioEnable(false);
    EXPECT_FLOAT_EQ(platform::AudioSystem::Current().masterVolume(), 0);
    // The fallback passed to Get is the opposite of the expected value, so a choice that was not
    // stored fails the check.
    EXPECT_FALSE(Store().Get(GameAudioSetting::kAudioEnableKey, true));
    setting->SetAudioEnable(true);
    EXPECT_FLOAT_EQ(platform::AudioSystem::Current().masterVolume(), 1);
    EXPECT_TRUE(Store().Get(GameAudioSetting::kAudioEnableKey, false));
}

}  // namespace
