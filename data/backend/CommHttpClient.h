#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "data/backend/AesCbcUtil.h"
#include "data/backend/BaseModel.h"
#include "framework/core/SingletonGetMono.h"
#include "platform/json/JsonRecord.h"
#include "platform/net/WebClient.h"

// Sends the game's requests to its backend and to the tag service over the engine's web client.
// Every operation returns at once; the callback (which may be empty) runs later on the main thread,
// once per request (none when the engine goes first), and nothing is ever thrown or retried. Main
// thread only. Failures arrive as a false flag with a message and an absent payload:
//
//   situation                          backend POST           backend GET          tag GET
//   transport failure, time-out,       "http_网络错误"         "网络错误"            (false)
//     status other than 200
//   reply empty, null, undecipherable  "response == null"     "response == null"   (true, absent)
//   reply not readable as the record   "-1"                   "-1"                 (false)
//   envelope code other than 0         the code as text       the envelope message (true, data)
//   success                            (true, "success", data)                     (true, data)
//
// A text payload (T = std::string) gets the whole reply text with (true, "success"), unwrapped. A reply
// body over kMaxReplyBytes fails as a transport failure. Every failure is also written to the platform
// log as a warning naming the operation, the status and the transport error, never a body or key;
// the debug log (DebugUtils) has the full detail while its switch is on.
class CommHttpClient : public SingletonGetMono<CommHttpClient> {
  public:
    static constexpr const char* TAG = "CommHttpClient";
    int TIMEOUT = 20;  // seconds; bounds every request, the tag service's included
    // Replies are deciphered and parsed on the main thread, so longer ones are refused as they arrive.
    static constexpr std::size_t kMaxReplyBytes = 1 << 20;

    template <class T>
    using CallBack = std::function<void(bool success, const std::string& message, std::optional<T> payload)>;
    template <class T>
    using TagCallBack = std::function<void(bool success, std::optional<T> payload)>;

    // `url` is resolved by checkUrl. Line breaks and tabs are dropped from `param`, spaces kept.
    template <class T>
    void POST(const std::string& url, const std::string& param, CallBack<T> callBack, bool isEncryption,
              bool needWrap);
    template <class T>
    void GET(const std::string& url, CallBack<T> callBack, bool isEncryption, bool needWrap);
    // The tag service: `url` is used as it is and the reply is always enciphered and wrapped.
    template <class T>
    void GET(const std::string& url, TagCallBack<T> callBack);

    // The headers of every request, in the order they are sent.
    static std::vector<std::pair<std::string, std::string>> getHeaders();
    // An "http://" or "https://" URL as it is; anything else is a path under the channel's base URL.
    static std::string checkUrl(std::string_view url);

  private:
    enum class Parsed { Record, NoRecord, Malformed };

    void Send(const std::string& method, const std::string& url, std::string body,
              platform::WebClient::Callback onReply) const;

    // Reads a reply text into `out`; a blank text and JSON null hold no record. Logs why a text is malformed.
    template <class Record>
    static Parsed ParseRecord(const std::string& text, Record& out);
    // The text as JSON (null when blank); none when it is not JSON.
    static std::optional<platform::Json> ParseReply(const std::string& text);

    // The backend's reading of a 200 reply, shared by POST and GET; `codeAsMessage` is POST's rule.
    template <class T>
    static void Resolve(const std::string& operation, const std::string& text, bool needWrap,
                        bool codeAsMessage, const CallBack<T>& callBack);
    template <class T>
    static void Call(const CallBack<T>& callBack, bool success, const std::string& message,
                     std::optional<T> payload = std::nullopt);

    static std::string CleanBody(std::string_view param);
    static std::string WithoutBase(std::string_view url);
    // The method and the URL without the base URL and the query (which carries the request).
    static std::string Operation(std::string_view method, std::string_view url);
    static void LogFailure(std::string_view operation, long status, std::string_view why);
    static void LogLine(std::string_view tag, std::string_view line, std::string_view color);
    static void LogStatus(std::string_view method, const std::string& url, const platform::WebReply& reply);
    static void LogHttpCode(int code);
};

template <class T>
void CommHttpClient::POST(const std::string& url, const std::string& param, CallBack<T> callBack,
                          bool isEncryption, bool needWrap) {
    const std::string target = checkUrl(url);
    std::string body = CleanBody(param);
    LogLine(TAG, "POST请求:" + WithoutBase(target) + "  参数：" + body, "green");
    std::string upload = isEncryption ? AesCbcUtil::Encrypt(body) : body;
    Send("POST", target, std::move(upload),
         [target, body = std::move(body), callBack = std::move(callBack), isEncryption,
          needWrap](platform::WebReply reply) {
             LogStatus("POST", target, reply);
             const std::string operation = Operation("POST", target);
             if (reply.status != 200) {
                 LogFailure(operation, reply.status, reply.error);
                 return Call(callBack, false, "http_网络错误");
             }
             const std::string text = isEncryption ? AesCbcUtil::Decipher(reply.body) : reply.body;
             LogLine(TAG, "POST result===>" + WithoutBase(target) + "===>参数：" + body + "===>" + text,
                     "green");
             Resolve(operation, text, needWrap, true, callBack);
         });
}

template <class T>
void CommHttpClient::GET(const std::string& url, CallBack<T> callBack, bool isEncryption, bool needWrap) {
    const std::string target = checkUrl(url);
    LogLine(TAG, "GET 请求" + WithoutBase(target), "green");
    Send("GET", target, {},
         [target, callBack = std::move(callBack), isEncryption, needWrap](platform::WebReply reply) {
             LogStatus("GET", target, reply);
             const std::string operation = Operation("GET", target);
             if (reply.status != 200) {
                 LogFailure(operation, reply.status, reply.error);
                 return Call(callBack, false, "网络错误");
             }
             const std::string text = isEncryption ? AesCbcUtil::Decipher(reply.body) : reply.body;
             LogLine(TAG, "GET result===>" + WithoutBase(target) + "==>" + text, "green");
             Resolve(operation, text, needWrap, false, callBack);
         });
}

template <class T>
void CommHttpClient::GET(const std::string& url, TagCallBack<T> callBack) {
    const auto call = [](const TagCallBack<T>& callBack, bool success, std::optional<T> payload) {
        if (callBack) callBack(success, std::move(payload));
    };
    Send("GET", url, {}, [url, callBack = std::move(callBack), call](platform::WebReply reply) {
        if (reply.status != 200) {
            LogLine("http", "网络错误>>>>" + std::to_string(reply.status), "white");
            LogFailure(Operation("GET", url), reply.status, reply.error);
            return call(callBack, false, std::nullopt);
        }
        const std::string text = AesCbcUtil::Decipher(reply.body);
        LogLine("http", "返回数据>>>>" + text, "white");
        BaseModel<T> envelope;
        switch (ParseRecord(text, envelope)) {
            case Parsed::Record:
                return call(callBack, true, std::move(envelope.data));
            case Parsed::NoRecord:
                return call(callBack, true, std::nullopt);
            case Parsed::Malformed:
                LogFailure(Operation("GET", url), reply.status, "reply not readable");
                return call(callBack, false, std::nullopt);
        }
    });
}

template <class Record>
CommHttpClient::Parsed CommHttpClient::ParseRecord(const std::string& text, Record& out) {
    const std::optional<platform::Json> json = ParseReply(text);
    if (!json) return Parsed::Malformed;
    if (json->is_null()) return Parsed::NoRecord;
    std::string error;
    if (platform::FromJson(*json, out, &error)) return Parsed::Record;
    LogLine("解析错误", error, "white");
    return Parsed::Malformed;
}

template <class T>
void CommHttpClient::Resolve(const std::string& operation, const std::string& text, bool needWrap,
                             bool codeAsMessage, const CallBack<T>& callBack) {
    if constexpr (std::is_same_v<T, std::string>) {
        return Call<T>(callBack, true, "success", text);
    } else if (needWrap) {
        BaseModel<T> envelope;
        switch (ParseRecord(text, envelope)) {
            case Parsed::NoRecord:
                LogFailure(operation, 200, "no record in the reply");
                return Call(callBack, false, "response == null");
            case Parsed::Malformed:
                LogFailure(operation, 200, "reply not readable");
                return Call(callBack, false, "-1");
            case Parsed::Record:
                break;
        }
        if (envelope.code == 0) return Call(callBack, true, "success", std::move(envelope.data));
        LogFailure(operation, 200, "code " + std::to_string(envelope.code));
        if (!codeAsMessage) return Call(callBack, false, envelope.message);
        LogHttpCode(envelope.code);
        Call(callBack, false, std::to_string(envelope.code));
    } else {
        T payload;
        switch (ParseRecord(text, payload)) {
            case Parsed::Record:
                return Call<T>(callBack, true, "success", std::move(payload));
            case Parsed::NoRecord:
                return Call(callBack, true, "success");
            case Parsed::Malformed:
                LogFailure(operation, 200, "reply not readable");
                return Call(callBack, false, "-1");
        }
    }
}

template <class T>
void CommHttpClient::Call(const CallBack<T>& callBack, bool success, const std::string& message,
                          std::optional<T> payload) {
    if (callBack) callBack(success, message, std::move(payload));
}
