#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/backend/AdImp3Response.h"
#include "data/backend/AdImpResponse.h"
#include "data/backend/AfEventRequest.h"
#include "data/backend/AfEventResponse.h"
#include "data/backend/CommConfigInfo.h"
#include "data/backend/CommHttpClient.h"
#include "data/backend/FeedbackResponse.h"
#include "data/backend/LevelNetInfo.h"
#include "data/backend/LevelUpdate.h"
#include "data/backend/LoginResponse.h"
#include "data/backend/TagInfoStr.h"
#include "data/backend/UserDataGetResponse.h"
#include "data/backend/UserNetInfo.h"
#include "platform/json/JsonRecord.h"

// The game's only view of its backend and tag service: fills a request record, sends it through
// CommHttpClient and forwards the reply. It keeps the player's identity towards the backend and owns
// the saved user model (its preference copy, its cache and the bookkeeping of a won level). A static
// class; its state lives for the run (until ResetSingletons in tests). Main thread only: every
// callback runs there, at most once.
class CommHttpManager {
  public:
    CommHttpManager() = delete;

    static constexpr const char* URL_LOGIN = "en/user/login";
    static constexpr const char* URL_IMP1 = "en/ad_imp/revenue";
    static constexpr const char* URL_IMP3 = "en/iaa/v3";
    static constexpr const char* URL_USER_DATA = "en/user/data";
    static constexpr const char* URL_GET_USER_DATA = "en/get/userdata";
    static constexpr const char* URL_RESETUSER = "en/reset/user";
    static constexpr const char* URL_CONFIG = "en/user/config";
    static constexpr const char* URL_AF_EVENT = "/en/afevent/list";
    static constexpr const char* URL_FEEDBACK = "en/user/feedback";
    static constexpr const char* KEY_PROMOTION_INFO = "key_promotion_info";

    template <class T>
    using CallBack = CommHttpClient::CallBack<T>;

    // The backend user id: -1 until the loading screen stores the login reply's.
    static int UserId();
    static void SetUserId(int id);
    // The login reply's country; absent before.
    static const std::optional<std::string>& CountryCode();
    static void SetCountryCode(std::string country);
    // The saved user model's CurrentLevel, mirrored whenever the model is loaded or stored.
    static int CurrentLevel();
    // The analytics device id: the device and user id of every request and of the tag service.
    static std::string GetDeviceID();
    // The installed application's version text ("1.2.7").
    static const std::string& AppVersion();
    // The version text without its non-digits, as a number: "1.2.7" gives 127.
    static int GetVersionCode();

    // Requests whose callback gets the client's (success, message, payload) unchanged.
    static void Login(CallBack<LoginResponse> action);
    static void AdImpRevenue1(float revenue, CallBack<AdImpResponse> action);
    static void AdImpRevenue3(float revenue, CallBack<AdImp3Response> action);
    static void AfEvent(std::vector<EventData> events, CallBack<AfEventResponse> action);
    // `content` + "  <<email=" + `emContent` + ">>", sent as the one indented body.
    static void Feedback(std::string_view content, std::string_view emContent,
                         CallBack<FeedbackResponse> action);

    // Stores one entry of the player's data on the backend; the reply is ignored.
    static void SaveUserData(std::string_view key, std::string_view value);
    // (true, the first entry's value read as T), or (false, absent) for a failure, no entry or a value
    // that does not read as T.
    template <class T>
    static void GetUserData(std::string_view key, std::function<void(bool, std::optional<T>)> res);
    // The limited-time packs' record, kept under KEY_PROMOTION_INFO.
    template <class Model>
    static void GetPromotion(std::function<void(bool, std::optional<Model>)> res) {
        GetUserData<Model>(KEY_PROMOTION_INFO, std::move(res));
    }
    static void SavePromotion(std::string_view json) { SaveUserData(KEY_PROMOTION_INFO, json); }
    // On a reply whose effect is above 0: every preference deleted, the application asked to quit after
    // this frame, and the asset-update folder deleted. Anything else changes nothing.
    static void ResetUser();

    // A named configuration value; `action` only on a successful reply with a payload (typed: and
    // only when the value reads as T). Callers keep their defaults otherwise.
    static void getConfig(std::string_view configKey, std::function<void(const std::string&)> action);
    template <class T>
    static void getConfig(std::string_view configKey, std::function<void(T)> action);
    // The tag service's record of `tagKey` for this user, its value cleaned (TagValue::Clean); absent on
    // any failure, a value that cleaning refuses included (logged). `action` is called in every case.
    static void GetTag(std::string_view tagKey, std::function<void(std::optional<TagInfoStr>)> action);

    // The device's advertising id, asked for while none is known; "" when the device gives none.
    static const std::string& GetAdvertisingID();

    // The saved user model, read from "user_info" on first use (a default model when the text is
    // missing or unreadable) and cached. Callers may edit it; SaveUserInfo stores the edits.
    static UserNetInfo& GetUserInfo();
    // Stores `info` as the cached model and under "user_info"; from level 13 on all four boosters are
    // unlocked. `isSyne` has no effect.
    static void SaveUserInfo(const UserNetInfo& info, bool isSyne);
    // Records a won level in `localInfo` (the cached model), fills skipped levels and stores it.
    static LevelUpdate SaveLevelInfo(const LevelNetInfo& levelNetInfo, UserNetInfo& localInfo, bool isSyne);
    // Deletes the asset-update folder when it exists, only inside the data folder and only for a
    // channel name of letters, digits, "_" and "-".
    static void DeletePersistentData();

  private:
    template <class Response, class Request>
    static void Post(const char* url, const Request& request, CallBack<Response> action,
                     platform::JsonStyle style = platform::JsonStyle::Compact) {
        CommHttpClient::Instance().POST<Response>(url, platform::ToJsonText(request, style),
                                                  std::move(action), true, true);
    }
    static void RequestUserData(std::string_view key, CallBack<UserDataGetResponse> action);
    static void RequestConfig(std::string_view configKey, std::function<void(const std::string&)> action);
    // Reads a value text of the backend as T; one that does not read is logged and gives false.
    template <class T>
    static bool ReadValue(const std::string& text, std::string_view what, std::string_view key, T& out) {
        std::string error;
        if (platform::FromJsonText(text, out, &error)) return true;
        ReportUnreadable(what, key, error);
        return false;
    }
    static void ReportUnreadable(std::string_view what, std::string_view key, const std::string& error);
};

template <class T>
void CommHttpManager::GetUserData(std::string_view key, std::function<void(bool, std::optional<T>)> res) {
    RequestUserData(key, [key = std::string(key), res = std::move(res)](
                             bool success, const std::string&, std::optional<UserDataGetResponse> payload) {
        if (!res) return;
        if (!success || !payload || payload->data.empty() || !payload->data.front().data_v)
            return res(false, std::nullopt);
        T value{};
        if (!ReadValue(*payload->data.front().data_v, "user data", key, value))
            return res(false, std::nullopt);
        res(true, std::move(value));
    });
}

template <class T>
void CommHttpManager::getConfig(std::string_view configKey, std::function<void(T)> action) {
    RequestConfig(configKey,
                  [key = std::string(configKey), action = std::move(action)](const std::string& text) {
                      T value{};
                      if (action && ReadValue(text, "configuration", key, value)) action(std::move(value));
                  });
}
