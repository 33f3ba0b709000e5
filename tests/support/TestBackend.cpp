/*
 * Runs an HTTP server on the loopback address that plays the backend for tests, with a second
 * server for the tag service when a port is given for it. Requests on both go through Answer,
 * which deciphers and records them, calls the hook, and then either acts out the chosen fault or
 * wraps the result of Payload in an envelope. Tests change the settings from their own thread
 * while the server's threads read them, so that state is kept under one mutex.
 */
#include "TestBackend.h"

#include <chrono>
#include <optional>

#include "data/backend/AesCbcUtil.h"
#include "platform/crypto/Aes.h"
#include "platform/crypto/Base64.h"

using platform::Json;

namespace {

// "key=tag&user_id=dev&app_id=11" -> "tag".
std::string QueryKey(const std::string& query) {
    // For "a=1&key=t" the first round reads "a=1" and moves start to 4; the second reads "key=t"
    // and returns "t".
    for (std::size_t start = 0; start < query.size();) {
        // The last pair has no "&" after it, so find gives npos, and min turns that into the end
        // of the string.
        const std::size_t end = std::min(query.find('&', start), query.size());
        const std::string pair = query.substr(start, end - start);
        if (pair.starts_with("key=")) return pair.substr(4);
        start = end + 1;
    }
    return {};
}

// A path without an entry gives null, which Answer turns into an envelope without data.
Json DefaultPayload(const std::string& path) {
    static const std::map<std::string, Json> payloads = {
        {"/en/user/login",
         {{"ID", 1001},
          {"created_at", 1700000000},
          {"update_at", 1700000000},
          {"login_at", 1700000500},
          {"name", "player"},
          {"avatar_url", ""},
          {"invite_code", "X1"},
          {"device_id", "dev"},
          {"thirdparty_token", ""},
          {"openid", ""},
          {"country", "DE"},
          {"adid", ""},
          {"app_id", 11},
          {"app_version", "1.2.7"},
          {"coin", 0},
          {"money", 0.5},
          {"rv_count", 0},
          {"is_register", 1},
          {"appsflyer_id", ""}}},
        {"/en/ad_imp/revenue", {{"value", 1}, {"threshold_value", {0.5, 1.0}}}},
        {"/en/iaa/v3", {{"key", {"rev_a"}}, {"val", {0.1}}, {"V4key", {"rev_b"}}, {"V4val", {0.2}}}},
        {"/en/afevent/list", {{"event_name", {"af_rv_1"}}}},
        {"/en/user/feedback", {{"status", 1}}},
        {"/en/reset/user", {{"effect", 1}}},
    };
    const auto it = payloads.find(path);
    return it == payloads.end() ? Json() : it->second;
}

// The same payload with its first field (or itself, when it is not an object) of another type.
Json WithWrongType(Json payload) {
    // Numbers become strings and strings become numbers, while the rest, null included, become a
    // string: {"effect": 1} turns into {"effect": "not a number"}.
    const auto other = [](const Json& value) -> Json {
        if (value.is_number()) return "not a number";
        if (value.is_string()) return 12345;
        return "not a " + std::string(value.type_name());
    };
    if (!payload.is_object() || payload.empty()) return other(payload);
    payload.begin().value() = other(payload.begin().value());
    return payload;
}

// A member of an object, or null; never throws on a body of the wrong shape.
Json Field(const Json& object, const char* name) {
    if (!object.is_object()) return Json();
    const auto it = object.find(name);
    return it == object.end() ? Json() : *it;
}

// A missing or wrongly typed list comes back as an empty array, so callers can loop over it
// without a check.
Json List(const Json& object, const char* name) {
    Json list = Field(object, name);
    return list.is_array() ? list : Json::array();
}

}  // namespace

// httplib::Headers compares names without regard to case. A missing header and an empty one both
// give "".
std::string TestBackend::Received::Header(const std::string& name) const {
    const auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
}

namespace {

// Binds `server` to `port` (any free one for 0) and runs it on `thread`; the bound port, or 0.
int Listen(httplib::Server& server, int port, std::thread& thread) {
    const int bound =
        port > 0 ? (server.bind_to_port("127.0.0.1", port) ? port : 0) : server.bind_to_any_port("127.0.0.1");
    // The thread is not started on failure, which is why the destructor tests joinable() before it
    // joins.
    if (bound <= 0) return 0;
    thread = std::thread([&server] { server.listen_after_bind(); });
    // stop() is ignored until the accept loop runs, so wait for it.
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return bound;
}

}  // namespace

TestBackend::TestBackend(std::string key) : TestBackend(std::move(key), Ports{}) {}

// The servers start in the body, when all members are initialised, because their threads use this
// object through the captured this as soon as a request comes in.
TestBackend::TestBackend(std::string key, Ports ports) : key_(std::move(key)) {
    Route(server_, [this](const httplib::Request& request, httplib::Response& response) {
        Answer(request, response);
    });
    port_ = Listen(server_, ports.backend, thread_);
    if (ports.tag > 0) {
        tagServer_ = std::make_unique<httplib::Server>();
        Route(*tagServer_, [this](const httplib::Request& request, httplib::Response& response) {
            // The prefix makes a request on the separate port look like one below "tag" on the
            // main port, so Payload needs one path for both: "/en/user/config" becomes
            // "/tag/en/user/config".
            Answer(request, response, "/tag");
        });
        tagPort_ = Listen(*tagServer_, ports.tag, tagThread_);
    }
}

TestBackend::~TestBackend() {
    // Must come before the joins: a stalled handler loops until this flag is set, and the server's
    // thread could not finish while it does.
    stopping_ = true;
    server_.stop();
    if (thread_.joinable()) thread_.join();
    if (tagServer_) tagServer_->stop();
    if (tagThread_.joinable()) tagThread_.join();
}

std::string TestBackend::Url() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

std::string TestBackend::TagUrl() const {
    if (tagServer_) return "http://127.0.0.1:" + std::to_string(tagPort_);
    return Url() + "tag";
}

void TestBackend::SetFault(Fault fault) {
    const std::lock_guard lock(mutex_);
    fault_ = fault;
}

void TestBackend::SetCode(int code, std::string message) {
    const std::lock_guard lock(mutex_);
    code_ = code;
    message_ = std::move(message);
}

void TestBackend::SetEnciphered(bool enciphered) {
    const std::lock_guard lock(mutex_);
    enciphered_ = enciphered;
}

void TestBackend::SetWrapped(bool wrapped) {
    const std::lock_guard lock(mutex_);
    wrapped_ = wrapped;
}

void TestBackend::SetData(const std::string& path, Json data) {
    const std::lock_guard lock(mutex_);
    data_[path] = std::move(data);
}

void TestBackend::SetConfigValue(const std::string& key, std::string value) {
    const std::lock_guard lock(mutex_);
    configValues_[key] = std::move(value);
}

void TestBackend::SetTag(const std::string& key, std::string value, Json labels) {
    const std::lock_guard lock(mutex_);
    tags_[key] = {std::move(value), std::move(labels)};
}

std::vector<TestBackend::Received> TestBackend::Requests() const {
    const std::lock_guard lock(mutex_);
    return received_;
}

void TestBackend::OnRequest(std::function<void(const Received&)> hook) {
    const std::lock_guard lock(mutex_);
    onRequest_ = std::move(hook);
}

void TestBackend::Route(httplib::Server& server,
                        std::function<void(const httplib::Request&, httplib::Response&)> answer) {
    server.Get(".*", answer);
    server.Post(".*", answer);
}

// When either step fails the text is returned as it came, so a plain request is still recorded.
std::string TestBackend::Decipher(const std::string& text) const {
    const std::optional<std::string> cipher = platform::Base64Decode(text);
    if (!cipher) return text;
    return platform::AesCbcDecrypt(key_, AesCbcUtil::IV, *cipher).value_or(text);
}

std::string TestBackend::Encipher(const std::string& text) const {
    return platform::Base64Encode(platform::AesCbcEncrypt(key_, AesCbcUtil::IV, text).value_or(""));
}

void TestBackend::Answer(const httplib::Request& request, httplib::Response& response,
                         const std::string& prefix) {
    // The settings are copied under the lock, so a change made during a request takes effect from
    // a later one.
    std::unique_lock lock(mutex_);
    const Fault fault = fault_;
    const bool enciphered = enciphered_;
    const bool wrapped = wrapped_;
    Json envelope = {{"message", "success"}, {"code", 0}};
    if (fault == Fault::Code) envelope = {{"message", message_}, {"code", code_}};
    const auto read = [&](const std::string& text) { return enciphered ? Decipher(text) : text; };
    const Received received{request.method, prefix + request.path, read(request.body),
                            request.has_param("en") ? read(request.get_param_value("en")) : "",
                            request.headers};
    // Recorded before any fault is acted out, so stalled and dropped requests show up in
    // Requests() too.
    received_.push_back(received);
    const std::function<void(const Received&)> hook = onRequest_;
    // The mutex is not recursive. The hook may call setters that lock it, Payload locks it again,
    // and a stalled reply would otherwise block the test's own calls.
    lock.unlock();
    if (hook) hook(received);

    const auto reply = [&](const std::string& text, int status = 200) {
        response.status = status;
        response.set_content(enciphered ? Encipher(text) : text, "text/plain");
    };
    switch (fault) {
        case Fault::Stall:
            while (!stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return;
        case Fault::Drop:
            // Announces 64 bytes, but the provider writes none and returns false, which makes
            // httplib give up on the response.
            response.set_content_provider(64, "text/plain",
                                          [](size_t, size_t, httplib::DataSink&) { return false; });
            return;
        case Fault::NotBase64:
            return response.set_content("<html><body>502 Bad Gateway</body></html>", "text/html");
        case Fault::Empty:
            return response.set_content("", "text/plain");
        case Fault::Null:
            return reply("null");
        case Fault::Malformed:
            return reply(R"({"message":"success","code":0,"data":)");
        default:
            break;
    }

    // A body that is not a JSON object is treated as {}, so the lookups in Payload find nothing
    // instead of failing.
    const Json body = platform::ParseJson(received.body).value_or(Json());
    Json payload = Payload(received.path, body.is_object() ? body : Json::object(), received.query);
    // Done before the null check, so an endpoint without a payload still answers data, as the
    // string "not a null".
    if (fault == Fault::WrongType) payload = WithWrongType(std::move(payload));
    if (!payload.is_null() && fault != Fault::MissingData) envelope["data"] = payload;
    // Adds 1048576 characters. Like the other changes to the envelope, it shows only while replies
    // are wrapped.
    if (fault == Fault::Oversized) envelope["padding"] = std::string(std::size_t{1} << 20, 'x');
    reply(platform::DumpJson(wrapped ? envelope : payload), fault == Fault::Status ? 500 : 200);
}

Json TestBackend::Payload(const std::string& path, const Json& body, const std::string& query) {
    const std::lock_guard lock(mutex_);
    // Data set by a test wins over the endpoint's own behaviour: with an entry for
    // "/en/user/data", nothing is stored.
    if (const auto it = data_.find(path); it != data_.end()) return it->second;
    const Json userId = Field(body, "user_id");
    if (path == "/en/user/data") {
        for (const Json& entry : List(body, "data")) {
            // The ids are kept as JSON text, so the number 1 and the string "1" are different
            // users. Storing a key again replaces its value.
            userData_[{userId.dump(), Field(entry, "data_k").dump()}] = Field(entry, "data_v");
        }
        return Json();
    }
    if (path == "/en/get/userdata") {
        Json entries = Json::array();
        for (const Json& key : List(body, "key")) {
            const auto it = userData_.find({userId.dump(), key.dump()});
            // Keys that were not stored are left out, so the answer may be shorter than the
            // request; the order is that of the request.
            if (it != userData_.end()) entries.push_back({{"data_k", key}, {"data_v", it->second}});
        }
        return {{"user_id", userId}, {"app_id", Field(body, "app_id")}, {"data", entries}};
    }
    if (path == "/en/user/config") {
        const auto it = configValues_.find(QueryKey(query));
        return it == configValues_.end() ? Json() : Json{{"value", it->second}, {"withdraw_config", ""}};
    }
    if (path == "/tag/en/user/config") {
        const auto it = tags_.find(QueryKey(query));
        return it == tags_.end() ? Json()
                                 : Json{{"value", it->second.first}, {"label_info", it->second.second}};
    }
    return DefaultPayload(path);
}
