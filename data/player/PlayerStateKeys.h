#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/ProfileMgr.h"

// The preference keys of the player state, exactly as installed games hold them (misspellings
// included), and the accessors of the keys that carry no rule: a get reads the key with its default,
// a set stores the value. DataManager derives from this; callers name everything DataManager::...
// Booleans are stored as 1 and 0 and read as true only for 1. Main thread only.
class PlayerStateKeys {
  public:
    PlayerStateKeys() = delete;

    static constexpr std::string_view USER_GOLD = "user_gold";
    static constexpr std::string_view USER_DIAMOND = "user_diamond";
    static constexpr std::string_view USER_TICKET = "user_ticket";
    static constexpr std::string_view USER_BOMB = "user_bomb";
    static constexpr std::string_view USER_LIGHT = "user_light";
    static constexpr std::string_view USER_RAINBOW = "user_rainbow";
    static constexpr std::string_view USER_FIRE = "user_fire";
    static constexpr std::string_view USER_FROZEN = "user_frozen";
    static constexpr std::string_view USER_CLOCK = "user_clock";
    static constexpr std::string_view USER_PROPS = "user_props";

    static constexpr std::string_view KEY_DATA_CREATE_TIME = "key_data_create_time";
    static constexpr std::string_view KEY_DATA_DAY_2_OPEN = "key_data_day_2_open";
    static constexpr std::string_view KEY_DATA_LOGIN_TIME = "key_data_login_time";
    static constexpr std::string_view KEY_DATA_LOGIN_DAY = "key_data_login_day";
    static constexpr std::string_view KEY_DATA_LOGIN_DAY_COUNT = "key_data_login_day_count";
    static constexpr std::string_view KEY_DATA_LOGIN_COUNT = "key_data_login_count";
    static constexpr std::string_view KEY_DATA_DAY_GAMESTART = "key_data_day_gamestart";
    static constexpr std::string_view KEY_SHOW_INTER_NUM = "key_show_inter_num";
    static constexpr std::string_view KEY_SHOW_INTER_NUM_BYDAY = "key_show_inter_num_byday";

    static constexpr std::string_view KEY_GROUP = "key_Group";
    static constexpr std::string_view USER_INFO_KEY = "user_info";

    // The keys of the rule-free accessors below.
    static constexpr std::string_view KEY_ISLOCAL_RESOURCES = "KEY_ISLOCAL_RESOURCES";
    static constexpr std::string_view SKIN_SHOW_INDEX = "SkinShowIndex";
    static constexpr std::string_view DAILY_RV_INDEX = "DailyRvIndex";
    static constexpr std::string_view CUR_SKIN_BG_ID = "CurSkinBgId";
    static constexpr std::string_view CUR_SKIN_BUBBLE_ID = "CurSkinBubbleId";
    static constexpr std::string_view CUR_UNLOCK_SKIN = "CurUnlockSkin";
    static constexpr std::string_view CUR_GET_DIAMOND_NUM = "CurGetDiamondNum";
    static constexpr std::string_view IS_SHOW_SKIN_GUIDE = "IsShowSkinGuide";
    static constexpr std::string_view IS_SHOW_CHALLENGE_GUIDE = "IsShowChallengeGuide";
    static constexpr std::string_view KEY_IERECEIVE_CHALLENGE_REWARD = "KEY_IERECEIVE_CHALLENGE_REWARD";
    static constexpr std::string_view KEY_DAILY_CHALLENGE_FIRST_OPEN_DIALOG =
        "KEY_DAILY_CHALLENGE_FIRST_OPEN_DIALOG";
    static constexpr std::string_view KEY_DAILY_CHALLENGE_FIRST_CLICK_START =
        "KEY_DAILY_CHALLENGE_FIRST_CLICK_START";
    static constexpr std::string_view KEY_DAILY_CHALLENGE_FIRST_START = "KEY_DAILY_CHALLENGE_FIRST_START";
    static constexpr std::string_view KEY_DAILY_CHALLENGE_FIRST_RESART = "KEY_DAILY_CHALLENGE_FIRST_RESART";
    static constexpr std::string_view KEY_DAILY_CHALLENGE_FIRST_PASS = "KEY_DAILY_CHALLENGE_FIRST_PASS";
    // A key of the backend's user data (the limited-time pack record), not a preference.
    static constexpr std::string_view KEY_PROMOTION_INFO = "key_promotion_info";

    static constexpr std::string_view KEY_SHOP_CRAZYBOX_TYPE = "key_shop_crazybox_type";
    static constexpr std::string_view KEY_SHOP_LUCKBOX_FREE_TIME = "key_shop_luckbox_free_time";
    static constexpr std::string_view KEY_SHOP_LUCKBOX1_REVEIVE_STATE = "key_shop_luckbox1_reveive_state";
    static constexpr std::string_view KEY_SHOP_RV_REWARD_TYPE = "key_shop_rv_reward_type";

    static constexpr std::string_view KEY_DAILY_CHALLENGE_LEVEL = "key_daily_challenge_level";
    static constexpr std::string_view KEY_DAILY_CHALLENGE_PASSLEVEL = "key_daily_challenge_pass_level";
    static constexpr std::string_view KEY_DAILY_CHALLENGE_LEVEL_DATE = "key_daily_challenge_level_data";
    static constexpr std::string_view KEY_DAILY_CHALLENGE_DRAW_DAY = "key_daily_challenge_level_data_day";

    // Level starts counted by the level controller outside a run that began a new day.
    static int GetDayGameStart() { return ProfileMgr::GetInt(KEY_DATA_DAY_GAMESTART); }
    static void SetDayGameStart(int value) { ProfileMgr::SaveInt(KEY_DATA_DAY_GAMESTART, value); }

    // The colour-strategy group.
    static std::string GroupStr() { return ProfileMgr::GetString(KEY_GROUP); }
    static void SetGroupStr(std::string_view value) { ProfileMgr::SaveString(KEY_GROUP, value); }

    // The JSON text of the saved user record; the backend layer's alone.
    static void SaveUserData(std::string_view text) { ProfileMgr::SaveString(USER_INFO_KEY, text); }
    static std::string GetUserData() { return ProfileMgr::GetString(USER_INFO_KEY); }

    // Level files and level tables come from the built-in resources instead of the level bundle.
    static bool IsLoadLocalRes() { return ProfileMgr::GetBoolean(KEY_ISLOCAL_RESOURCES, false); }
    static void SetIsLoadLocalRes(bool on) { ProfileMgr::SaveBoolean(KEY_ISLOCAL_RESOURCES, on); }

    // Purchase statistics for analytics; -1 means unset. Nothing writes them yet.
    static float num_pay();
    static int totalrecharge_times() { return ProfileMgr::GetInt("totalrecharge_times", -1); }
    // Stored as decimal text; text that is not a whole number is logged and reads as -1.
    static int64_t latest_paytimeinterval();

    // Rewarded-video rewards counted toward the crazy box and the skin coin reward.
    static int SkinShowIndex() { return ProfileMgr::GetInt(SKIN_SHOW_INDEX); }
    static void SetSkinShowIndex(int value) { ProfileMgr::SaveInt(SKIN_SHOW_INDEX, value); }
    static int DailyRvIndex() { return ProfileMgr::GetInt(DAILY_RV_INDEX); }
    static void SetDailyRvIndex(int value) { ProfileMgr::SaveInt(DAILY_RV_INDEX, value); }
    static int CurSkinBgId() { return ProfileMgr::GetInt(CUR_SKIN_BG_ID); }
    static void SetCurSkinBgId(int value) { ProfileMgr::SaveInt(CUR_SKIN_BG_ID, value); }
    static int CurSkinBubbleId() { return ProfileMgr::GetInt(CUR_SKIN_BUBBLE_ID); }
    static void SetCurSkinBubbleId(int value) { ProfileMgr::SaveInt(CUR_SKIN_BUBBLE_ID, value); }
    // The JSON of the skin-lock record, per skin index 0 unlocked and 1 locked; skin 0 starts unlocked.
    static std::string CurUnlockSkin() {
        return ProfileMgr::GetString(CUR_UNLOCK_SKIN, R"({"Bubble":[0,1,1,1,1],"Bg":[0,1,1,1,1]})");
    }
    static void SetCurUnlockSkin(std::string_view json) { ProfileMgr::SaveString(CUR_UNLOCK_SKIN, json); }
    static int CurGetDiamondNum() { return ProfileMgr::GetInt(CUR_GET_DIAMOND_NUM); }
    static void SetCurGetDiamondNum(int value) { ProfileMgr::SaveInt(CUR_GET_DIAMOND_NUM, value); }
    static bool IsShowSkinGuide() { return ProfileMgr::GetBoolean(IS_SHOW_SKIN_GUIDE, false); }
    static void SetIsShowSkinGuide(bool shown) { ProfileMgr::SaveBoolean(IS_SHOW_SKIN_GUIDE, shown); }
    static bool IsShowChallengeGuide() { return ProfileMgr::GetBoolean(IS_SHOW_CHALLENGE_GUIDE, false); }
    static void SetIsShowChallengeGuide(bool shown) {
        ProfileMgr::SaveBoolean(IS_SHOW_CHALLENGE_GUIDE, shown);
    }

    // 1 normal, 2 middle, 3 advanced, anything else no crazy box.
    static int GetShopCrazyBoxType() { return ProfileMgr::GetInt(KEY_SHOP_CRAZYBOX_TYPE); }
    static void SetShopCrazyBoxType(int value) { ProfileMgr::SaveInt(KEY_SHOP_CRAZYBOX_TYPE, value); }
    // Seconds left of the first lucky box's free countdown; -1 once it is free.
    static int GetShopLuckyFreeCountDown() { return ProfileMgr::GetInt(KEY_SHOP_LUCKBOX_FREE_TIME); }
    static void SetShopLuckyFreeCountDown(int value) {
        ProfileMgr::SaveInt(KEY_SHOP_LUCKBOX_FREE_TIME, value);
    }
    // 1 once the first lucky box is claimed.
    static int GetShopLuckyBox1State() { return ProfileMgr::GetInt(KEY_SHOP_LUCKBOX1_REVEIVE_STATE); }
    static void SetShopLuckyBox1State(int value) {
        ProfileMgr::SaveInt(KEY_SHOP_LUCKBOX1_REVEIVE_STATE, value);
    }
    static int GetShopRVrewardType() { return ProfileMgr::GetInt(KEY_SHOP_RV_REWARD_TYPE); }
    static void SetShopRVrewardType(int value) { ProfileMgr::SaveInt(KEY_SHOP_RV_REWARD_TYPE, value); }

    // Today's daily challenge: the stage, cleared, its level list (absent until the first is stored),
    // and the reward taken.
    static int DailyChallengeLevel() { return ProfileMgr::GetInt(KEY_DAILY_CHALLENGE_LEVEL, 1); }
    static void SetDailyChallengeLevel(int value) { ProfileMgr::SaveInt(KEY_DAILY_CHALLENGE_LEVEL, value); }
    static bool IsCustomsClearance() { return ProfileMgr::GetBoolean(KEY_DAILY_CHALLENGE_PASSLEVEL, false); }
    static void SetIsCustomsClearance(bool done) {
        ProfileMgr::SaveBoolean(KEY_DAILY_CHALLENGE_PASSLEVEL, done);
    }
    static std::optional<std::string> DailyChallengeLevelData();
    static void SetDailyChallengeLevelData(std::string_view levels) {
        ProfileMgr::SaveString(KEY_DAILY_CHALLENGE_LEVEL_DATE, levels);
    }
    // The day the stored level list was drawn ("MM/dd/yyyy 00:00:00"); none before the first draw.
    static std::optional<std::string> DailyChallengeDrawDay();
    static void SetDailyChallengeDrawDay(std::string_view day) {
        ProfileMgr::SaveString(KEY_DAILY_CHALLENGE_DRAW_DAY, day);
    }
    static bool IsReceiveChallengeReward() {
        return ProfileMgr::GetBoolean(KEY_IERECEIVE_CHALLENGE_REWARD, false);
    }
    static void SetIsReceiveChallengeReward(bool received) {
        ProfileMgr::SaveBoolean(KEY_IERECEIVE_CHALLENGE_REWARD, received);
    }

    // The one-time daily-challenge reports still to come.
    static bool IsFirstOpenChallengeDialog() {
        return ProfileMgr::GetBoolean(KEY_DAILY_CHALLENGE_FIRST_OPEN_DIALOG, true);
    }
    static void SetIsFirstOpenChallengeDialog(bool first) {
        ProfileMgr::SaveBoolean(KEY_DAILY_CHALLENGE_FIRST_OPEN_DIALOG, first);
    }
    static bool IsFirstChallengeDialogClickStart() {
        return ProfileMgr::GetBoolean(KEY_DAILY_CHALLENGE_FIRST_CLICK_START, true);
    }
    static void SetIsFirstChallengeDialogClickStart(bool first) {
        ProfileMgr::SaveBoolean(KEY_DAILY_CHALLENGE_FIRST_CLICK_START, first);
    }
    static bool IsFirstChallengeStart() {
        return ProfileMgr::GetBoolean(KEY_DAILY_CHALLENGE_FIRST_START, true);
    }
    static void SetIsFirstChallengeStart(bool first) {
        ProfileMgr::SaveBoolean(KEY_DAILY_CHALLENGE_FIRST_START, first);
    }
    static bool IsFirstChallengeRestart() {
        return ProfileMgr::GetBoolean(KEY_DAILY_CHALLENGE_FIRST_RESART, true);
    }
    static void SetIsFirstChallengeRestart(bool first) {
        ProfileMgr::SaveBoolean(KEY_DAILY_CHALLENGE_FIRST_RESART, first);
    }
    static bool IsFirstChallengeSuccessPass() {
        return ProfileMgr::GetBoolean(KEY_DAILY_CHALLENGE_FIRST_PASS, true);
    }
    static void SetIsFirstChallengeSuccessPass(bool first) {
        ProfileMgr::SaveBoolean(KEY_DAILY_CHALLENGE_FIRST_PASS, first);
    }
};
