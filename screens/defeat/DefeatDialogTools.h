/*
 * Gives the defeat dialogs short calls for reporting an event, playing a sound and setting a
 * localized text.
 */
#pragma once

#include <any>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/analytics/DotManager.h"
#include "framework/audio/AudioManager.h"
#include "framework/text/LocalizationText.h"
#include "platform/scene/Ref.h"

// Small steps the defeat dialogs share.
namespace DefeatDialogTools {

// With no values given, the event goes out with an empty optional.
inline void Tga(std::string_view name, std::optional<DotManager::EventValues> values = std::nullopt) {
    DotManager::Instance().sendEvent(name, DottingType::Tga, values);
}

inline void Sound(std::string_view clip, float volume = 1) {
    AudioManager::Instance().PlaySounds(clip, false, volume);
}

// An unbound text is skipped, so callers needn't test their references first.
inline void SetKeyText(const platform::Ref<LocalizationText>& text, int key,
                       std::vector<std::any> params = {}) {
    if (text) text->SetText(key, std::move(params));
}

}  // namespace DefeatDialogTools
