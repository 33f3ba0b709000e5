/*
 * Gives each bus message one shared constant, so that sender and receiver agree on the text by
 * using the same member. The bus finds handlers by comparing this text exactly, letter case
 * included, and a mismatch raises no compile error: the send just finds no handler. The values are
 * all different, and must stay so, because two members with equal text would share one handler
 * list. The views point at string literals, which last for the whole run, so they can be kept or
 * passed on freely.
 */
#pragma once

#include <string_view>

// The message names of the bus. A name's value is what travels on the bus; a few differ from
// the member's name (MSG_CHANGE_TICKETS is "MSG_REFRESH_USER_TICKETS"), so always send and
// register by member.
class MsgName {
  public:
    // The value shares little with the member's name: a handler registered with the literal
    // "INIT_GDPR_SHOW" would not receive what is sent through this member.
    static constexpr std::string_view INIT_GDPR_SHOW = "INIT_LOADING";
    static constexpr std::string_view MSG_SHOW_SKIP = "MSG_SHOW_SKIP";
    static constexpr std::string_view MSG_SHOW_NOSTEP = "MSG_SHOW_NOSTEP";
    static constexpr std::string_view MSG_SHOWSHOOTEFFECT = "MSG_SHOWSHOOTEFFECT";
    static constexpr std::string_view MSG_SHOW_SKILLSCARD = "MSG_SHOW_SKILLSCARD";
    // Mixed case in the value, and the lookup is case-sensitive. The bus log prints values, so
    // search it for RefreshHUD, not for REFRESHUD.
    static constexpr std::string_view REFRESHUD = "RefreshHUD";
    static constexpr std::string_view MSG_CHANGEPROP = "MSG_CHANGEPROP";
    static constexpr std::string_view MSG_REWARD = "MSG_REWARD";
    // The spelling SCORLL is the same in the name and the value; changing the value alone still
    // works for code that uses the member, but breaks a literal written elsewhere.
    static constexpr std::string_view MSG_MAP_SCORLL = "MSG_MAP_SCORLL";
    static constexpr std::string_view MSG_SCORE_UPDATE = "MSG_SCORE_UPDATE";
    static constexpr std::string_view MSG_GAME_PROP = "MSG_GAME_PROP";
    static constexpr std::string_view MSG_CHANGE_GOLD = "MSG_CHANGE_GOLD";
    static constexpr std::string_view MSG_CHANGE_DIAMOND = "MSG_CHANGE_DIAMOND";
    static constexpr std::string_view MSG_PROP_GET = "MSG_PROP_GET";
    // Spelled with a single C in SUCESS, unlike MSG_IAP_PAY_SUCCESS_REFRESHUI further down. The
    // two are separate messages, and handlers of one do not hear the other.
    static constexpr std::string_view MSG_IAP_PAY_SUCESS = "MSG_IAP_PAY_SUCESS";
    static constexpr std::string_view MSG_IAP_PAY_FAIL = "MSG_IAP_PAY_FAIL";
    static constexpr std::string_view MSG_GUIDE_SHOW = "MSG_GUIDE_SHOW";
    static constexpr std::string_view MSG_FORT_UPDATE = "MSG_FORT_UPDATE";
    static constexpr std::string_view MSG_START_DIALOG = "MSG_START_DIALOG";
    static constexpr std::string_view MSG_SPIT_FIREWORK = "MSG_SPIT_FIREWORK";
    static constexpr std::string_view MSG_DIFFICULTY_FLY = "MSG_DIFFICULTY_FLY";
    static constexpr std::string_view MSG_FIRE_GUIDE = "MSG_FIRE_GUIDE";
    static constexpr std::string_view MSG_SHOW_HIDE_PRO = "MSG_SHOW_HIDE_PRO";
    static constexpr std::string_view MSG_SHOW_STEP_REMAINING = "MSG_SHOW_STEP_REMAINING";
    static constexpr std::string_view MSG_LANGUAGE_CHANGE = "MSG_LANGUAGE_CHANGE";
    static constexpr std::string_view MSG_UPDATE_REMAINING_BUBBLE_COUNT = "MSG_UPDATE_REMAINING_BUBBLE_COUNT";
    static constexpr std::string_view MSG_ENTER_CHALLENGE = "MSG_ENTER_CHALLENGE";
    static constexpr std::string_view MSG_UPDATE_GOLD_LEVEL = "MSG_UPDATE_GOLD_LEVEL";
    static constexpr std::string_view PLAY_GAME_EVENT = "PLAY_GAME_EVENT";
    static constexpr std::string_view UPDATE_TASK_UI = "UPDATE_TASK_UI";
    static constexpr std::string_view TASK_ANIMATOR_OPEN = "TASK_ANIMATOR_OPEN";
    static constexpr std::string_view FLY_TASK_GOLD = "FLY_TASK_GOLD";
    static constexpr std::string_view GAME_TASK_PRO_UPDATE = "GAME_TASK_PRO_UPDATE";
    static constexpr std::string_view PLAY_DROP_EFFECT = "PLAY_DROP_EFFECT";
    static constexpr std::string_view SHOW_EXIT_DIALOG = "SHOW_EXIT_DIALOG";
    static constexpr std::string_view CLEAR_STAR_ANI = "CLEAR_STAR_ANI";
    static constexpr std::string_view MAP_SIMPLE_TIPS = "MAP_SIMPLE_TIPS";
    static constexpr std::string_view MSG_GAME_COMBO = "MSG_GAME_COMBO";
    static constexpr std::string_view MSG_JS_EFFECT = "MSG_JS_EFFECT";
    static constexpr std::string_view MSG_SHOW_GUID_HAND = "MSG_SHOW_GUID_HAND";
    // Separate from MSG_PROP_GET: the bus matches whole names, so a shared beginning or ending
    // links nothing.
    static constexpr std::string_view MSG_PROP_BUBBLE_GET = "MSG_PROP_BUBBLE_GET";
    static constexpr std::string_view SELECT_SKINS = "SELECT_SKINS";
    static constexpr std::string_view CHANGE_SKINS = "CHANGE_SKINS";
    static constexpr std::string_view UNLOCK_SKINS = "UNLOCK_SKINS";
    // The value has no underscore between MAP and TAB.
    static constexpr std::string_view CHANGE_MAP_TAB = "CHANGE_MAPTAB";
    static constexpr std::string_view CLICK_MAP_PLAY = "CLICK_MAP_PLAY";
    static constexpr std::string_view SHOW_TAB_REDPOINT = "SHOW_TAB_REDPOINT";
    static constexpr std::string_view CHECK_CANLOCK_SKIN = "CHECK_CANLOCK_SKIN";
    static constexpr std::string_view REMOVE_SHOP_ITEM = "REMOVE_SHOP_ITEM";
    // The value drops the MSG_ prefix, as it does for MSG_DAILY_REWARD_CLICK and the two
    // MSG_REFRESH_ members after that one. Prefixes therefore can't be used to tell which texts
    // belong to the bus.
    static constexpr std::string_view MSG_SHOP_REFRESH_UI = "SHOP_REFRESH_UI";
    static constexpr std::string_view MSG_IAP_PAY_SUCCESS_REFRESHUI = "MSG_IAP_PAY_SUCCESS_REFRESHUI";
    // Two underscores stand before SUCCESS, in the name and in the value alike.
    static constexpr std::string_view MSG_SHOP_RV_REWARD__SUCCESS = "MSG_SHOP_RV_REWARD__SUCCESS";
    static constexpr std::string_view MSG_DAILY_REWARD_CLICK = "DAILY_REWARD_CLICK";
    // The value starts at REFRESH_ and keeps the spelling CION, so a log search for COIN misses
    // it.
    static constexpr std::string_view MSG_REFRESH_SKIN_BUY_CION_UI = "REFRESH_SKIN_BUY_CION_UI";
    static constexpr std::string_view MSG_REFRESH_DAILY_CHALLENGE_TIME = "REFRESH_DAILY_CHALLENGE_TIME";
    static constexpr std::string_view MSG_CHANGE_TICKETS = "MSG_REFRESH_USER_TICKETS";
    // Here the value does keep its MSG_ prefix, unlike the daily challenge time message two
    // members up.
    static constexpr std::string_view MSG_REFRESH_COUNT_DOWN_UI_TIME = "MSG_REFRESH_COUNT_DOWN_UI_TIME";
    static constexpr std::string_view MSG_DAILY_CHALLENGE_WIN_CUSTOMS_CLEARANCE =
        "MSG_DAILY_CHALLENGE_WIN_CUSTOMS_CLEARANCE";
    static constexpr std::string_view MSG_DAILY_CHALLENGE_PRELOADING = "MSG_DAILY_CHALLENGE_PRELOADING";
    static constexpr std::string_view MSG_DAILY_CHALLENGE_GUIDE = "MSG_DAILY_CHALLENGE_GUIDE";
    static constexpr std::string_view MSG_SHOW_CLOCK_EFFECT_UI = "MSG_SHOW_CLOCK_EFFECT_UI";
    static constexpr std::string_view MSG_SHOW_CHALLENGE_WARNING_EFFECT = "MSG_SHOW_CHALLENGE_WARNING_EFFECT";
    static constexpr std::string_view REFRESH_RACE_UI = "REFRESH_RACE_UI";
    static constexpr std::string_view GAME_VIEW_FLY_PROP = "GAME_VIEW_FLY_PROP";
    static constexpr std::string_view HIDE_BUBBLE_UP_ADDSPEED = "HIDE_BUBBLE_UP_ADDSPEED";
    static constexpr std::string_view MSG_MORE_GAMES_VIEW_RED_SHOW = "MSG_MORE_GAMES_VIEW_RED_SHOW";
};
