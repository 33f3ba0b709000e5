#pragma once

#include <string>
#include <string_view>

namespace platform {

// What the desktop stand-in reports for the device's own state. The language comes from the
// environment; the rest is set by the program or a test, since a desktop has no Android answer.
struct DeviceSettings {
    std::string language = "en";  // two-letter lower-case code
    std::string region = "US";    // two-letter upper-case code
    int apiLevel = 0;             // no Android version on a desktop
    int musicVolume = 15;         // the music stream, 0..maxMusicVolume
    int maxMusicVolume = 15;
    bool tablet = false;  // a large screen: the ad networks serve tablet sizes

    // The defaults, with the language and region of the user's locale.
    static DeviceSettings FromEnvironment();
};

// The two-letter language of a POSIX locale name ("pt_BR.UTF-8" is "pt"); "en" for "C", "POSIX",
// an empty name or anything that does not start with a two-letter code.
std::string LanguageOfLocale(std::string_view locale);

// The region of a POSIX locale name ("pt_BR.UTF-8" is "BR"); "US" when it names none.
std::string RegionOfLocale(std::string_view locale);

// The language of the locale that messages use: LC_ALL, else LC_MESSAGES, else LANG.
std::string LanguageFromEnvironment();
// The region of the same locale.
std::string RegionFromEnvironment();

}  // namespace platform
