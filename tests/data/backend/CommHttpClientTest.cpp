/*
 * Checks the backend's HTTP client against a local test server: the URLs, headers and bodies it
 * sends, and what its callbacks get for the different kinds of reply. Requests run in the
 * background, and their callbacks arrive while the test steps the engine, so a test starts
 * requests, steps frames until the callbacks have been counted, and then compares. POST and GET to
 * the backend share one kind of callback, while the tag request has its own and judges replies
 * more leniently. ChannelFixture holds the base URL and key the client works with, and has to be
 * alive during the requests.
 */
#include "data/backend/CommHttpClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "data/backend/CommConfigInfo.h"
#include "data/backend/FeedBackRequest.h"
#include "data/backend/LoginRequest.h"
#include "data/backend/LoginResponse.h"
#include "data/backend/TagInfoStr.h"
#include "platform/core/Log.h"
#include "platform/loop/Engine.h"
#include "platform/net/UrlEscape.h"
#include "support/TestBackend.h"
#include "tests/data/CallbackRecord.h"
#include "tests/data/ChannelFixture.h"
#include "tests/framework/LogSwitch.h"

namespace {

using Clock = std::chrono::steady_clock;
using Fault = TestBackend::Fault;
using namespace std::chrono_literals;

// Records what a callback received: the number of calls, success, message, payload and thread.
// Backend() and Tag() give the two kinds of callback that fill it. It has to outlive its request,
// because the callback writes into it later.
template <class T>
using Outcome = CallbackRecord<T>;

// "en/user/config?en=" + the escaped envelope of `query`, as the backend API builds it.
std::string ConfigPath(const std::string& query) {
    // Base64 can contain "+", "/" and "=", which have their own meaning in a URL, so the envelope
    // is escaped. Encrypt uses the current channel's key, so this needs a live ChannelFixture.
    return "en/user/config?en=" + platform::EscapeUrl(AesCbcUtil::Encrypt(query));
}

// A loopback port that refuses connections: bound, never listening, so no one else can take it.
class RefusingPort {
  public:
    RefusingPort() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The port in the zeroed address is 0, which lets the system choose a free one;
        // getsockname then tells which it was.
        bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    // Closing gives the port back, so the object has to live until the last request to its URL has
    // ended.
    ~RefusingPort() { close(socket_); }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

  private:
    int socket_;
    int port_ = 0;
};

// Takes one HTTP request on a loopback port and keeps its header names in the order they came.
class HeaderCapture {
  public:
    HeaderCapture() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
        // Listening starts before the constructor returns, so a client that connects before the
        // thread reaches accept waits in the queue and is not refused.
        listen(socket_, 1);
        port_ = ntohs(address.sin_port);
        // Started last, once the members that Serve uses are set up.
        thread_ = std::thread([this] { Serve(); });
    }
    ~HeaderCapture() {
        // Serve still uses the socket, so it has to end before the close. If no client ever
        // connects, this waits for the 10 s limit in Serve.
        thread_.join();
        close(socket_);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    // Valid once the request has been answered.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        // Begins at the first line break, the end of the request line, so that line is skipped.
        // For "GET / HTTP/1.1\r\nlang: cn\r\n\r\n" the break is at 14, the header runs from 16 to
        // 24 and gives "lang", and the next one is empty, which ends the loop.
        for (std::size_t line = head_.find("\r\n"); line != std::string::npos && line + 2 < head_.size();) {
            const std::size_t end = head_.find("\r\n", line + 2);
            const std::string header = head_.substr(line + 2, end - line - 2);
            if (header.empty()) break;
            names.push_back(header.substr(0, header.find(':')));
            line = end;
        }
        return names;
    }

  private:
    void Serve() {
        pollfd waiting{socket_, POLLIN, 0};
        // Gives up after 10 s without a connection, so the destructor's join cannot hang for want
        // of a client.
        if (poll(&waiting, 1, 10000) != 1) return;
        const int connection = accept(socket_, nullptr, nullptr);
        char buffer[4096];
        // The request head may come in several pieces, so reading goes on until the blank line
        // that ends it. A closed connection or an error also ends the loop.
        while (head_.find("\r\n\r\n") == std::string::npos) {
            const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            head_.append(buffer, static_cast<std::size_t>(got));
        }
        // A length of 0 together with "Connection: close" tells the client at once that the reply
        // is complete.
        const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        // MSG_NOSIGNAL turns a client that has already hung up into an error result; the default
        // signal would end the whole test process.
        send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
        close(connection);
    }

    int socket_;
    int port_ = 0;
    std::string head_;
    std::thread thread_;
};

// Runs the client against a local backend with a real engine loop. The order of the members
// matters: the channel is built from the backend's URL, so the backend comes first, and on the way
// out the channel goes before the engine and the backend.
class CommHttpClientTest : public ::testing::Test {
  protected:
    // Steps frames, as the game loop does, until `done` holds or 10 s of real time have passed.
    void StepUntil(const std::function<bool()>& done) {
        for (const auto deadline = Clock::now() + 10s; !done() && Clock::now() < deadline;) {
            engine.Step();
            // Leaves the background work some time between frames instead of spinning through
            // them.
            std::this_thread::sleep_for(1ms);
        }
        // Asks once more, so a reply that arrived in the last step still counts. A failure here
        // leaves this helper only; the calling test runs on.
        ASSERT_TRUE(done()) << "no reply within 10 s";
    }
    // Used after the callbacks have come, to give a wrongly repeated one the chance to show up in
    // the count.
    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) engine.Step();
    }

    TestBackend backend{ChannelFixture::kKey};
    platform::Engine engine;
    // Held by pointer so that a test can put a channel with another base URL in its place.
    std::unique_ptr<ChannelFixture> channel = std::make_unique<ChannelFixture>(backend.Url());
    CommHttpClient& client = CommHttpClient::Instance();
};

TEST(CommHttpClientUrl, PathsGoUnderTheBaseUrlAndOnlyHttpUrlsStandAlone) {
    struct Case {
        const char* base;
        const char* url;
        const char* expected;
    };
    const Case cases[] = {
        {"http://b.test/", "en/user/login", "http://b.test/en/user/login"},
        {"http://b.test/", "/en/afevent/list", "http://b.test/en/afevent/list"},
        {"http://b.test", "en/afevent/list", "http://b.test/en/afevent/list"},
        {"http://b.test", "/en/afevent/list", "http://b.test/en/afevent/list"},
        {"http://b.test/api/", "en/user/login", "http://b.test/api/en/user/login"},
        {"http://b.test/", "https://tag.test/en/user/config", "https://tag.test/en/user/config"},
        {"http://b.test/", "http://tag.test/x", "http://tag.test/x"},
        // A cipher text that happens to contain "http" is still a path.
        {"http://b.test/", "en/user/config?en=xhttpQ%2B", "http://b.test/en/user/config?en=xhttpQ%2B"},
        {"http://b.test/", "/http/x", "http://b.test/http/x"},
    };
    for (const Case& c : cases) {
        ChannelFixture channel(c.base);
        EXPECT_EQ(CommHttpClient::checkUrl(c.url), c.expected) << c.base << " + " << c.url;
    }
}

TEST_F(CommHttpClientTest, SendsTheFixedHeadersInOrderOnEveryRequest) {
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"lang", "cn"},
        {"iv", "3092718645207319"},
        {"Content-Type", "application/json;charset=utf-8"},
        {"Pkg-Name", "com.test.bubbles"},
        {"app_id", "11"},
        {"Version-Code", "127"},
    };
    EXPECT_EQ(CommHttpClient::getHeaders(), expected);

    Outcome<LoginResponse> post;
    Outcome<CommConfigInfo> get;
    Outcome<TagInfoStr> tag;
    // One request of each kind: a POST, a backend GET, and a tag GET that goes to an absolute URL.
    // All three have to carry the same headers.
    client.POST<LoginResponse>("en/user/login", "{}", post.Backend(), true, true);
    client.GET<CommConfigInfo>(ConfigPath("key=update&app_ver=127&app_id=11"), get.Backend(), true, true);
    client.GET<TagInfoStr>(backend.TagUrl() + "/" + ConfigPath("key=tag&user_id=dev&app_id=11"), tag.Tag());
    StepUntil([&] { return post.calls && get.calls && tag.calls; });
    const auto requests = backend.Requests();
    ASSERT_EQ(requests.size(), 3u);
    // Looking headers up by name proves their values but not their order, which is why a raw
    // capture follows.
    for (const auto& request : requests) {
        for (const auto& [name, value] : expected)
            EXPECT_EQ(request.Header(name), value) << request.path << " " << name;
    }

    // On the wire, in the same order.
    HeaderCapture capture;
    Outcome<TagInfoStr> captured;
    // HeaderCapture answers one connection and then stops, so there is a single request here. Its
    // empty reply still leads to a callback, which tells that the names can be read.
    client.GET<TagInfoStr>(capture.Url(), captured.Tag());
    StepUntil([&] { return captured.calls > 0; });
    std::vector<std::string> names;
    // The HTTP library adds headers of its own, such as Host, so only the names under test are
    // kept, in the order they came.
    for (const std::string& name : capture.Names()) {
        const bool ours =
            std::any_of(expected.begin(), expected.end(), [&](const auto& h) { return h.first == name; });
        if (ours) names.push_back(name);
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"lang", "iv", "Content-Type", "Pkg-Name", "app_id", "Version-Code"}));
}

TEST_F(CommHttpClientTest, TheServerReadsTheExactBodies) {
    LoginRequest login;
    login.app_id = 11;
    login.device_id = "dev 1";
    login.channel_properties = R"({"media source": "organic"})";
    FeedBackRequest feedback;
    feedback.user_id = "-1";
    // Spaces, a tab and markup-like characters show whether cleaning up the body damages the
    // values in it.
    feedback.content = "too hard\tlevel  <<email=a@b.test>>";
    const std::string loginBody = platform::ToJsonText(login);
    // This body is written with indentation, so it has line breaks between its keys for the client
    // to remove.
    const std::string feedbackBody = platform::ToJsonText(feedback, platform::JsonStyle::Indented);

    Outcome<std::string> first, second;
    client.POST<std::string>("en/user/login", loginBody, first.Backend(), true, true);
    client.POST<std::string>("en/user/feedback", feedbackBody, second.Backend(), true, true);
    StepUntil([&] { return first.calls && second.calls; });

    auto requests = backend.Requests();
    ASSERT_EQ(requests.size(), 2u);
    // The two requests run side by side and may arrive in either order, so the login is moved to
    // the front.
    if (requests[0].path != "/en/user/login") std::swap(requests[0], requests[1]);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].body, loginBody) << "spaces inside values are kept";
    EXPECT_EQ(requests[1].path, "/en/user/feedback");
    // Only the line breaks go: a break and its two-space indent before "app_id" leave the two
    // spaces. The tab survives because JSON writes it as the two characters \t.
    EXPECT_EQ(requests[1].body, R"({  "app_id": 0,  "user_id": "-1",  "app_version": null,  "login_time": 0,)"
                                R"(  "content": "too hard\tlevel  <<email=a@b.test>>"})")
        << "the indented body loses its line breaks and keeps its spaces";
}

// Every way a reply can end, for each kind of request.
struct ReplyCase {
    const char* name;
    Fault fault;
    // Set on the backend together with the message "abc"; it reaches the client in the cases with
    // Fault::Code.
    int code;
    bool postSuccess;
    // POST and GET word their failures differently, so each has its own expected message.
    const char* postMessage;
    bool getSuccess;
    const char* getMessage;
    // The tag request judges a reply by its own rules and can succeed where the other two fail.
    bool tagSuccess;
    bool payload;     // the backend requests get a payload
    bool tagPayload;  // the tag request gets one
};

// For code 7 the POST passes on the number as "7" and the GET the server's "abc", while the tag
// request ignores the code and takes the payload. An empty or null reply fails the backend
// requests with "response == null", but counts as a success without payload for the tag.
// Unreadable JSON gives "-1", and transport failures give one network text, with "http_" in front
// of it for the POST.
const ReplyCase kReplyCases[] = {
    {"success", Fault::None, 0, true, "success", true, "success", true, true, true},
    {"code 7", Fault::Code, 7, false, "7", false, "abc", true, false, true},
    {"code 1003", Fault::Code, 1003, false, "1003", false, "abc", true, false, true},
    {"no data", Fault::MissingData, 0, true, "success", true, "success", true, false, false},
    {"empty body", Fault::Empty, 0, false, "response == null", false, "response == null", true, false, false},
    {"JSON null", Fault::Null, 0, false, "response == null", false, "response == null", true, false, false},
    {"not Base64", Fault::NotBase64, 0, false, "response == null", false, "response == null", true, false,
     false},
    {"malformed", Fault::Malformed, 0, false, "-1", false, "-1", false, false, false},
    {"wrong type", Fault::WrongType, 0, false, "-1", false, "-1", false, false, false},
    {"status 500", Fault::Status, 0, false, "http_网络错误", false, "网络错误", false, false, false},
    {"dropped", Fault::Drop, 0, false, "http_网络错误", false, "网络错误", false, false, false},
    {"time-out", Fault::Stall, 0, false, "http_网络错误", false, "网络错误", false, false, false},
    {"over 1 MiB", Fault::Oversized, 0, false, "http_网络错误", false, "网络错误", false, false, false},
};

TEST_F(CommHttpClientTest, EveryReplyReachesItsCallbackOnceOnTheMainThread) {
    backend.SetConfigValue("update", R"([{"Channel":"google","LatestCode":130}])");
    backend.SetTag("tag", R"({"strategy":"B1"})", {{{"id", 1}, {"label", "a"}}});
    // Kept short so that the stalled reply fails within the 10 s that StepUntil allows.
    client.TIMEOUT = 1;
    for (const ReplyCase& c : kReplyCases) {
        SCOPED_TRACE(c.name);
        backend.SetFault(c.fault);
        backend.SetCode(c.code, "abc");
        Outcome<LoginResponse> post;
        Outcome<CommConfigInfo> get;
        Outcome<TagInfoStr> tag;
        client.POST<LoginResponse>("en/user/login", "{}", post.Backend(), true, true);
        client.GET<CommConfigInfo>(ConfigPath("key=update&app_ver=127&app_id=11"), get.Backend(), true, true);
        client.GET<TagInfoStr>(backend.TagUrl() + "/" + ConfigPath("key=tag&user_id=dev&app_id=11"),
                               tag.Tag());
        // Even a fast reply has to wait for a later frame, so callers can finish their own set-up
        // after starting a request.
        EXPECT_EQ(post.calls + get.calls + tag.calls, 0) << "never inside the call";
        StepUntil([&] { return post.calls && get.calls && tag.calls; });
        // Thirty more frames after the first callbacks make a second one visible, which the counts
        // of exactly 1 below rule out.
        StepFrames(30);

        EXPECT_EQ(post.calls, 1);
        EXPECT_EQ(post.success, c.postSuccess);
        EXPECT_EQ(post.message, c.postMessage);
        EXPECT_EQ(post.payload.has_value(), c.payload);
        // The engine is stepped on this thread, so an equal id shows that the callback came from
        // the frame loop and not from a network thread.
        EXPECT_EQ(post.thread, std::this_thread::get_id());
        if (post.payload) {
            EXPECT_EQ(post.payload->ID, 1001);
        }

        EXPECT_EQ(get.calls, 1);
        EXPECT_EQ(get.success, c.getSuccess);
        EXPECT_EQ(get.message, c.getMessage);
        // Success and payload are checked separately because the "no data" case succeeds without
        // one.
        EXPECT_EQ(get.payload.has_value(), c.payload);
        EXPECT_EQ(get.thread, std::this_thread::get_id());
        if (get.payload) {
            EXPECT_EQ(get.payload->value, R"([{"Channel":"google","LatestCode":130}])");
        }

        EXPECT_EQ(tag.calls, 1);
        EXPECT_EQ(tag.success, c.tagSuccess);
        EXPECT_EQ(tag.payload.has_value(), c.tagPayload);
        EXPECT_EQ(tag.thread, std::this_thread::get_id());
        if (tag.payload) {
            EXPECT_EQ(tag.payload->ToString(), "{  1 : a   }");
        }
    }
}

TEST_F(CommHttpClientTest, FailuresAreWarnedWithoutTheDebugLogAndWithoutBodyOrKey) {
    struct Case {
        Fault fault;
        const char* post;  // the warning of the POST; the GET's and the tag's differ only in the operation
        const char* get;
    };
    // The warning names the path without its query and gives the reason. The limit of 1048576
    // bytes is 1 MiB (1024 * 1024), and going over it is reported with status 0.
    const Case cases[] = {
        {Fault::Status, "POST en/user/login failed: status 500", "GET en/user/config failed: status 500"},
        {Fault::Oversized, "POST en/user/login failed: status 0, reply body over 1048576 bytes",
         "GET en/user/config failed: status 0, reply body over 1048576 bytes"},
        {Fault::Malformed, "POST en/user/login failed: status 200, reply not readable",
         "GET en/user/config failed: status 200, reply not readable"},
        {Fault::Null, "POST en/user/login failed: status 200, no record in the reply",
         "GET en/user/config failed: status 200, no record in the reply"},
        {Fault::Code, "POST en/user/login failed: status 200, code 7",
         "GET en/user/config failed: status 200, code 7"},
    };
    // With the debug log off, the lines found below must be warnings that appear regardless of it.
    SetTestLogSwitch(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.post);
        backend.SetFault(c.fault);
        // A new capture for each case, so a line from an earlier one cannot satisfy the checks of
        // this one.
        platform::LogCapture log;
        Outcome<LoginResponse> post;
        Outcome<CommConfigInfo> get;
        Outcome<TagInfoStr> tag;
        // The body carries a text that is easy to find, so its absence from the log can be
        // checked.
        client.POST<LoginResponse>("en/user/login", R"({"device_id":"secret-device"})", post.Backend(), true,
                                   true);
        client.GET<CommConfigInfo>(ConfigPath("key=update&app_ver=127&app_id=11"), get.Backend(), true, true);
        client.GET<TagInfoStr>(backend.TagUrl() + "/" + ConfigPath("key=tag&user_id=dev&app_id=11"),
                               tag.Tag());
        StepUntil([&] { return post.calls && get.calls && tag.calls; });
        EXPECT_TRUE(log.Contains(std::string("backend request ") + c.post));
        EXPECT_TRUE(log.Contains(std::string("backend request ") + c.get));
        EXPECT_EQ(log.Contains("failed: status 200, code 7"), c.fault == Fault::Code);
        // The tag request accepts a null reply and ignores the code, so in these two cases it
        // succeeds and must not warn.
        const bool tagFails = c.fault != Fault::Null && c.fault != Fault::Code;
        EXPECT_EQ(log.Contains("backend request GET tag/en/user/config failed"), tagFails);
        // Checked on each captured line: neither the body's device id, nor the key, nor the query
        // with its envelope may appear, since these warnings are written even with the debug log
        // off.
        for (const std::string& line : log.Lines()) {
            EXPECT_EQ(line.find("secret-device"), std::string::npos) << line;
            EXPECT_EQ(line.find(ChannelFixture::kKey), std::string::npos) << line;
            EXPECT_EQ(line.find("?en="), std::string::npos) << line;
        }
    }
}

TEST_F(CommHttpClientTest, ARefusedConnectionFailsEveryKindOfRequest) {
    // Declared first so that the port stays taken until the test ends.
    const RefusingPort refusing;
    // The old channel is removed before the new one is made, so that its clean-up cannot undo the
    // new set-up.
    channel.reset();
    channel = std::make_unique<ChannelFixture>(refusing.Url());
    Outcome<LoginResponse> post;
    Outcome<CommConfigInfo> get;
    Outcome<TagInfoStr> tag;
    client.POST<LoginResponse>("en/user/login", "{}", post.Backend(), true, true);
    client.GET<CommConfigInfo>("en/user/config?en=x", get.Backend(), true, true);
    // An absolute URL does not go through the channel, so the tag request is pointed at the
    // refusing port directly.
    client.GET<TagInfoStr>(refusing.Url() + "en/user/config?en=x", tag.Tag());
    StepUntil([&] { return post.calls && get.calls && tag.calls; });
    StepFrames(30);
    EXPECT_EQ(post.calls, 1);
    EXPECT_FALSE(post.success);
    // The same text as for an error status or a time-out, so a caller cannot tell from the message
    // that the connection was refused.
    EXPECT_EQ(post.message, "http_网络错误");
    EXPECT_EQ(get.calls, 1);
    EXPECT_FALSE(get.success);
    EXPECT_EQ(get.message, "网络错误");
    EXPECT_EQ(tag.calls, 1);
    EXPECT_FALSE(tag.success);
    EXPECT_FALSE(tag.payload);
}

TEST_F(CommHttpClientTest, ATextPayloadIsTheWholeReplyTextWhateverItHolds) {
    backend.SetFault(Fault::Code);
    backend.SetCode(7, "abc");
    Outcome<std::string> saved;
    // With std::string as the payload type the envelope is not judged: the code 7 that fails a
    // typed request is reported as a success here. The caller gets the deciphered text whole and
    // has to look at the code itself.
    client.POST<std::string>("en/user/data", R"({"user_id":-1,"app_id":11,"data":[]})", saved.Backend(), true,
                             true);
    StepUntil([&] { return saved.calls > 0; });
    EXPECT_TRUE(saved.success);
    EXPECT_EQ(saved.message, "success");
    EXPECT_EQ(saved.payload, R"({"message":"abc","code":7})");
}

TEST_F(CommHttpClientTest, WithoutTheFlagsBodiesAndRepliesArePlainAndUnwrapped) {
    // The backend is switched to plain, unwrapped traffic to match the two false flags below. Both
    // sides have to agree, or neither could read the other.
    backend.SetEnciphered(false);
    backend.SetWrapped(false);
    Outcome<LoginResponse> login;
    Outcome<LoginResponse> config;
    client.POST<LoginResponse>("en/user/login", R"({"user_id":0})", login.Backend(), false, false);
    client.GET<LoginResponse>("en/user/login", config.Backend(), false, false);
    StepUntil([&] { return login.calls && config.calls; });
    ASSERT_TRUE(login.success) << login.message;
    ASSERT_TRUE(login.payload);
    EXPECT_EQ(login.payload->country, "DE");
    ASSERT_TRUE(config.payload);
    EXPECT_EQ(config.payload->ID, 1001);
    const auto requests = backend.Requests();
    ASSERT_FALSE(requests.empty());
    // The arrival order is open, so the POST is found by its method.
    const auto post = requests[0].method == "POST" ? requests[0] : requests[1];
    EXPECT_EQ(post.body, R"({"user_id":0})");
}

TEST_F(CommHttpClientTest, ARequestWithoutACallbackStillRuns) {
    // An empty callback is allowed for both kinds of request; the result is then dropped.
    client.POST<LoginResponse>("en/user/login", "{}", {}, true, true);
    client.GET<TagInfoStr>(backend.TagUrl() + "/en/user/config", CommHttpClient::TagCallBack<TagInfoStr>{});
    // There is no callback to count, so the wait goes by what the backend has received.
    StepUntil([&] { return backend.Requests().size() == 2; });
    // The replies are handled in these frames, where calling an empty callback would bring the
    // test down.
    StepFrames(30);
}

TEST_F(CommHttpClientTest, BodiesAreLoggedOnlyWithTheDebugLogAndTheKeyNever) {
    // Runs with the switch off and then on, so each check compares against `open`: the lines must
    // be missing in the first round and present in the second.
    for (const bool open : {false, true}) {
        SCOPED_TRACE(open ? "log on" : "log off");
        SetTestLogSwitch(open);
        platform::LogCapture log;
        Outcome<LoginResponse> post;
        client.POST<LoginResponse>("en/user/login", R"({"device_id":"secret-device"})", post.Backend(), true,
                                   true);
        StepUntil([&] { return post.calls > 0; });
        EXPECT_EQ(log.Contains("secret-device"), open);
        EXPECT_EQ(log.Contains("POST请求:en/user/login  参数：{\"device_id\":\"secret-device\"}"), open);
        EXPECT_EQ(log.Contains("POST responseCode===>en/user/login===>200===="), open);
        // Outside that comparison on purpose: the key must stay out of the log in both rounds.
        EXPECT_FALSE(log.Contains(ChannelFixture::kKey));
    }
    // Puts the switch back to off, so bodies are not logged in tests that run later.
    SetTestLogSwitch(false);
}

}  // namespace
