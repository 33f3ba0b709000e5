#pragma once

#include <string_view>

#include "framework/ui/CustomToggle.h"
#include "platform/data/FieldCopyable.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Toggle.h"

// The master audio switch a settings view may carry, kept as "AudioEnable" in its own small file
// store beside the preferences. The stored flag is shown when the view opens; it is not applied to
// the listener at start-up.
class GameAudioSetting : public platform::FieldCopyable<GameAudioSetting> {
  public:
    static constexpr std::string_view kStoreFile = "AudioSetting.txt";
    static constexpr std::string_view kAudioEnableKey = "AudioEnable";

    // The flag as last read or set; on at start.
    static inline bool AudioEnabling = true;

    platform::Ref<platform::Toggle> SoundToggle;
    platform::Ref<CustomToggle> CustomSoundToggle;
    PLATFORM_JSON_FIELDS(SoundToggle, CustomSoundToggle)

    // Sets the listener's master volume to full or nothing and stores the choice.
    void SetAudioEnable(bool enable);

  protected:
    void OnEnable() override;
};
