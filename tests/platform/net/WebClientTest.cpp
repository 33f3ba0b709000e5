/*
 * Runs the web client against a real HTTP server on the loopback interface. The server answers on
 * its own thread, while replies reach the test only when the client is polled, either by
 * SendAndWait or by the frames of an engine. A reply with an HTTP status, even 500, has an empty
 * error; a transfer that fails has status 0 and an error text. The timing checks use wide margins
 * so that a slow machine does not upset them.
 */
#include "platform/net/WebClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <optional>
#include <thread>

#include "platform/loop/Engine.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A loopback server on an ephemeral port, stopped with the fixture.
//   /echo        201, "<method>|<body>|<X-Token header>"
//   /broken      500, "broken"
//   /slow?ms=N   200, "late" after N ms (cut short when the server stops)
class LoopbackServer {
  public:
    LoopbackServer() {
        const auto echo = [](const httplib::Request& request, httplib::Response& response) {
            response.status = 201;
            response.set_content(
                request.method + "|" + request.body + "|" + request.get_header_value("X-Token"),
                "text/plain");
        };
        server_.Get("/echo", echo);
        server_.Post("/echo", echo);
        server_.Put("/echo", echo);
        server_.Get("/broken", [](const httplib::Request&, httplib::Response& response) {
            response.status = 500;
            response.set_content("broken", "text/plain");
        });
        // Sleeps in 5 ms slices and looks at stopping_ each time, so a long delay does not hold up
        // the server's shutdown.
        server_.Get("/slow", [this](const httplib::Request& request, httplib::Response& response) {
            const auto until =
                Clock::now() + std::chrono::milliseconds(std::stoi(request.get_param_value("ms")));
            while (!stopping_ && Clock::now() < until) std::this_thread::sleep_for(5ms);
            response.set_content("late", "text/plain");
        });
        // Binding happens here, before the thread starts, so the port is known to Url as soon as
        // the constructor returns. A failed bind gives no positive port, and the wait below is
        // then skipped instead of lasting forever.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() is ignored until the accept loop runs, so wait for it.
        while (port_ > 0 && !server_.is_running()) std::this_thread::sleep_for(1ms);
    }
    ~LoopbackServer() {
        // Set before stop() so that a handler still in /slow returns early; otherwise the join
        // would wait out its whole delay.
        stopping_ = true;
        server_.stop();
        thread_.join();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    httplib::Server server_;
    std::atomic<bool> stopping_{false};
    int port_ = 0;
    std::thread thread_;
};

// Polls like the frame loop does until the reply arrives or `limit` passes.
std::optional<WebReply> SendAndWait(WebClient& client, WebRequest request, std::chrono::seconds limit = 10s) {
    // Stays empty if the limit passes first, which the callers catch with ASSERT_TRUE.
    std::optional<WebReply> reply;
    client.Send(std::move(request), platform::kUnbound, [&](WebReply r) { reply = std::move(r); });
    for (const auto deadline = Clock::now() + limit; !reply && Clock::now() < deadline;) {
        client.Poll();
        std::this_thread::sleep_for(1ms);
    }
    return reply;
}

TEST(WebClientTest, RepliesCarryStatusAndBodyAndTheServerSeesHeadersAndBody) {
    LoopbackServer server;
    WebClient client;
    struct Case {
        std::string method, path, body;
        long status;
        std::string reply;
    };
    const std::string large(64 * 1024, 'z');
    const Case cases[] = {
        {"GET", "/echo", "", 201, "GET||secret"},
        {"POST", "/echo", "{\"a\": \"b c\"}\n", 201, "POST|{\"a\": \"b c\"}\n|secret"},
        {"PUT", "/echo", "x", 201, "PUT|x|secret"},
        {"POST", "/echo", large, 201, "POST|" + large + "|secret"},
        {"GET", "/broken", "", 500, "broken"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method + " " + c.path);
        const auto reply =
            SendAndWait(client, {.method = c.method,
                                 .url = server.Url(c.path),
                                 .headers = {{"Content-Type", "application/json"}, {"X-Token", "secret"}},
                                 .body = c.body,
                                 .timeout = 5s});
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, c.status);
        // Compares inside EXPECT_TRUE because EXPECT_EQ would print both 64 KiB bodies on failure;
        // this shows the first 100 characters.
        EXPECT_TRUE(reply->body == c.reply) << reply->body.substr(0, 100);
        EXPECT_EQ(reply->error, "");
    }
}

TEST(WebClientTest, AReplyBodyPastItsBoundFailsTheTransfer) {
    LoopbackServer server;
    WebClient client;
    const std::string body(64 * 1024, 'z');  // arrives in several pieces
    // No X-Token is sent, so the echo ends in a bare "|": 5 + 65536 + 1 = 65542 bytes. That bound
    // is still allowed, and 65541 fails, so the limit is inclusive.
    const std::size_t replySize = ("POST|" + body + "|").size();
    for (const std::size_t bound : {replySize, replySize - 1}) {
        SCOPED_TRACE(bound);
        const auto reply = SendAndWait(client, {.method = "POST",
                                                .url = server.Url("/echo"),
                                                .headers = {{"Content-Type", "text/plain"}},
                                                .body = body,
                                                .timeout = 5s,
                                                .maxReplyBytes = bound});
        ASSERT_TRUE(reply);
        if (bound == replySize) {
            EXPECT_EQ(reply->status, 201);
            EXPECT_EQ(reply->body.size(), replySize);
            EXPECT_EQ(reply->error, "");
        } else {
            // A transfer over its bound gives up everything: neither the 201 nor the part already
            // received is passed on.
            EXPECT_EQ(reply->status, 0);
            EXPECT_EQ(reply->body, "");
            EXPECT_EQ(reply->error, "reply body over " + std::to_string(bound) + " bytes");
        }
    }
}

TEST(WebClientTest, ATimeOutFailsAfterItsBound) {
    LoopbackServer server;
    WebClient client;
    const auto start = Clock::now();
    // The server would take 5 s to answer, so an end between 300 ms and 4 s can only be the
    // client's own time-out.
    const auto reply = SendAndWait(client, {.url = server.Url("/slow?ms=5000"), .timeout = 300ms});
    const auto elapsed = Clock::now() - start;
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 0);
    EXPECT_EQ(reply->body, "");
    EXPECT_NE(reply->error, "");
    EXPECT_GE(elapsed, 300ms);
    EXPECT_LT(elapsed, 4s) << "ended by the time-out, not by the server";
}

TEST(WebClientTest, ARefusedConnectionFailsAtOnce) {
    // A bound socket that never listens: connecting to its port is refused, and no one else can take it.
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port was left at 0, so the system picks a free one, and getsockname then reads back
    // which it was.
    ASSERT_EQ(bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length), 0);

    WebClient client;
    const auto start = Clock::now();
    const auto reply = SendAndWait(
        client, {.url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/", .timeout = 20s});
    // Closed only after the reply, since the open socket is what keeps the port from being taken
    // by another process.
    close(socket);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 0);
    EXPECT_NE(reply->error, "");
    // Far below the 20 s time-out, so the failure came from the refusal and not from waiting.
    EXPECT_LT(Clock::now() - start, 5s);
}

TEST(WebClientTest, TheFrameLoopKeepsRunningWhileARequestIsInFlight) {
    LoopbackServer server;
    Engine engine;
    // Built on the engine, this client needs no Poll calls from the test: stepping the engine
    // delivers the reply.
    WebClient client(engine);
    std::optional<WebReply> reply;
    client.Send({.url = server.Url("/slow?ms=600")}, platform::kUnbound,
                [&](WebReply r) { reply = std::move(r); });
    auto slowestFrame = Clock::duration::zero();
    for (const auto deadline = Clock::now() + 10s; !reply && Clock::now() < deadline;) {
        const auto before = Clock::now();
        engine.Step();
        // Times the step alone, without the sleep. A step that waited for the server would take
        // about 600 ms and break the 100 ms bound.
        slowestFrame = std::max(slowestFrame, Clock::now() - before);
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->body, "late");
    EXPECT_GT(engine.time().frameCount(), 100);
    EXPECT_LT(slowestFrame, 100ms);
}

TEST(WebClientTest, RequestsThatCannotBeSentFailAtTheNextPoll) {
    LoopbackServer server;
    // In turn: a line break inside a header value, a space in a header name, a method that holds a
    // whole request line, and a scheme other than HTTP.
    const WebRequest cases[] = {
        {.url = server.Url("/echo"), .headers = {{"X-Token", "a\r\nX-Forged: 1"}}},
        {.url = server.Url("/echo"), .headers = {{"Bad Name", "v"}}},
        {.method = "GET /x HTTP/1.1\r\n", .url = server.Url("/echo")},
        {.url = "file:///etc/hostname"},
    };
    for (const WebRequest& request : cases) {
        SCOPED_TRACE(request.url);
        WebClient client;
        std::optional<WebReply> reply;
        client.Send(request, platform::kUnbound, [&](WebReply r) { reply = std::move(r); });
        EXPECT_FALSE(reply) << "callbacks run inside Poll only";
        // Polls without sleeping, because these failures do not depend on any answer from a
        // server.
        for (int frame = 0; frame < 100 && !reply; ++frame) client.Poll();
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 0);
        EXPECT_NE(reply->error, "");
    }
}

TEST(WebClientTest, DestroyingTheClientDropsRequestsInFlight) {
    LoopbackServer server;
    bool called = false;
    {
        WebClient client;
        client.Send({.url = server.Url("/slow?ms=2000")}, platform::kUnbound,
                    [&](WebReply) { called = true; });
        // Gives the request a chance to get under way, while the 2 s delay keeps its reply from
        // arriving before the client is destroyed.
        for (int frame = 0; frame < 20; ++frame) client.Poll();
    }
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace platform
