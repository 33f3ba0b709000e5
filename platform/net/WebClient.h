#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/Ref.h"

#include "platform/loop/StageHook.h"

namespace platform {

class Engine;

struct WebRequest {
    std::string method = "GET";                                  // "GET", "POST", "PUT", ...
    std::string url{};                                           // http or https only
    std::vector<std::pair<std::string, std::string>> headers{};  // sent in this order
    std::string body{};                                          // raw upload bytes
    std::chrono::milliseconds timeout{0};                        // bound on the whole transfer; 0: none
    std::size_t maxReplyBytes = 0;  // a longer reply body fails the transfer as it arrives; 0: no bound
};

struct WebReply {
    long status = 0;      // the HTTP status; 0 whenever the transfer failed, time-outs included
    std::string body{};   // empty when the transfer failed
    std::string error{};  // the transport error; empty on success
};

// HTTP requests over curl's multi interface, driven by Poll once per frame: transfers advance there
// without ever waiting, and each request's callback runs there, on the main thread, exactly once.
class WebClient {
  public:
    using Callback = std::function<void(WebReply)>;

    WebClient();
    // Polled at the input stage of every frame of `engine`, which must outlive the client.
    explicit WebClient(Engine& engine);
    ~WebClient();  // drops the requests in flight without calling back
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // Returns at once. A request that cannot even start fails through its callback at the next Poll.
    // The callback is bound to `owner`: once the owner is destroyed the reply is dropped, not delivered.
    void Send(WebRequest request, const Living& owner, Callback callback);
    void Send(WebRequest request, Unbound, Callback callback);
    void Poll();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Engine* engine_ = nullptr;
    StageHook pollHook_;
};

}  // namespace platform
