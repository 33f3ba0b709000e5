/*
 * Runs HTTP requests through curl's multi interface without blocking: Send sets up a transfer and
 * adds it to the multi handle, Poll moves the transfers along and calls back those that are done.
 * A request that cannot start is queued as a failed reply, so its callback also comes from Poll
 * and not from inside Send. A client made with an engine is polled by an input-stage hook; one
 * made without must be polled by its user, or nothing moves.
 */
#include "platform/net/WebClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <mutex>
#include <string_view>

#include "platform/loop/Engine.h"

namespace platform {
namespace {

constexpr long kMaxRedirects = 8;

struct EasyCleanup {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct ListCleanup {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct MultiCleanup {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

// Accepts the characters HTTP allows in a method or header name; a space, colon or line break
// fails. The unsigned char matters, as isalnum is undefined for negative values.
bool IsToken(std::string_view text) {
    constexpr std::string_view kSymbols = "!#$%&'*+-.^_`|~";
    return !text.empty() && std::all_of(text.begin(), text.end(), [&](unsigned char c) {
        return std::isalnum(c) || kSymbols.find(static_cast<char>(c)) != std::string_view::npos;
    });
}

// Methods and headers go out verbatim, so a line break in them would forge further header lines.
std::string Problem(const WebRequest& request) {
    if (!IsToken(request.method)) return "invalid method \"" + request.method + "\"";
    for (const auto& [name, value] : request.headers) {
        // The explicit length 3 keeps the zero byte in the set, which a plain C string would end
        // at.
        if (!IsToken(name) || value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) {
            return "invalid header \"" + name + "\"";
        }
    }
    return {};
}

// Must stay at one address while it runs, because curl holds pointers to this object, its body and
// its error buffer; active therefore stores it by unique_ptr.
struct Transfer {
    WebClient::Callback callback;
    std::string body;  // curl reads the upload in place
    std::unique_ptr<CURL, EasyCleanup> easy{curl_easy_init()};
    std::unique_ptr<curl_slist, ListCleanup> headers;
    std::string received;
    std::size_t maxReplyBytes = 0;
    bool tooLong = false;  // the reply passed maxReplyBytes
    std::array<char, CURL_ERROR_SIZE> error{};
};

size_t Append(char* data, size_t size, size_t count, void* target) {
    Transfer& transfer = *static_cast<Transfer*>(target);
    const size_t bytes = size * count;
    // The subtraction cannot wrap, as received never grows past the limit, and it avoids an
    // overflowing sum. With a limit of 100 and 90 bytes received, 10 more fit and 11 do not; a
    // limit of 0 means none.
    if (transfer.maxReplyBytes > 0 && bytes > transfer.maxReplyBytes - transfer.received.size()) {
        transfer.tooLong = true;
        return 0;  // curl ends the transfer with a write error
    }
    transfer.received.append(data, bytes);
    return bytes;
}

CURLcode Configure(Transfer& transfer, const WebRequest& request) {
    for (const auto& [name, value] : request.headers) {
        // "Name;" is how curl sends a header with an empty value.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        transfer.headers.reset(curl_slist_append(transfer.headers.release(), line.c_str()));
    }
    // Without this curl holds larger uploads back for a "100 Continue" that many servers never send.
    transfer.headers.reset(curl_slist_append(transfer.headers.release(), "Expect:"));

    CURL* easy = transfer.easy.get();
    CURLcode result = CURLE_OK;
    // After the first failure the other options are skipped and that error is returned.
    // curl_easy_setopt is variadic, so a value must arrive in the exact type curl reads, hence 1L
    // and the casts.
    const auto set = [&](CURLoption option, auto value) {
        if (result == CURLE_OK) result = curl_easy_setopt(easy, option, value);
    };
    set(CURLOPT_URL, request.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, kMaxRedirects);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    set(CURLOPT_HTTPHEADER, transfer.headers.get());
    set(CURLOPT_WRITEFUNCTION, &Append);
    set(CURLOPT_WRITEDATA, &transfer);
    set(CURLOPT_ERRORBUFFER, transfer.error.data());
    // Post fields turn the transfer into a POST, with a length of 0 for an empty body. Another
    // method name is then put over it, so PUT goes out as PUT and a GET with a body stays GET.
    if (request.method != "GET" || !transfer.body.empty()) {
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.body.size()));
        set(CURLOPT_POSTFIELDS, transfer.body.data());
        if (request.method != "POST") set(CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
    return result;
}

}  // namespace

struct WebClient::Impl {
    struct Finished {
        Callback callback;
        WebReply reply;
    };

    Impl() {
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        multi.reset(curl_multi_init());
    }
    ~Impl() {
        // curl wants an easy handle out of the multi handle before either is cleaned up. Transfers
        // still active here end without their callback.
        for (const auto& [easy, transfer] : active) curl_multi_remove_handle(multi.get(), easy);
    }

    // Empty when the transfer is under way.
    std::string Start(Transfer& transfer, const WebRequest& request) {
        if (std::string problem = Problem(request); !problem.empty()) return problem;
        if (!multi || !transfer.easy) return "cannot create a transfer";
        if (const CURLcode result = Configure(transfer, request); result != CURLE_OK) {
            return curl_easy_strerror(result);
        }
        if (const CURLMcode result = curl_multi_add_handle(multi.get(), transfer.easy.get());
            result != CURLM_OK) {
            return curl_multi_strerror(result);
        }
        return {};
    }

    // The handle must be in active. The extracted node keeps the Transfer alive until return, so
    // its easy handle is cleaned up after it has left the multi handle. A 404 is CURLE_OK too: it
    // yields a status and a body, with no error.
    Finished Complete(CURL* easy, CURLcode result) {
        const auto node = active.extract(easy);
        Transfer& transfer = *node.mapped();
        curl_multi_remove_handle(multi.get(), easy);
        WebReply reply;
        if (result == CURLE_OK) {
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &reply.status);
            reply.body = std::move(transfer.received);
        } else if (transfer.tooLong) {
            // Tested before curl's own text, which would only report a failed write.
            reply.error = "reply body over " + std::to_string(transfer.maxReplyBytes) + " bytes";
        } else {
            reply.error = transfer.error[0] != '\0' ? transfer.error.data() : curl_easy_strerror(result);
        }
        return {std::move(transfer.callback), std::move(reply)};
    }

    std::unique_ptr<CURLM, MultiCleanup> multi;
    std::map<CURL*, std::unique_ptr<Transfer>> active;
    std::vector<Finished> finished;  // called back at the next Poll
};

WebClient::WebClient() : impl_(std::make_unique<Impl>()) {}

WebClient::WebClient(Engine& engine) : WebClient() {
    engine_ = &engine;
    pollHook_ = engine.AddStageHook(Stage::Input, [this] { Poll(); });
}

WebClient::~WebClient() {}

void WebClient::Send(WebRequest request, const Living& owner, Callback callback) {
    // The lambda keeps the result of Life(), not the owner, and reads alive when the reply comes.
    // If the owner is gone by then, the transfer has still run but its reply is dropped.
    Send(std::move(request), kUnbound,
         [owner = owner.Life(), callback = std::move(callback)](WebReply reply) {
             if (owner->alive && callback) callback(std::move(reply));
         });
}

void WebClient::Send(WebRequest request, Unbound, Callback callback) {
    auto transfer = std::make_unique<Transfer>();
    transfer->callback = std::move(callback);
    transfer->body = std::move(request.body);
    transfer->maxReplyBytes = request.maxReplyBytes;
    if (std::string problem = impl_->Start(*transfer, request); !problem.empty()) {
        impl_->finished.push_back({std::move(transfer->callback), WebReply{0, {}, std::move(problem)}});
        return;
    }
    CURL* easy = transfer->easy.get();
    impl_->active.emplace(easy, std::move(transfer));
}

void WebClient::Poll() {
    // Taken out whole, so a request that a callback below fails to start waits for the next Poll
    // instead of growing the list being walked.
    std::vector<Impl::Finished> done = std::exchange(impl_->finished, {});
    if (impl_->multi) {
        int running = 0;
        curl_multi_perform(impl_->multi.get(), &running);
        int queued = 0;
        while (const CURLMsg* message = curl_multi_info_read(impl_->multi.get(), &queued)) {
            if (message->msg == CURLMSG_DONE) {
                // Both fields are read before Complete runs, since the message is no longer valid
                // once the handle is removed.
                done.push_back(impl_->Complete(message->easy_handle, message->data.result));
            }
        }
    }
    // Called back last: a callback may send new requests or even destroy this client.
    for (auto& [callback, reply] : done) {
        if (callback) callback(std::move(reply));
    }
}

}  // namespace platform
