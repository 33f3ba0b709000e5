/*
 * Fills the device's language and region from the POSIX locale variables. MessagesLocale picks the
 * one locale name that both use, and LanguageOfLocale and RegionOfLocale each cut their part out
 * of it, falling back to "en" and "US".
 */
#include "platform/android/DeviceSettings.h"

#include <cctype>
#include <cstdlib>

#include "platform/core/Log.h"

namespace platform {

DeviceSettings DeviceSettings::FromEnvironment() {
    DeviceSettings settings;
    settings.language = LanguageFromEnvironment();
    settings.region = RegionFromEnvironment();
    return settings;
}

namespace {

// LC_ALL, else LC_MESSAGES, else LANG; empty when none is set.
std::string_view MessagesLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable that is set but empty is passed over like an unset one.
        if (value && *value) return value;
    }
    return {};
}

}  // namespace

std::string LanguageOfLocale(std::string_view locale) {
    // Cuts at the first separator, so "de.UTF-8" gives "de"; without a separator the whole name is
    // the code.
    const std::string_view code = locale.substr(0, locale.find_first_of("_.@"));
    if (code.empty() || code == "C" || code == "POSIX") return "en";
    // A three-letter code such as "fil" fails here and becomes "en", with a warning.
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

std::string RegionOfLocale(std::string_view locale) {
    const size_t underscore = locale.find('_');
    if (underscore == std::string_view::npos) return "US";
    const std::string_view code = locale.substr(underscore + 1, 2);
    // The two letters must end the name or be followed by '.' or '@': "en_USA" has 'A' there and
    // falls back to "US". The length test comes first, which keeps the index within the name.
    // "es_419" already fails on its digits.
    const bool twoLetters =
        code.size() == 2 && std::isalpha(static_cast<unsigned char>(code[0])) &&
        std::isalpha(static_cast<unsigned char>(code[1])) &&
        (underscore + 3 == locale.size() || locale[underscore + 3] == '.' || locale[underscore + 3] == '@');
    if (!twoLetters) return "US";
    std::string upper(code);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

std::string LanguageFromEnvironment() {
    const std::string_view locale = MessagesLocale();
    return locale.empty() ? "en" : LanguageOfLocale(locale);
}

std::string RegionFromEnvironment() {
    // An empty locale has no underscore and so gives "US".
    return RegionOfLocale(MessagesLocale());
}

}  // namespace platform
