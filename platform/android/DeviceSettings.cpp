#include "platform/android/DeviceSettings.h"

#include <cctype>
#include <cstdlib>

#include "platform/core/Log.h"

namespace platform {

DeviceSettings DeviceSettings::FromEnvironment() {
    DeviceSettings settings;
    settings.language = LanguageFromEnvironment();
    return settings;
}

std::string LanguageOfLocale(std::string_view locale) {
    const std::string_view code = locale.substr(0, locale.find_first_of("_.@"));
    if (code.empty() || code == "C" || code == "POSIX") return "en";
    const bool twoLetters = code.size() == 2 && std::isalpha(static_cast<unsigned char>(code[0])) &&
                            std::isalpha(static_cast<unsigned char>(code[1]));
    if (!twoLetters) {
        Log::Warning("device language: locale '" + std::string(locale) +
                     "' has no two-letter code; using en");
        return "en";
    }
    std::string lower(code);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

std::string LanguageFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return LanguageOfLocale(value);
    }
    return "en";
}

}  // namespace platform
