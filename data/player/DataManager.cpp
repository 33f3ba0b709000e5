/*
 * Keeps the player's balances, prop counts, login history and settings. Lasting values go through
 * ProfileMgr to the preference store, while RunState holds what belongs to one run: the installed
 * services, cached login counters, settings and asset bundles. A balance change enters through a
 * Save method, which adds it to the stored balance and hands the sum to the matching Set method,
 * which stores it before the change message goes out. Service calls are guarded, so a failing or
 * absent service does not stop a store. Install the services before saveCreateTime, because events
 * sent without them are dropped, not queued.
 */
#include "data/player/DataManager.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <exception>
#include <limits>
#include <optional>
#include <utility>

#include "data/backend/Config.h"
#include "data/tables/LevelConfig.h"
#include "data/tables/PropsConfig.h"
#include "framework/core/DebugUtils.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/Singleton.h"
#include "platform/core/Color.h"
#include "platform/core/Log.h"
#include "platform/data/AssetPaths.h"
#include "platform/data/PreferenceStore.h"
#include "platform/data/Resources.h"
#include "platform/loop/Engine.h"

namespace {

// The year of the stored login day, so that the same date a year later is a new day.
constexpr std::string_view kLoginYearKey = "key_data_login_year";
// Marks the stored gold as being in the new scale, ten times the old one; GetGold converts while
// it is not set.
constexpr std::string_view kRecalculateGoldKey = "IsRecalculateGold";
// The login count is appended, so every login has its own key: the seventh uses
// "key_data_last_login_time_7".
constexpr std::string_view kLastLoginTimePrefix = "key_data_last_login_time_";

// The state of this run; a new run (a new engine in tests) starts from the data model's values.
struct RunState : Singleton<RunState> {
    PlayerStateServices services;
    std::function<int()> ticketCast;
    // This run's start-up events, kept for the Firebase replay.
    std::string sessions;
    std::string reg;
    std::string dayTwo;
    std::string startStr;
    bool IsCurDayLogin = false;
    // The counters are cached here after the first read; SetLoginDays and SetLoginCount write
    // store and cache together, so a write that goes past them leaves the cache stale.
    int loginDays = -1;  // -1: not read yet
    int loginCount = -1;
    std::optional<CommConfigBean> commConfig;
    std::vector<TagLabelInfo> tagLabelInfos;
    std::optional<::GameUpdate> mGameUpdate;
    std::optional<::SkinConfig> mSkinConfig;
    std::optional<std::string> mHotfixVersion;
    std::shared_ptr<platform::AssetBundle> levelBundle;
    std::shared_ptr<platform::AssetBundle> skinBundle;
};

RunState& Run() {
    return RunState::Instance();
}

const PlayerStateServices& Services() {
    return Run().services;
}

platform::PreferenceStore& Store() {
    return platform::Engine::Current().preferences();
}

// Runs a call into another part of the game. A failure there is logged and goes no further: the
// bookkeeping around it goes on and no store of what the player owns is skipped.
template <class F>
void Guarded(std::string_view what, F&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        platform::Log::Error("player state: " + std::string(what) + " failed: " + error.what());
    } catch (...) {
        platform::Log::Error("player state: " + std::string(what) + " failed");
    }
}

// Calling an empty std::function throws, so a service that is not installed is skipped here
// without a log line. The arguments are evaluated by the caller even then.
template <class Signature, class... Args>
void Report(std::string_view what, const std::function<Signature>& service, Args&&... args) {
    if (service) Guarded(what, [&] { service(std::forward<Args>(args)...); });
}

// The service's answer; none while it is not installed or when it fails.
template <class R>
std::optional<R> Ask(std::string_view what, const std::function<R()>& service) {
    std::optional<R> answer;
    if (service) Guarded(what, [&] { answer = service(); });
    return answer;
}

void SendEvent(const std::string& name, DottingType type,
               const PlayerStateServices::EventValues& values = {}) {
    Report("event " + name, Services().sendEvent, name, type, values);
}

// Reads as 0 when the service is absent or fails, and that 0 is then what the version properties
// report.
int VersionCode() {
    return Ask("version code", Services().GetVersionCode).value_or(0);
}

// Sums and products stop at the 32-bit limits instead of wrapping.
int Clamp32(int64_t value) {
    return static_cast<int>(
        std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int SaturatedSum(int a, int b) {
    // One operand is widened first, so the addition itself runs in 64 bits and cannot overflow
    // before the clamp.
    return Clamp32(int64_t{a} + b);
}

// A balance never goes below 0: 30 with a delta of -50 gives 0, not -20.
int ClampedBalance(int balance, int delta) {
    return std::max(0, SaturatedSum(balance, delta));
}

// Sent once the store holds `value`, so receivers that read the store see what the message says.
void Announce(bool isSendMsg, std::string_view msgName, int value) {
    if (isSendMsg) MsgDispatcher::SendMsg(nullptr, msgName, {value});
}

void DebugLine(const std::string& text) {
    DebugUtils::Log(platform::Color::White(), {text});
}

struct CalendarDay {
    int year;
    int dayOfYear;  // 1-366
};

// Counts whole days since 1 January and adds 1, so 1 January is day 1, 1 February is day 32 and 31
// December of a leap year is day 366.
CalendarDay DayOf(LocalDateTime time) {
    using namespace std::chrono;
    const local_days day = floor<days>(time);
    const year_month_day date{day};
    return {static_cast<int>(date.year()),
            static_cast<int>((day - local_days{date.year() / January / 1}).count()) + 1};
}

// Times are kept as 32-bit whole seconds of the local clock, the form installed games hold.
void StoreTime(std::string_view key, LocalDateTime time) {
    ProfileMgr::SaveInt(key, static_cast<int>(TimeUtils::DateTime2Unix(time)));
}

// A stored 0 stands for "no time kept" and gives the current time, so a caller that must tell the
// two apart has to test the key itself, as saveCreateTime does.
LocalDateTime StoredTimeOrNow(std::string_view key) {
    const int seconds = ProfileMgr::GetInt(key);
    if (seconds == 0) return TimeUtils::GetNowDateTime();
    return TimeUtils::Unix2DateTime(std::to_string(seconds));
}

std::string LastLoginTimeKey(int loginCount) {
    return std::string(kLastLoginTimePrefix) + std::to_string(loginCount);
}

// "true" or "false" in any letter case; anything else is logged and taken as done, since multiplying
// a balance that was already converted would be the worse mistake.
bool GoldRecalculated() {
    std::string text = ProfileMgr::GetString(kRecalculateGoldKey, "false");
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for bytes outside ASCII.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    if (text == "true") return true;
    if (text == "false") return false;
    platform::Log::Error("preference \"" + std::string(kRecalculateGoldKey) + "\" holds \"" + text +
                         "\", not true or false; the gold balance is taken as converted");
    return true;
}

// The gold price of `num` tickets; none (logged) without a price or for a negative one.
std::optional<int64_t> TicketsPrice(int num) {
    if (!Run().ticketCast) {
        platform::Log::Error("tuning: no ticket price is installed; tickets cannot be bought");
        return std::nullopt;
    }
    // Asked again for every purchase, so a changed tuning value applies at once. A price of 0 is
    // accepted and makes tickets free.
    const int ticketCast = Run().ticketCast();
    if (ticketCast < 0) {
        platform::Log::Error("tuning: ticketCast is " + std::to_string(ticketCast) +
                             "; tickets cannot be bought");
        return std::nullopt;
    }
    // Multiplied in 64 bits, so a huge count gives a huge price that BuyTicketsByGold turns down,
    // not a wrapped and perhaps affordable one.
    return int64_t{num} * ticketCast;
}

::SkinConfig SkinConfigResource() {
    ::SkinConfig config;
    const auto asset = platform::Resources().LoadText("SkinConfig");
    // Stays as it is when there is no asset, since the parse is then skipped; a failed parse puts
    // its own reason here for the log line.
    std::string error = "is missing";
    if (asset && platform::FromJsonText(asset->text, config, &error)) return config;
    platform::Log::Error("the skin settings resource \"SkinConfig\" " + error + "; using the defaults");
    // A fresh record, not `config`, which a failed parse may have filled in part.
    return {};
}

std::string BundleName(const std::shared_ptr<platform::AssetBundle>& bundle) {
    return bundle ? bundle->directory().string() : "null";
}

// The level tables read the level bundle and the local-resources switch from the player state.
[[maybe_unused]] const bool kLevelSourceSet = [] {
    // Runs during static initialisation, before main. The lambdas only store how to ask, so
    // neither the engine nor the player state is touched until a level table calls them. The raw
    // bundle pointer stays valid because RunState keeps the shared owner.
    LevelConfig::SetSource(
        {[] { return DataManager::IsLoadLocalRes(); }, [] { return DataManager::LevelBundle().get(); }});
    return true;
}();

}  // namespace

PlayerStateServices& DataManager::ServiceMembers() {
    return Run().services;
}

// Replaces the whole set: a service left empty in the argument is gone afterwards, even if it was
// installed before.
void DataManager::SetServices(PlayerStateServices services) {
    Run().services = std::move(services);
}

void DataManager::SetTicketCast(std::function<int()> ticketCast) {
    Run().ticketCast = std::move(ticketCast);
}

// The first read settles the scale. A stored 250 without the flag becomes 2500; a store without
// gold starts at 1000, which is not multiplied. Either result is written back together with the
// flag, so later reads return the stored value unchanged.
int DataManager::GetGold() {
    const bool exists = Store().HasKey(USER_GOLD);
    int value = ProfileMgr::GetInt(USER_GOLD, 1000);
    const bool recalculated = GoldRecalculated();
    if (exists && recalculated) return value;
    if (exists) value = Clamp32(int64_t{value} * 10);
    ProfileMgr::SaveString(kRecalculateGoldKey, "true");
    ProfileMgr::SaveInt(USER_GOLD, value);
    return value;
}

// Stores the value as given; the floor of 0 is applied in SaveGold, not here.
void DataManager::SetGold(int value, bool isSendMsg) {
    ProfileMgr::SaveInt(USER_GOLD, value);
    // A balance set before the first read is already in the new scale.
    ProfileMgr::SaveString(kRecalculateGoldKey, "true");
    Report("user property latest_coin_number", Services().UserSet, "latest_coin_number", value);
    Announce(isSendMsg, MsgName::MSG_CHANGE_GOLD, value);
}

// Takes a change, not a balance. The reports carry the change as asked for, before the balance is
// held at 0. A change of 0 sends no gain or cost report but still stores the balance and, if
// wanted, announces it.
void DataManager::SaveGold(int value, std::string_view location, bool isSendMsg) {
    if (value != 0) {
        SendEvent(value > 0 ? "coin_get" : "coin_cost", DottingType::Tga,
                  {{"coin_location", std::string(location)}, {"coin_number", value}});
    }
    if (value > 0) Report("user property user_coin_amount", Services().UserAdd, "user_coin_amount", value);
    if (value < 0) {
        // The user property receives the negative change, while the attribution event below gets
        // the positive amount: spending 200 reports -200 here and 200.0 there.
        Report("user property user_coin_cost", Services().UserAdd, "user_coin_cost", value);
        Report("attribution event coin_cost", Services().sendAfEvent, AfEventType::coin_cost, 1.0);
        Report("attribution event coin_cost_number", Services().sendAfEvent, AfEventType::coin_cost_number,
               -static_cast<double>(value));
    }
    // The balance has to come from GetGold, because SetGold sets the conversion flag. An old 250
    // with a gain of 20 is read as 2500 and stored as 2520; adding to the raw preference would
    // leave the old scale marked as converted.
    SetGold(ClampedBalance(GetGold(), value), isSendMsg);
}

void DataManager::SetDiamond(int value, bool isSendMsg) {
    ProfileMgr::SaveInt(USER_DIAMOND, value);
    Report("user property latest_diamond_number", Services().UserSet, "latest_diamond_number", value);
    Announce(isSendMsg, MsgName::MSG_CHANGE_DIAMOND, value);
}

// Works like SaveGold but reports only user properties, with no coin events and no attribution
// events.
void DataManager::SaveDiamond(int value, bool isSendMsg) {
    const int balance = GetDiamond();
    if (value > 0)
        Report("user property user_diamond_amount", Services().UserAdd, "user_diamond_amount", value);
    if (value < 0) Report("user property user_diamond_cost", Services().UserAdd, "user_diamond_cost", value);
    SetDiamond(ClampedBalance(balance, value), isSendMsg);
}

void DataManager::SetTickets(int value, bool isSendMsg) {
    ProfileMgr::SaveInt(USER_TICKET, value);
    Announce(isSendMsg, MsgName::MSG_CHANGE_TICKETS, value);
}

void DataManager::SaveTicket(int value, bool isSendMsg) {
    SetTickets(ClampedBalance(GetTickets(), value), isSendMsg);
}

// Exactly one of the two callbacks is called, if it is set. A count of 0 or less, a missing or
// negative price and too little gold all end in `failed` with both balances untouched.
void DataManager::BuyTicketsByGold(int num, const std::function<void()>& success,
                                   const std::function<void()>& failed) {
    const std::optional<int64_t> price = num > 0 ? TicketsPrice(num) : std::nullopt;
    if (!price || *price > GetGold()) {
        if (failed) failed();
        return;
    }
    // The cast loses nothing: the price is at least 0 and at most the gold balance, which is
    // itself an int.
    SaveGold(static_cast<int>(-*price), "门票购买", true);
    SaveTicket(num, true);
    // Called after both balances are stored, so the callback can read the new ones.
    if (success) success();
}

// Returns the count from before the change, not the new one: a count of 2 with a delta of -5
// stores 0 and returns 2.
int DataManager::SaveCount(std::string_view key, int delta) {
    const int before = ProfileMgr::GetInt(key);
    ProfileMgr::SaveInt(key, ClampedBalance(before, delta));
    return before;
}

// Unknown ids are ignored without a log line. That includes 1005 and 1006, gold and diamonds,
// which only ReceivePropsById handles.
void DataManager::SaveProp(int id, int count) {
    switch (id) {
        case 1001:
            SaveBomb(count);
            break;
        case 1002:
            SaveLight(count);
            break;
        case 1003:
            SaveRainbow(count);
            break;
        case 1004:
            SaveFire(count);
            break;
        case 1007:
            SaveTicket(count, true);
            break;
        case 1008:
            SaveFrozen(count);
            break;
        case 1009:
            SaveClock(count);
            break;
        default:
            break;
    }
}

// Grants an item by its table id; an id the props table lacks grants nothing. `info` is used for
// gold alone, as the location in its coin event.
void DataManager::ReceivePropsById(int propId, int num, std::string_view info) {
    const PropsConfig* const item = PropsConfig::Get(propId);
    if (!item) return;
    switch (item->Id) {
        case 1001:
        case 1002:
        case 1003:
        case 1004:
            SaveProp(item->Id, num);
            break;
        case 1005:
            SaveGold(num, info, true);
            break;
        case 1006:
            SaveDiamond(num, true);
            break;
        case 1007:
            SaveTicket(num, true);
            break;
        case 1008:
            SaveFrozen(num);
            break;
        case 1009:
            SaveClock(num);
            break;
        default:
            break;
    }
}

void DataManager::SaveUserProps() {
    const int uses = ProfileMgr::GetInt(USER_PROPS) + 1;
    ProfileMgr::SaveInt(USER_PROPS, uses);
    // The counter rises by one per call, so each of these milestones is hit by a single call; the
    // event for the fifth use is "props_5".
    if (uses == 5 || uses == 8 || uses == 10 || uses == 12)
        SendEvent("props_" + std::to_string(uses), DottingType::None);
}

// Does the start-up bookkeeping and is meant to run once per run: each call raises the login count
// and sends "Start" again. The event names it leaves in RunState are what SendSession replays
// later.
void DataManager::saveCreateTime() {
    RunState& run = Run();
    const LocalDateTime now = TimeUtils::GetNowDateTime();
    const CalendarDay today = DayOf(now);

    // Has to be asked before the day and year are overwritten below, since it compares today with
    // the stored ones; afterwards it would report the day as already seen.
    if (!IsCurrentDayLogin()) {
        run.IsCurDayLogin = true;
        ProfileMgr::SaveInt(KEY_DATA_LOGIN_DAY, today.dayOfYear);
        ProfileMgr::SaveInt(kLoginYearKey, today.year);
        SetLoginDays(LoginDays() + 1);
        DebugUtils::Log("Time", "第" + std::to_string(LoginDays()) + "天首次登陆登陆！！！！", "white");
    }

    // From here on LastLoginTime looks at the previous login's key and SetLastLoginTime writes to
    // this login's key.
    SetLoginCount(LoginCount() + 1);
    if (const int count = LoginCount(); count == 2 || count == 3 || count == 5) {
        run.sessions = "sessions_" + std::to_string(count);
        SendEvent(run.sessions, DottingType::None);
    }
    Report("attribution event session", Services().sendAfEvent, AfEventType::session, 1.0);
    Report("first-only event First_Reg", Services().TrackFirst, "First_Reg");

    // No creation time means a first start. RegTime cannot be used for this test, as it answers
    // with the current time when none is stored.
    if (ProfileMgr::GetInt(KEY_DATA_CREATE_TIME) == 0) {
        SetRegTime(now);
        Report("user property create_time", Services().UserSetOnce, "create_time", now);
        Report("user property reg_version", Services().UserSetOnce, "reg_version", VersionCode());
        SendEvent("Reg", DottingType::None);
        SendEvent("first_open_app", DottingType::None);
        run.reg = "Reg";
        OnFirstLoginEvent();
    } else if (ProfileMgr::GetInt(KEY_DATA_DAY_2_OPEN) == 0 &&
               today.dayOfYear - DayOf(RegTime()).dayOfYear == 1) {
        SendEvent("day2open", DottingType::None);
        // Keeps "day2open" from being sent again by a later start on the same day.
        ProfileMgr::SaveInt(KEY_DATA_DAY_2_OPEN, 1);
        run.dayTwo = "day2open";
    }

    Report("user property latest_version", Services().UserSet, "latest_version", VersionCode());
    StoreTime(KEY_DATA_LOGIN_TIME, now);
    SendEvent("Start", DottingType::Tga);
    run.startStr = "Start";
    // Comes last, so that everything reported above is handed over before the flush is asked for.
    Report("analytics flush", Services().Flush);
}

// Compares the clock with the store, so it turns true as soon as saveCreateTime has recorded
// today.
bool DataManager::IsCurrentDayLogin() {
    const CalendarDay today = DayOf(TimeUtils::GetNowDateTime());
    if (ProfileMgr::GetInt(KEY_DATA_LOGIN_DAY) != today.dayOfYear) return false;
    // A store from before the year was kept compares the day alone.
    return !Store().HasKey(kLoginYearKey) || ProfileMgr::GetInt(kLoginYearKey) == today.year;
}

// Despite the similar name, this tells whether this run was the one that opened a new day. It is
// set by saveCreateTime, is false before that, and does not change back during the run.
bool DataManager::IsCurDayLogin() {
    return Run().IsCurDayLogin;
}

int DataManager::LoginDays() {
    int& cached = Run().loginDays;
    if (cached == -1) cached = ProfileMgr::GetInt(KEY_DATA_LOGIN_DAY_COUNT);
    return cached;
}

void DataManager::SetLoginDays(int value) {
    ProfileMgr::SaveInt(KEY_DATA_LOGIN_DAY_COUNT, value);
    Run().loginDays = value;
    Report("user property total_login_days", Services().UserSet, "total_login_days", value);
}

int DataManager::LoginCount() {
    int& cached = Run().loginCount;
    if (cached == -1) cached = ProfileMgr::GetInt(KEY_DATA_LOGIN_COUNT);
    return cached;
}

void DataManager::SetLoginCount(int value) {
    ProfileMgr::SaveInt(KEY_DATA_LOGIN_COUNT, value);
    Run().loginCount = value;
}

LocalDateTime DataManager::RegTime() {
    return StoredTimeOrNow(KEY_DATA_CREATE_TIME);
}

void DataManager::SetRegTime(LocalDateTime time) {
    StoreTime(KEY_DATA_CREATE_TIME, time);
}

LocalDateTime DataManager::GETLoginTime() {
    return StoredTimeOrNow(KEY_DATA_LOGIN_TIME);
}

// Reads the key of the login before the current one. It relies on saveCreateTime having raised the
// count; before that it points one login too far back.
LocalDateTime DataManager::LastLoginTime() {
    return StoredTimeOrNow(LastLoginTimeKey(LoginCount() - 1));
}

void DataManager::SetLastLoginTime(LocalDateTime time) {
    StoreTime(LastLoginTimeKey(LoginCount()), time);
}

// Sends this run's start-up events again, now to Firebase. Names that were not set in this run are
// empty and skipped. The names are not cleared, so a second call sends them a second time.
void DataManager::SendSession() {
    const RunState& run = Run();
    for (const std::string* name : {&run.sessions, &run.reg, &run.dayTwo, &run.startStr}) {
        if (!name->empty()) SendEvent(*name, DottingType::Firebase);
    }
}

// Not a plain read: each call stores the number it returns.
int DataManager::ShowInterNumByDay() {
    const int shown = IsCurDayLogin() ? 0 : ProfileMgr::GetInt(KEY_SHOW_INTER_NUM_BYDAY) + 1;
    ProfileMgr::SaveInt(KEY_SHOW_INTER_NUM_BYDAY, shown);
    return shown;
}

// Reading before SetCommConfig has side effects: the player is put in group "A2", the group is
// reported, and default settings are held from then on. Later reads return the held settings
// without repeating this.
const CommConfigBean& DataManager::CommConfig() {
    std::optional<CommConfigBean>& held = Run().commConfig;
    if (!held) {
        SetGroupStr("A2");
        Report("user property user_group", Services().UserSetOnce, "user_group", GroupStr());
        held.emplace();
    }
    return *held;
}

void DataManager::SetCommConfig(CommConfigBean config) {
    Run().commConfig = std::move(config);
}

const std::vector<TagLabelInfo>& DataManager::TagLabelInfos() {
    return Run().tagLabelInfos;
}

void DataManager::SetTagLabelInfos(std::vector<TagLabelInfo> labels) {
    Run().tagLabelInfos = std::move(labels);
}

// The leading :: is needed for the type, because inside the class the plain name means this
// method. Without a set value, a default one is created and kept.
const ::GameUpdate& DataManager::GameUpdate() {
    std::optional<::GameUpdate>& held = Run().mGameUpdate;
    if (!held) held.emplace();
    return *held;
}

void DataManager::SetGameUpdate(::GameUpdate update) {
    Run().mGameUpdate = std::move(update);
}

// Loads the resource at the first read only; settings put in earlier by SetSkinConfig keep it from
// being read at all.
const ::SkinConfig& DataManager::SkinConfig() {
    std::optional<::SkinConfig>& held = Run().mSkinConfig;
    if (!held) held = SkinConfigResource();
    return *held;
}

void DataManager::SetSkinConfig(::SkinConfig config) {
    Run().mSkinConfig = std::move(config);
}

// Without a BoxCd setting the result is a single 0; a list that is present but empty is returned
// empty.
std::vector<int> DataManager::ShopLuckBoxMinuteCD() {
    const std::optional<std::vector<int>>& cooldowns = SkinConfig().BoxCd;
    return cooldowns ? *cooldowns : std::vector<int>{0};
}

const std::string& DataManager::HotfixVersion() {
    std::optional<std::string>& held = Run().mHotfixVersion;
    if (!held) {
        held = Ask("application version", Services().AppVersion).value_or("") + "." +
               std::to_string(Config::Current().resMinor);
    }
    return *held;
}

// Tries the "levels" file under the read path first, then the read path itself. Only a loaded
// bundle is kept; after a double failure the result is null and the next call tries again.
std::shared_ptr<platform::AssetBundle> DataManager::LevelBundle() {
    std::shared_ptr<platform::AssetBundle>& held = Run().levelBundle;
    if (held) return held;
    DebugUtils::Log("Tip", "  DataManager.LoginCount " + std::to_string(LoginCount()), "white");
    if (LoginCount() >= 2) DebugLine("  writeFolderPath " + WritePath() + "levels");
    DebugLine("读取热更资源 islocal：True");
    held = platform::AssetBundle::LoadFromFile(ReadPath() + "levels");
    if (!held) {
        DebugLine("读取热更资源失败，使用本地资源  islocal：True");
        held = platform::AssetBundle::LoadFromFile(ReadPath());
    }
    DebugLine("levelBundle  ==" + BundleName(held) + ",  ReadPath = " + ReadPath() +
              ",  WritePath = " + WritePath());
    return held;
}

// Has no second path to fall back on: a failed load returns null, and the next call tries again.
std::shared_ptr<platform::AssetBundle> DataManager::SkinBundle() {
    std::shared_ptr<platform::AssetBundle>& held = Run().skinBundle;
    if (held) return held;
    const std::string path = ReadPath() + "skin";
    held = platform::AssetBundle::LoadFromFile(path);
    DebugLine("skinBundle  ==" + BundleName(held));
    DebugLine("path = " + path);
    return held;
}

// The slashes at both ends let it follow a platform path and take a file name directly: channel
// "demo" gives "/AssetBundles/demo/".
std::string DataManager::URL_OOS() {
    return "/AssetBundles/" + Config::Current().channel + "/";
}

std::string DataManager::ReadPath() {
    return platform::StreamingAssetsPath().string() + URL_OOS();
}

std::string DataManager::WritePath() {
    return platform::PersistentDataPath().string() + URL_OOS();
}
