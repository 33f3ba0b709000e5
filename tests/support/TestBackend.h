#pragma once

#include <httplib.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/json/Json.h"

// The game's backend and tag service on a loopback port, for tests. It speaks the envelope: request
// bodies and the "en" query are AES-CBC under the channel key and the fixed IV, in Base64, and every
// endpoint answers a BaseModel {"message", "code", "data"} enciphered the same way. It records each
// request with its body and query deciphered, so tests can assert on exactly what was sent.
//
// Endpoints (backend at Url(), tag service at TagUrl()):
//   POST en/user/login, en/ad_imp/revenue, en/iaa/v3, en/afevent/list, en/user/feedback, en/reset/user
//        answer a fixed realistic payload (SetData replaces it);
//   POST en/user/data stores each {data_k, data_v} per user id; en/get/userdata answers the stored entries;
//   GET  en/user/config?en=... answers {"value": the SetConfigValue of the query's key};
//   GET  <tag>/en/user/config?en=... answers {"value": the SetTag value, "label_info": its labels}.
//   A key with no value gets an envelope without data.
class TestBackend {
  public:
    // How every following reply goes wrong, until set back to None.
    enum class Fault {
        None,
        Status,       // status 500, with a well-formed envelope as its body
        Drop,         // the status line and headers, then the connection closes mid-body
        Stall,        // no reply until the server stops: past any client time-out
        NotBase64,    // status 200 with an HTML error page
        Empty,        // status 200 with an empty body
        Null,         // the enciphered JSON null
        Malformed,    // enciphered text that is not JSON
        Code,         // an envelope with the code and message of SetCode (and the usual data)
        MissingData,  // an envelope with code 0 and no data
        WrongType,    // the payload's first field holds a value of another type
        Oversized,    // status 200 with the usual envelope padded past 1 MiB
    };

    struct Received {
        std::string method;
        std::string path;
        std::string body;   // deciphered; the raw body when it would not decipher
        std::string query;  // the deciphered "en" query parameter, "" without one
        httplib::Headers headers;

        std::string Header(const std::string& name) const;
    };

    // Where it listens: any free loopback port, or the given ones. With a tag port the tag service
    // listens there on its own, at the paths the backend has below "tag".
    struct Ports {
        int backend = 0;
        int tag = 0;
    };

    explicit TestBackend(std::string key);
    TestBackend(std::string key, Ports ports);
    ~TestBackend();
    TestBackend(const TestBackend&) = delete;
    TestBackend& operator=(const TestBackend&) = delete;

    std::string Url() const;     // the backend's base URL, ending in "/"
    std::string TagUrl() const;  // the tag service's base URL, without the final "/"
    // False when a port could not be bound (logged).
    bool listening() const { return port_ > 0 && (!tagServer_ || tagPort_ > 0); }

    void SetFault(Fault fault);
    void SetCode(int code, std::string message);
    // Off: bodies are read and replies written as plain text, for a client that does not encipher.
    void SetEnciphered(bool enciphered);
    // Off: replies carry the bare payload, without the envelope.
    void SetWrapped(bool wrapped);
    // The payload the endpoint at `path` (e.g. "/en/user/login") answers from now on.
    void SetData(const std::string& path, platform::Json data);
    void SetConfigValue(const std::string& key, std::string value);
    void SetTag(const std::string& key, std::string value, platform::Json labels = platform::Json::array());

    std::vector<Received> Requests() const;
    // Called on the server's thread for each request as it arrives, before it is answered.
    void OnRequest(std::function<void(const Received&)> hook);

  private:
    static void Route(httplib::Server& server,
                      std::function<void(const httplib::Request&, httplib::Response&)> answer);
    // `prefix` goes before the path of a request to the tag service's own port.
    void Answer(const httplib::Request& request, httplib::Response& response, const std::string& prefix = {});
    platform::Json Payload(const std::string& path, const platform::Json& body, const std::string& query);
    std::string Decipher(const std::string& text) const;
    std::string Encipher(const std::string& text) const;

    const std::string key_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::unique_ptr<httplib::Server> tagServer_;
    std::thread tagThread_;
    int tagPort_ = 0;
    std::atomic<bool> stopping_{false};

    mutable std::mutex mutex_;
    Fault fault_ = Fault::None;
    int code_ = 7;
    std::string message_ = "abc";
    bool enciphered_ = true;
    bool wrapped_ = true;
    std::map<std::string, platform::Json> data_;
    std::map<std::string, std::string> configValues_;
    std::map<std::string, std::pair<std::string, platform::Json>> tags_;
    std::map<std::pair<std::string, std::string>, platform::Json>
        userData_;  // (user id, key) as JSON -> value
    std::vector<Received> received_;
    std::function<void(const Received&)> onRequest_;
};
