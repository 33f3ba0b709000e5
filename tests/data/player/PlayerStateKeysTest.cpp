/*
 * Pins the stored form of the player state by running three lists of keys, each with its getter,
 * setter and default, through the same checks: the default on a fresh store, then a write, a
 * restart and a read back. Reads go through both the raw store and the getter, so a change to a
 * key's text fails here even when getter and setter still agree with each other. The purchase
 * statistics have no setter in these lists, so their values are put into the store directly.
 */
#include "data/player/PlayerStateKeys.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/player/DataManager.h"
#include "platform/core/Log.h"
#include "platform/data/PreferenceStore.h"
#include "tests/data/PlayerStateFixture.h"

namespace {

// One integer of the player state. The default serves twice: as the value expected on a fresh
// store and as the base of the value the storing test writes.
struct IntKey {
    const char* key;
    std::function<int()> get;
    std::function<void(int)> set;
    int byDefault;
};

struct BoolKey {
    const char* key;
    std::function<bool()> get;
    std::function<void(bool)> set;
    bool byDefault;
};

// The setter takes a view while the getter returns its own string, so the expected text has to be
// held as a string too.
struct TextKey {
    const char* key;
    std::function<std::string()> get;
    std::function<void(std::string_view)> set;
    std::string byDefault;
};

using DM = DataManager;

// Diamonds and tickets need a lambda because their setters take a second argument; the others fit
// the one-argument signature as they are. A new integer key added here is picked up by the default
// and storing tests without further code.
const IntKey kIntKeys[] = {
    {"user_diamond", DM::GetDiamond, [](int v) { DM::SetDiamond(v, false); }, 0},
    {"user_ticket", DM::GetTickets, [](int v) { DM::SetTickets(v, false); }, 0},
    {"user_bomb", DM::GetBomb, DM::SetBomb, 0},
    {"user_light", DM::GetLight, DM::SetLight, 0},
    {"user_rainbow", DM::GetRainbow, DM::SetRainbow, 0},
    {"user_fire", DM::GetFire, DM::SetFire, 0},
    {"user_frozen", DM::GetFrozen, DM::SetFrozen, 0},
    {"user_clock", DM::GetClock, DM::SetClock, 0},
    {"key_data_login_day_count", DM::LoginDays, DM::SetLoginDays, 0},
    {"key_data_login_count", DM::LoginCount, DM::SetLoginCount, 0},
    {"key_data_day_gamestart", DM::GetDayGameStart, DM::SetDayGameStart, 0},
    {"SkinShowIndex", DM::SkinShowIndex, DM::SetSkinShowIndex, 0},
    {"DailyRvIndex", DM::DailyRvIndex, DM::SetDailyRvIndex, 0},
    {"CurSkinBgId", DM::CurSkinBgId, DM::SetCurSkinBgId, 0},
    {"CurSkinBubbleId", DM::CurSkinBubbleId, DM::SetCurSkinBubbleId, 0},
    {"CurGetDiamondNum", DM::CurGetDiamondNum, DM::SetCurGetDiamondNum, 0},
    {"key_shop_crazybox_type", DM::GetShopCrazyBoxType, DM::SetShopCrazyBoxType, 0},
    {"key_shop_luckbox_free_time", DM::GetShopLuckyFreeCountDown, DM::SetShopLuckyFreeCountDown, 0},
    {"key_shop_luckbox1_reveive_state", DM::GetShopLuckyBox1State, DM::SetShopLuckyBox1State, 0},
    {"key_shop_rv_reward_type", DM::GetShopRVrewardType, DM::SetShopRVrewardType, 0},
    {"key_daily_challenge_level", DM::DailyChallengeLevel, DM::SetDailyChallengeLevel, 1},
};

// The defaults differ: the challenge's FIRST flags start true and the others false, so a getter
// with one fixed fallback for all of them would fail.
const BoolKey kBoolKeys[] = {
    {"KEY_ISLOCAL_RESOURCES", DM::IsLoadLocalRes, DM::SetIsLoadLocalRes, false},
    {"IsShowSkinGuide", DM::IsShowSkinGuide, DM::SetIsShowSkinGuide, false},
    {"IsShowChallengeGuide", DM::IsShowChallengeGuide, DM::SetIsShowChallengeGuide, false},
    {"key_daily_challenge_pass_level", DM::IsCustomsClearance, DM::SetIsCustomsClearance, false},
    {"KEY_IERECEIVE_CHALLENGE_REWARD", DM::IsReceiveChallengeReward, DM::SetIsReceiveChallengeReward, false},
    {"KEY_DAILY_CHALLENGE_FIRST_OPEN_DIALOG", DM::IsFirstOpenChallengeDialog,
     DM::SetIsFirstOpenChallengeDialog, true},
    {"KEY_DAILY_CHALLENGE_FIRST_CLICK_START", DM::IsFirstChallengeDialogClickStart,
     DM::SetIsFirstChallengeDialogClickStart, true},
    {"KEY_DAILY_CHALLENGE_FIRST_START", DM::IsFirstChallengeStart, DM::SetIsFirstChallengeStart, true},
    {"KEY_DAILY_CHALLENGE_FIRST_RESART", DM::IsFirstChallengeRestart, DM::SetIsFirstChallengeRestart, true},
    {"KEY_DAILY_CHALLENGE_FIRST_PASS", DM::IsFirstChallengeSuccessPass, DM::SetIsFirstChallengeSuccessPass,
     true},
};

// The level data getter returns an optional. Mapping its empty state to a marker text keeps an
// absent key apart from a stored empty text.
const TextKey kTextKeys[] = {
    {"key_Group", DM::GroupStr, DM::SetGroupStr, ""},
    {"user_info", DM::GetUserData, DM::SaveUserData, ""},
    {"CurUnlockSkin", DM::CurUnlockSkin, DM::SetCurUnlockSkin, R"({"Bubble":[0,1,1,1,1],"Bg":[0,1,1,1,1]})"},
    {"key_daily_challenge_level_data", [] { return DM::DailyChallengeLevelData().value_or("<absent>"); },
     DM::SetDailyChallengeLevelData, "<absent>"},
};

using PlayerStateKeysTest = PlayerStateTest;

TEST_F(PlayerStateKeysTest, EveryKeyReadsItsDefaultOnAFreshStore) {
    for (const IntKey& k : kIntKeys) EXPECT_EQ(k.get(), k.byDefault) << k.key;
    for (const BoolKey& k : kBoolKeys) EXPECT_EQ(k.get(), k.byDefault) << k.key;
    for (const TextKey& k : kTextKeys) EXPECT_EQ(k.get(), k.byDefault) << k.key;
    EXPECT_EQ(DM::num_pay(), -1.0f);
    EXPECT_EQ(DM::totalrecharge_times(), -1);
    EXPECT_EQ(DM::latest_paytimeinterval(), -1);
    // Reading the defaults above must not write them back: after its getter has run, this key is
    // still absent from the store.
    EXPECT_FALSE(engine().preferences().HasKey("key_daily_challenge_level_data"));
}

TEST_F(PlayerStateKeysTest, EveryKeyIsStoredUnderItsOwnTextAndOutlivesTheRun) {
    // Adding 7 keeps each value off its default, so a lost write can't pass as a default: most
    // keys get 7, the challenge level 1 + 7 = 8.
    for (const IntKey& k : kIntKeys) k.set(k.byDefault + 7);
    for (const BoolKey& k : kBoolKeys) k.set(!k.byDefault);
    // Each text contains its own key, so two entries that wrote to the same place would show up as
    // a wrong text.
    for (const TextKey& k : kTextKeys) k.set(std::string(k.key) + " text");

    // All writes come before the restart and all reads after it, so the checks below cover what
    // outlives the run.
    Restart();
    for (const IntKey& k : kIntKeys) {
        EXPECT_EQ(ProfileMgr::GetInt(k.key), k.byDefault + 7) << k.key;
        EXPECT_EQ(k.get(), k.byDefault + 7) << k.key;
    }
    for (const BoolKey& k : kBoolKeys) {
        // A boolean is stored as the integer 1 or 0. The fallback of -1 tells a missing key from a
        // stored 0: a flag that defaults to true was set to false above and must read exactly 0.
        EXPECT_EQ(ProfileMgr::GetInt(k.key, -1), k.byDefault ? 0 : 1) << k.key;
        EXPECT_EQ(k.get(), !k.byDefault) << k.key;
    }
    for (const TextKey& k : kTextKeys) {
        EXPECT_EQ(ProfileMgr::GetString(k.key), std::string(k.key) + " text") << k.key;
        EXPECT_EQ(k.get(), std::string(k.key) + " text") << k.key;
    }
}

TEST_F(PlayerStateKeysTest, BooleansAreTrueOnlyForAStoredOne) {
    for (const BoolKey& k : kBoolKeys) {
        // Any value but 1 counts as false here, so 2 reads false although it is nonzero; a plain
        // conversion to bool would fail.
        ProfileMgr::SaveInt(k.key, 2);
        EXPECT_FALSE(k.get()) << k.key;
        ProfileMgr::SaveInt(k.key, 1);
        EXPECT_TRUE(k.get()) << k.key;
    }
}

TEST_F(PlayerStateKeysTest, PurchaseStatisticsReadTheirStoredFormsAndAMalformedIntervalAsUnset) {
    engine().preferences().SetFloat("num_pay", 4.99f);
    ProfileMgr::SaveInt("totalrecharge_times", 3);
    // The interval is stored as text, not as an integer. 8589934592 is 2 to the 33rd, so reading
    // it through a 32-bit type would not give this value back.
    ProfileMgr::SaveString("latest_paytimeinterval", "8589934592");
    EXPECT_EQ(DM::num_pay(), 4.99f);
    EXPECT_EQ(DM::totalrecharge_times(), 3);
    EXPECT_EQ(DM::latest_paytimeinterval(), 8589934592);

    platform::LogCapture log;
    // The text starts with a valid number, yet the whole of it has to parse: the result is the
    // unset value -1, not 12, and the log names the key.
    ProfileMgr::SaveString("latest_paytimeinterval", "12 days");
    EXPECT_EQ(DM::latest_paytimeinterval(), -1);
    EXPECT_TRUE(log.Contains("latest_paytimeinterval"));
}

}  // namespace
