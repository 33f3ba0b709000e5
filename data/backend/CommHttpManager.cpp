/*
 * Turns game calls into backend requests and looks after the saved user model. Most calls fill a
 * request record and hand it to Post, while configuration and tag lookups put an encrypted query
 * into a GET address. Identity and model sit together in one BackendState, so order matters: the
 * advertising id and the login reply's user id must be stored before the requests that carry them.
 * A won level goes through SaveLevelInfo, which updates and sorts the list, fills gaps and ends in
 * SaveUserInfo, where the model is cached and written to the preferences.
 */
#include "data/backend/CommHttpManager.h"

#include <algorithm>
#include <filesystem>

#include "data/analytics/AFManager.h"
#include "data/analytics/DotManager.h"
#include "data/analytics/DotSend.h"
#include "data/backend/AdImp3Request.h"
#include "data/backend/AdImpRequest.h"
#include "data/backend/AesCbcUtil.h"
#include "data/backend/Config.h"
#include "data/backend/FeedBackRequest.h"
#include "data/backend/LoginRequest.h"
#include "data/backend/ResetUserRequest.h"
#include "data/backend/ResetUserResponse.h"
#include "data/backend/TagValue.h"
#include "data/backend/UserDataGetRequest.h"
#include "data/backend/UserDataSaveRequest.h"
#include "data/player/DataManager.h"
#include "data/tables/LevelConfig.h"
#include "framework/core/DebugUtils.h"
#include "framework/core/Singleton.h"
#include "framework/core/TimeUtils.h"
#include "platform/android/AndroidDevice.h"
#include "platform/core/Log.h"
#include "platform/data/Files.h"
#include "platform/data/PreferenceStore.h"
#include "platform/loop/Engine.h"
#include "platform/net/UrlEscape.h"

namespace {

// The backend identity and the saved user model of this run.
struct BackendState : Singleton<BackendState> {
    // Empty until GetAdvertisingID has run. Login and AdImpRevenue1 read this field directly and
    // do not ask the device, so call GetAdvertisingID before them or they send "".
    std::string AdvertisingID;
    int UserId = -1;
    // A copy of the model's level that can be read without loading the model; it stays 1 until
    // GetUserInfo or SaveUserInfo has run.
    int CurrentLevel = 1;
    std::optional<std::string> CountryCode;
    // Absent means not loaded yet. GetUserInfo hands out a reference into it, so it is assigned in
    // place and must not be reset while a caller still holds that reference.
    std::optional<UserNetInfo> userNetInfo;
};

BackendState& State() {
    return BackendState::Instance();
}

// From level 13 on every booster is unlocked.
constexpr int kLastLockedLevel = 12;

// "en/user/config?en=" + the escaped envelope of `query`.
std::string ConfigPath(const std::string& query) {
    // Encryption comes first, so the "&" and "=" of `query` vanish into the envelope and the
    // server sees the single parameter `en`. Escaping then keeps the envelope's own characters
    // from being read as URL syntax.
    return std::string(CommHttpManager::URL_CONFIG) +
           "?en=" + platform::EscapeUrl(AesCbcUtil::Encrypt(query));
}

// The tag service of this build, without a final "/".
std::string TagServiceBase() {
    // A copy, because appTagUrl returns a reference into the channel record, which must not be
    // trimmed. GetTag adds its own "/", so a base ending in "//" still gives exactly one. An empty
    // base ends the loop at once.
    std::string base = Config::appTagUrl();
    while (base.ends_with('/')) base.pop_back();
    return base;
}

// A channel name that can stand as one folder name and nothing more.
bool IsPlainFolderName(std::string_view name) {
    // The empty check is needed because all_of is true for an empty range. Neither "." nor "/" is
    // accepted, so names such as ".." or "a/b" fail.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

// The record with its value cleaned; none when cleaning refuses the value, so that the reader keeps
// its defaults as after a failed reply.
std::optional<TagInfoStr> CleanTag(const std::string& key, std::optional<TagInfoStr> info) {
    // An absent record and an empty value pass through unchanged: there is nothing to clean, and
    // an empty value is not treated as refused.
    if (!info || info->value.empty()) return info;
    std::string error;
    std::optional<std::string> cleaned = TagValue::Clean(info->value, &error);
    if (!cleaned) {
        platform::Log::Error("tag \"" + key + "\" refused: " + error);
        return std::nullopt;
    }
    info->value = std::move(*cleaned);
    return info;
}

// `level` within 1 .. one past the level table's last level (where a player who won every level stands);
// a level outside is read as the nearest of those, with a log line naming `what`.
int PlayableLevel(int level, std::string_view what) {
    // Level 1 needs no table: a new player's record never loads it.
    const int last = level > 1 ? LevelConfig::LastLevel() : 0;
    // With a last level of 100, 250 becomes min(250, 101) = 101 and 101 stays. Levels 0 and -5
    // skip the table and become 1. When the table reports no last level, only the lower bound
    // applies.
    const int bounded = std::max(1, last > 0 ? std::min(level, last + 1) : level);
    if (bounded != level) {
        platform::Log::Warning(std::string(what) + " " + std::to_string(level) +
                               " is outside the levels 1 to " +
                               (last > 0 ? std::to_string(last + 1) : std::string("the last")) +
                               "; read as " + std::to_string(bounded));
    }
    return bounded;
}

// Inserts {i + 1, star 1, score 0} wherever the sorted list skips level i + 1, up to its last level but
// never past the level table's: a saved model with a far level must not grow millions of entries.
void FillSkippedLevels(std::vector<LevelNetInfo>& levels) {
    // In a sorted list of distinct levels from 1, a last level no greater than the size means no
    // gap: 1, 2, 3 has last level 3 and size 3.
    if (levels.empty() || levels.back().level <= static_cast<int>(levels.size())) return;
    int until = levels.back().level;
    if (const int last = LevelConfig::LastLevel(); until > last) {
        platform::Log::Error("saved level " + std::to_string(until) + " is past the last level " +
                             std::to_string(last) + "; skipped levels are filled only up to that");
        until = last;
    }
    // For levels 1 and 4, index 1 holds 4 instead of 2, so 2 is inserted; index 2 then holds 4
    // instead of 3, so 3 is inserted; index 3 matches. With `until` cut to 3, levels 1 and 9
    // become 1, 2, 3, 9: the far entry itself is kept.
    for (std::size_t i = 0; i < static_cast<std::size_t>(until); ++i) {
        if (i >= levels.size()) return;
        if (levels[i].level != static_cast<int>(i) + 1)
            levels.insert(levels.begin() + static_cast<std::ptrdiff_t>(i), {static_cast<int>(i) + 1, 1, 0});
    }
}

}  // namespace

int CommHttpManager::UserId() {
    return State().UserId;
}

void CommHttpManager::SetUserId(int id) {
    State().UserId = id;
}

const std::optional<std::string>& CommHttpManager::CountryCode() {
    return State().CountryCode;
}

void CommHttpManager::SetCountryCode(std::string country) {
    State().CountryCode = std::move(country);
}

int CommHttpManager::CurrentLevel() {
    return State().CurrentLevel;
}

std::string CommHttpManager::GetDeviceID() {
    return DotManager::Instance().DeviceId();
}

const std::string& CommHttpManager::AppVersion() {
    return Config::Current().appVersionName;
}

int CommHttpManager::GetVersionCode() {
    std::string digits;
    for (const char c : AppVersion()) {
        if (c >= '0' && c <= '9') digits += c;
    }
    // Nine digits always fit; a longer text is not a version this game ships.
    if (digits.empty() || digits.size() > 9) {
        platform::Log::Error("application version \"" + AppVersion() + "\" gives no version code");
        return 0;
    }
    // stoi throws on text without digits and on overflow; the check above rules out both. Leading
    // zeros disappear: "0.9.5" is collected as "095" and gives 95.
    return std::stoi(digits);
}

// Only forwards the reply. The caller has to pass the id and country on to SetUserId and
// SetCountryCode; until then Feedback, SaveUserData, RequestUserData and ResetUser send the user
// id -1.
void CommHttpManager::Login(CallBack<LoginResponse> action) {
    LoginRequest request;
    request.app_id = Config::appId();
    request.app_version = AppVersion();
    request.platform = 0;
    request.device_id = GetDeviceID();
    request.adid = State().AdvertisingID;
    request.channel_properties = AFManager::Channel_properties();
    DebugUtils::Log("device_id", *request.device_id, "red");
    Post(URL_LOGIN, request, std::move(action));
}

void CommHttpManager::AdImpRevenue1(float revenue, CallBack<AdImpResponse> action) {
    AdImpRequest request;
    request.app_id = Config::appId();
    request.device_id = GetDeviceID();
    request.ad_id = State().AdvertisingID;
    request.ad_imp_rv = revenue;
    Post(URL_IMP1, request, std::move(action));
}

void CommHttpManager::AdImpRevenue3(float revenue, CallBack<AdImp3Response> action) {
    AdImp3Request request;
    request.app_id = Config::appId();
    // Here `user_id` is the device id text, as in AfEvent and GetTag, whereas the user data
    // requests send the numeric backend id under the same name.
    request.user_id = GetDeviceID();
    request.price = revenue;
    Post(URL_IMP3, request, std::move(action));
}

void CommHttpManager::AfEvent(std::vector<EventData> events, CallBack<AfEventResponse> action) {
    AfEventRequest request;
    request.app_id = Config::appId();
    request.user_id = GetDeviceID();
    request.list = std::move(events);
    Post(URL_AF_EVENT, request, std::move(action));
}

void CommHttpManager::Feedback(std::string_view content, std::string_view emContent,
                               CallBack<FeedbackResponse> action) {
    FeedBackRequest request;
    request.app_id = Config::appId();
    request.user_id = std::to_string(UserId());
    request.app_version = AppVersion();
    request.login_time = static_cast<int>(TimeUtils::DateTime2Unix(DataManager::GETLoginTime()));
    // The request record has no email field, so the address travels inside the text. An empty
    // `emContent` still leaves the marker "  <<email=>>" at the end.
    request.content = std::string(content) + "  <<email=" + std::string(emContent) + ">>";
    Post(URL_FEEDBACK, request, std::move(action), platform::JsonStyle::Indented);
}

void CommHttpManager::SaveUserData(std::string_view key, std::string_view value) {
    DebugUtils::Log("key==>", std::string(value), "white");
    UserDataSaveRequest request;
    request.user_id = UserId();
    request.app_id = Config::appId();
    request.data.push_back({std::string(key), std::string(value)});
    // The reply type has to be named because `{}` gives the compiler nothing to deduce it from.
    Post<std::string>(URL_USER_DATA, request, {});
}

void CommHttpManager::RequestUserData(std::string_view key, CallBack<UserDataGetResponse> action) {
    UserDataGetRequest request;
    request.user_id = UserId();
    request.app_id = Config::appId();
    // Exactly one key is asked for, which is why GetUserData looks only at the first entry of the
    // reply.
    request.key.emplace_back(key);
    Post(URL_GET_USER_DATA, request, std::move(action));
}

void CommHttpManager::ResetUser() {
    ResetUserRequest request;
    request.user_id = UserId();
    request.app_id = Config::appId();
    request.device_id = GetDeviceID();
    DebugUtils::Log("device_id", *request.device_id, "white");
    Post<ResetUserResponse>(URL_RESETUSER, request,
                            [](bool success, const std::string&, std::optional<ResetUserResponse> payload) {
                                if (!success || !payload || payload->effect <= 0) return;
                                platform::Engine& engine = platform::Engine::Current();
                                engine.preferences().DeleteAll();
                                // Quit takes effect after this frame, so the folder deletion below
                                // still runs. If that deletion is refused, the preferences are
                                // already gone and the application still quits.
                                engine.Quit();
                                DeletePersistentData();
                            });
}

void CommHttpManager::getConfig(std::string_view configKey, std::function<void(const std::string&)> action) {
    // The typed overload in the header goes through RequestConfig too and adds only the reading of
    // the text as T.
    RequestConfig(configKey, std::move(action));
}

void CommHttpManager::RequestConfig(std::string_view configKey,
                                    std::function<void(const std::string&)> action) {
    // For version "1.2.7" and key "update" this starts "key=update&app_ver=127&app_id=". The key
    // is inserted as it is, so it must hold no "&" or "=".
    const std::string query = "key=" + std::string(configKey) +
                              "&app_ver=" + std::to_string(GetVersionCode()) +
                              "&app_id=" + std::to_string(Config::appId());
    CommHttpClient::Instance().GET<CommConfigInfo>(
        ConfigPath(query),
        [action = std::move(action)](bool success, const std::string&,
                                     std::optional<CommConfigInfo> payload) {
            // A failed request makes no call at all, so a caller must not wait for one. `action`
            // is tested because calling an empty std::function throws.
            if (success && payload && action) action(payload->value);
        },
        true, true);
}

void CommHttpManager::ReportUnreadable(std::string_view what, std::string_view key,
                                       const std::string& error) {
    platform::Log::Warning("backend " + std::string(what) + " \"" + std::string(key) +
                           "\" does not read as expected (" + error + "); ignored");
}

void CommHttpManager::GetTag(std::string_view tagKey, std::function<void(std::optional<TagInfoStr>)> action) {
    // The user is named by device id, so a tag can be asked for without a stored backend user id.
    const std::string query = "key=" + std::string(tagKey) + "&user_id=" + GetDeviceID() +
                              "&app_id=" + std::to_string(Config::appId());
    DebugUtils::Log("GetTag==> ", query, "green");
    // The key is copied into the callback because `tagKey` is only a view, and its text may be
    // gone when the reply arrives.
    CommHttpClient::TagCallBack<TagInfoStr> onReply = [key = std::string(tagKey), action = std::move(action)](
                                                          bool success, std::optional<TagInfoStr> info) {
        // Dropping the record of a failed reply lets CleanTag pass on "absent", so failure and
        // refusal look the same to the reader.
        if (!success) info.reset();
        if (action) action(CleanTag(key, std::move(info)));
    };
    // The tag service has its own host, so the full address is built here, while RequestConfig
    // passes only the relative path.
    CommHttpClient::Instance().GET<TagInfoStr>(TagServiceBase() + "/" + ConfigPath(query),
                                               std::move(onReply));
}

const std::string& CommHttpManager::GetAdvertisingID() {
    std::string& id = State().AdvertisingID;
    // The first non-empty answer is kept for the run. An empty one is not remembered as an answer,
    // so the next call asks the device again.
    if (id.empty()) id = platform::AndroidDevice::Current().advertisingId().Get();
    DebugUtils::Log("登陆：", "获取AdvertisingID：" + id, "white");
    return id;
}

UserNetInfo& CommHttpManager::GetUserInfo() {
    std::optional<UserNetInfo>& cached = State().userNetInfo;
    if (!cached) {
        // The default model is put in place first, so empty text needs no further work and the
        // parser can fill it directly. After a parse error it is replaced by a new one, so no
        // half-read field stays.
        cached.emplace();
        const std::string text = DataManager::GetUserData();
        std::string error;
        if (text.empty()) {
            // A player who never won has no record; one stored as nothing, or as a number, was lost
            // somewhere.
            if (platform::Engine::Current().preferences().HasKey(DataManager::USER_INFO_KEY))
                platform::Log::Warning(
                    "saved user model \"user_info\" is empty or not text; a new one is used");
        } else if (!platform::FromJsonText(text, *cached, &error)) {
            *cached = {};
            platform::Log::Error("saved user model \"user_info\" is unreadable (" + error +
                                 "); a new one is used");
        }
        // Corrects the level in memory only; the stored text keeps the old number until the next
        // SaveUserInfo.
        cached->CurrentLevel = PlayableLevel(cached->CurrentLevel, "saved current level");
        State().CurrentLevel = cached->CurrentLevel;
    }
    return *cached;
}

void CommHttpManager::SaveUserInfo(const UserNetInfo& info, bool /*isSyne*/) {
    std::optional<UserNetInfo>& held = State().userNetInfo;
    // Saving before any GetUserInfo call is allowed: the given model then replaces the stored one
    // without reading it.
    if (!held) held.emplace();
    UserNetInfo& cached = *held;
    // SaveLevelInfo usually passes the cached model itself, which needs no copy. Any other model
    // is copied before the unlock below, so the caller's object keeps its own booster values.
    if (&cached != &info) cached = info;
    State().CurrentLevel = cached.CurrentLevel;
    // At CurrentLevel 13 the four flags become 1; at 12 they stay as they are. Nothing here sets
    // them back to 0.
    if (cached.CurrentLevel > kLastLockedLevel) {
        cached.lockBomb = cached.lockLight = cached.lockRainbow = cached.lockFire = 1;
    }
    // Compact JSON has no blank outside strings, and the model holds no text.
    DataManager::SaveUserData(platform::ToJsonText(cached));
}

LevelUpdate CommHttpManager::SaveLevelInfo(const LevelNetInfo& levelNetInfo, UserNetInfo& localInfo,
                                           bool isSyne) {
    LevelUpdate result;
    result.star = levelNetInfo.star;
    result.score = levelNetInfo.score;
    bool found = false;
    for (LevelNetInfo& entry : localInfo.Levels) {
        if (entry.level != levelNetInfo.level) continue;
        found = true;
        // Stars and score are compared separately, so the entry keeps the best of each. An entry
        // with 2 stars and 900 points, won again with 3 stars and 800, becomes 3 and 900, and only
        // isUpdateStar is set.
        if (entry.star < levelNetInfo.star) {
            entry.star = levelNetInfo.star;
            result.isUpdateStar = true;
        }
        if (entry.score < levelNetInfo.score) {
            entry.score = levelNetInfo.score;
            result.isUpdateScore = true;
        }
    }
    if (!found) {
        result.isUpdateScore = true;
        result.isUpdateLeve = true;
        localInfo.Levels.push_back(levelNetInfo);
    }
    // Must come before the next line, since it reports the current level as it was before this win
    // moved it.
    DotSend::LevelSave(localInfo.CurrentLevel);
    // Read before the sort, while a first win is still the last entry: winning 4 after 1, 2, 3
    // gives 5. Replaying 2 adds no entry, so 3 stays last and the result is 4. The list cannot be
    // empty here, as a level not found was just added.
    localInfo.CurrentLevel = localInfo.Levels.back().level + 1;
    // FillSkippedLevels takes the last entry as the highest level and compares each entry with its
    // position, so the list must be sorted first.
    std::stable_sort(localInfo.Levels.begin(), localInfo.Levels.end(),
                     [](const LevelNetInfo& a, const LevelNetInfo& b) { return a.level < b.level; });
    FillSkippedLevels(localInfo.Levels);
    SaveUserInfo(localInfo, isSyne);
    return result;
}

void CommHttpManager::DeletePersistentData() {
    const std::string& channel = Config::Current().channel;
    if (!IsPlainFolderName(channel)) {
        platform::Log::Error("asset-update folder not deleted: the channel name \"" + channel +
                             "\" is not a plain folder name");
        return;
    }
    const std::filesystem::path folder = DataManager::WritePath();
    std::error_code error;
    // With an error code exists does not throw; a folder that cannot be examined counts as missing
    // and is left alone.
    if (!std::filesystem::exists(folder, error)) return;
    platform::DeleteDataDirectory(folder);
}
