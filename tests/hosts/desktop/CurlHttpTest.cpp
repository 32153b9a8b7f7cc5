#include <gmock/gmock.h>

#include "engine/base/Actor.h"
#include "hosts/desktop/CurlHttp.h"
#include "hosts/desktop/LoopbackServer.h"

namespace hosts {
namespace {

using engine::Failure;
using engine::HttpResponse;
using engine::Result;
using namespace std::chrono_literals;

// Has to stay well above the 0.2 seconds of the time-out case, or the answer would arrive in time.
constexpr auto SLOW_ANSWER = 1500ms;
/// Larger than any answer the host takes.
constexpr std::size_t HUGE_BODY = (64 << 20) + 1;

struct CurlAgainstLoopback : testing::Test {
    CurlAgainstLoopback()
        : server([](const LoopbackServer::Request& request) {
              if (request.path == "/missing") {
                  return LoopbackServer::answer(404, "not here");
              }
              if (request.path == "/huge") {
                  return LoopbackServer::answer(200, std::string(HUGE_BODY, 'x'));
              }
              // Only delays: the request then falls through to the echo below. The sleep holds up
              // the thread of this one connection, not the others.
              if (request.path == "/slow") {
                  std::this_thread::sleep_for(SLOW_ANSWER);
              }
              const bool hasHeader = request.head.find("X-Game: vovuz") != std::string::npos;
              return LoopbackServer::answer(200, request.method + " " + request.path +
                                                     (hasHeader ? " +header " : " ") +
                                                     request.body);
          }) {}

    /// Polls, as the main loop does, until the answer is in or seconds have passed.
    std::optional<Result<HttpResponse>> fetch(engine::HttpRequest request) {
        std::optional<Result<HttpResponse>> answer;
        http.send(std::move(request),
                  {&caller, [&](const Result<HttpResponse>& result) { answer = result; }});
        // An answer may come only out of `poll`. A callback that ran inside `send` would reach
        // callers that are not ready for it yet.
        EXPECT_FALSE(answer) << "answered inside send";
        pollUntil([&] { return answer.has_value(); });
        return answer;
    }

    // Running out of time is no failure here; the callers check the outcome themselves.
    void pollUntil(const std::function<bool()>& condition) {
        const auto end = std::chrono::steady_clock::now() + 5s;
        while (!condition() && std::chrono::steady_clock::now() < end) {
            http.poll();
            std::this_thread::sleep_for(2ms);
        }
    }

    // Declared first and so destroyed last: the scope and the HTTP object are gone before the
    // server waits for its connection threads.
    LoopbackServer server;
    CurlHttp http;
    engine::Scope caller;
};

TEST_F(CurlAgainstLoopback, SendsMethodHeadersAndBody) {
    const auto answer = fetch({.method = "POST",
                               .url = server.url("/form"),
                               .headers = {{"X-Game", "vovuz"}},
                               .body = engine::bytesOf("a=1&b=2")});
    // The first test asks whether an answer came at all, the second whether it was a success.
    ASSERT_TRUE(answer && *answer);
    EXPECT_EQ(answer->value().status, 200);
    EXPECT_EQ(engine::textOf(answer->value().body), "POST /form +header a=1&b=2");
    const auto empty = fetch({.method = "POST", .url = server.url("/empty")});
    ASSERT_TRUE(empty && *empty);
    EXPECT_EQ(engine::textOf(empty->value().body), "POST /empty ");
    // The echo `POST /form +header a=1&b=2` has 5 + 5 + 9 + 7 = 26 characters.
    EXPECT_THAT(answer->value().headers,
                testing::Contains(std::pair<std::string, std::string>("Content-Length", "26")));
}

TEST_F(CurlAgainstLoopback, FailsOutside2xxOnTimeOutWithoutAListenerAndWhenTooLarge) {
    struct Case {
        std::string url;
        double timeout;
        Failure::Kind kind;
        int status;
    };
    // Only an answer with a bad status carries that status; the other failures leave it 0. The
    // huge body is one byte over 64 MiB and has to end as a network failure although the server
    // answered 200.
    const Case cases[] = {
        {server.url("/missing"), 5, Failure::Kind::Status, 404},
        {server.url("/slow"), 0.2, Failure::Kind::Timeout, 0},
        {"http://127.0.0.1:1/", 5, Failure::Kind::Network, 0},
        {server.url("/huge"), 5, Failure::Kind::Network, 0},
    };
    for (const Case& test : cases) {
        const auto answer = fetch({.url = test.url, .timeout = test.timeout});
        ASSERT_TRUE(answer) << test.url;
        ASSERT_FALSE(*answer) << test.url;
        EXPECT_EQ(answer->failure().kind, test.kind) << test.url;
        EXPECT_EQ(answer->failure().status, test.status) << test.url;
    }
}

TEST_F(CurlAgainstLoopback, CancelsTheRequestOfAGoneOwner) {
    int calls = 0;
    {
        // The closing brace destroys the scope while the server still sleeps, so the request loses
        // its owner before an answer can exist.
        engine::Scope shortLived;
        http.send({.url = server.url("/slow")}, {&shortLived, [&] { ++calls; }});
        http.poll();
    }
    pollUntil([&] { return http.pendingCount() == 0; });
    EXPECT_EQ(http.pendingCount(), 0);
    // Waits until the server would have answered and polls once more, so that a late callback
    // would still be counted.
    std::this_thread::sleep_for(SLOW_ANSWER);
    http.poll();
    EXPECT_EQ(calls, 0);
}

} // namespace
} // namespace hosts
