#pragma once

#include <any>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/analytics/DotManager.h"
#include "framework/audio/AudioManager.h"
#include "framework/text/LocalizationText.h"
#include "platform/core/Log.h"
#include "platform/scene/Ref.h"

// Small steps the defeat dialogs share.
namespace DefeatDialogTools {

inline void Tga(std::string_view name, std::optional<DotManager::EventValues> values = std::nullopt) {
    DotManager::Instance().sendEvent(name, DottingType::Tga, values);
}

inline void Sound(std::string_view clip, float volume = 1) {
    AudioManager::Instance().PlaySounds(clip, false, volume);
}

inline void SetKeyText(const platform::Ref<LocalizationText>& text, int key,
                       std::vector<std::any> params = {}) {
    if (text) text->SetText(key, std::move(params));
}

// The argument at `index` as T; `fallback` when it is missing or of another type, with a log line
// naming the dialog.
template <class T>
T Arg(const std::vector<std::any>& args, size_t index, T fallback, std::string_view dialog) {
    if (index < args.size()) {
        if (const T* value = std::any_cast<T>(&args[index])) return *value;
        platform::Log::Error(std::string(dialog) + ": argument " + std::to_string(index) +
                             " has the wrong type; read as its default");
    } else {
        platform::Log::Error(std::string(dialog) + ": argument " + std::to_string(index) +
                             " is missing; read as its default");
    }
    return fallback;
}

}  // namespace DefeatDialogTools
