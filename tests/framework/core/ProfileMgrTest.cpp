/*
 * Pins how settings are stored and read back: booleans as the integers 1 and 0, missing keys
 * answered by the caller's default, and named switches tied to fixed keys. The checks of defaults
 * need keys that nothing has written yet, so they come before the matching save.
 */
#include "framework/core/ProfileMgr.h"

#include <gtest/gtest.h>

#include "tests/framework/FreshEngine.h"

namespace {

class ProfileMgrTest : public ::testing::Test {
  protected:
    FreshEngine fresh;
};

TEST_F(ProfileMgrTest, BooleansAreStoredAsOneAndZero) {
    ProfileMgr::SaveBoolean("flag", true);
    EXPECT_EQ(ProfileMgr::GetInt("flag"), 1);
    EXPECT_TRUE(ProfileMgr::GetBoolean("flag", false));
    ProfileMgr::SaveBoolean("flag", false);
    // The default of 7 proves that 0 was really stored, since a missing key would give 7.
    EXPECT_EQ(ProfileMgr::GetInt("flag", 7), 0);
    EXPECT_FALSE(ProfileMgr::GetBoolean("flag", true));

    ProfileMgr::SaveInt("two", 2);
    // A stored 2 reads as false despite the true default: being non-zero is not enough, and a
    // present key overrides the default.
    EXPECT_FALSE(ProfileMgr::GetBoolean("two", true));
    EXPECT_TRUE(ProfileMgr::GetBoolean("missing", true));
    EXPECT_FALSE(ProfileMgr::GetBoolean("missing", false));
}

TEST_F(ProfileMgrTest, IntsAndTextsFallBackToTheirDefaults) {
    EXPECT_EQ(ProfileMgr::GetInt("n"), 0);
    EXPECT_EQ(ProfileMgr::GetInt("n", 5), 5);
    EXPECT_EQ(ProfileMgr::GetString("s", "none"), "none");
    ProfileMgr::SaveInt("n", -3);
    ProfileMgr::SaveString("s", "text");
    EXPECT_EQ(ProfileMgr::GetInt("n", 5), -3);
    EXPECT_EQ(ProfileMgr::GetString("s"), "text");
}

TEST_F(ProfileMgrTest, SettingsSwitchesUseTheirKeysAndDefaults) {
    const struct {
        const char* key;
        bool byDefault;
        bool (*get)();
        void (*set)(bool);
    } switches[] = {
        {"VibrateState", false, ProfileMgr::VibrateState, ProfileMgr::SetVibrateState},
        {"SoundState", true, ProfileMgr::SoundState, ProfileMgr::SetSoundState},
        {"MusicState", true, ProfileMgr::MusicState, ProfileMgr::SetMusicState},
        {"ShowFireHand", false, ProfileMgr::IsShowFireHand, ProfileMgr::SetIsShowFireHand},
        {"IsOpenAgreement", false, ProfileMgr::IsOpenAgreement, ProfileMgr::SetIsOpenAgreement},
        {"IsOpenGdpr", false, ProfileMgr::IsOpenGdpr, ProfileMgr::SetIsOpenGdpr},
    };
    for (const auto& s : switches) {
        EXPECT_EQ(s.get(), s.byDefault) << s.key;
        s.set(!s.byDefault);
        // Reading the raw key with -1 tells an unwritten key from a stored 0. SoundState, for
        // example, starts true, is set to false and must then hold 0.
        EXPECT_EQ(ProfileMgr::GetInt(s.key, -1), s.byDefault ? 0 : 1) << s.key;
        EXPECT_EQ(s.get(), !s.byDefault) << s.key;
    }
}

}  // namespace
