/*
 * Checks how language and region are read from locale names, first on plain strings and then
 * through the process environment. The environment test relies on ScopedEnv, whose nested objects
 * override variables and restore them in reverse order.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/android/DeviceSettings.h"

using namespace platform;

namespace {

// The part before '_', '.' or '@' is lower-cased and must be two letters: FR gives fr, while fil
// and 1x fall back to en.
TEST(DeviceSettingsTest, LanguageOfLocale) {
    const struct {
        const char* locale;
        const char* language;
    } cases[] = {
        {"pt_BR.UTF-8", "pt"},
        {"de_DE", "de"},
        {"FR", "fr"},
        {"ar_EG.UTF-8@latin", "ar"},
        {"ja.UTF-8", "ja"},
        {"C", "en"},
        {"C.UTF-8", "en"},
        {"POSIX", "en"},
        {"", "en"},
        {"fil_PH", "en"},
        {"1x_YY", "en"},
    };
    for (const auto& c : cases) EXPECT_EQ(LanguageOfLocale(c.locale), c.language) << c.locale;
}

TEST(DeviceSettingsTest, RegionOfLocale) {
    const struct {
        const char* locale;
        const char* region;
    } cases[] = {
        {"pt_BR.UTF-8", "BR"},
        {"de_de", "DE"},
        {"ar_EG.UTF-8@latin", "EG"},
        {"sr_RS@latin", "RS"},
        {"ja.UTF-8", "US"},
        {"C", "US"},
        {"", "US"},
        {"en_1X", "US"},
        {"es_419", "US"},
    };
    for (const auto& c : cases) EXPECT_EQ(RegionOfLocale(c.locale), c.region) << c.locale;
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied at once, since a later setenv may invalidate the buffer that getenv points to.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DeviceSettingsTest, MessagesLocaleDecidesTheLanguage) {
    // LC_ALL and LC_MESSAGES outrank LANG, so values from the tester's own shell must be cleared
    // first.
    ScopedEnv all("LC_ALL", nullptr);
    ScopedEnv messages("LC_MESSAGES", nullptr);
    ScopedEnv lang("LANG", "es_ES.UTF-8");
    EXPECT_EQ(DeviceSettings::FromEnvironment().language, "es");
    EXPECT_EQ(DeviceSettings::FromEnvironment().region, "ES");
    {
        ScopedEnv override("LC_MESSAGES", "it_IT");
        EXPECT_EQ(LanguageFromEnvironment(), "it");
        ScopedEnv everything("LC_ALL", "ko_KR");
        EXPECT_EQ(LanguageFromEnvironment(), "ko");
    }
    // Destroyed before lang, so LANG returns to es_ES.UTF-8 and then to its value from before the
    // test.
    ScopedEnv none("LANG", nullptr);
    EXPECT_EQ(LanguageFromEnvironment(), "en");
}

}  // namespace
