/*
 * Sends calls through a remote service over real HTTP to a gateway run by the test, and checks the
 * bytes sent, the settling of each token and what reaches the console. A call returns a token at
 * once; the answer arrives only while the host is being settled, so responders can be attached in
 * between. Each fault is also sent to a shared error dispatcher, which the fixture listens to. The
 * service settings are static and shared by all services, so the fixture sets them anew for each
 * test.
 */
#include <gmock/gmock.h>

#include "core/events/ServiceErrorEvent.h"
#include "core/service/Gateway.h"
#include "core/service/RemoteService.h"

namespace core {
namespace {

using engine::Value;
using testing::HasSubstr;

// Keeps lists and not single values, so that a token which settles twice, or both ways, is
// noticed.
struct Outcome {
    std::vector<Value> results;
    std::vector<Value> faults;
};

struct RemoteCall : testing::Test {
    RemoteCall() {
        RemoteService::SERVICES_GATEWAY = gateway.url();
        RemoteService::GLOBAL_ERROR_DISPATCHER = &root;
        RemoteService::USERNAME = "";
        RemoteService::PASSWORD = "";
        RemoteService::GUEST_GETTER = nullptr;
        listener.listen(&root, ServiceErrorEvent::SERVICE_CALL_ERROR,
                        [this](const ServiceErrorEvent& event) { errors.push_back(event.error); });
    }

    // The dispatcher is a member of this fixture, so the static pointer to it has to be cleared
    // before the member goes.
    ~RemoteCall() override { RemoteService::GLOBAL_ERROR_DISPATCHER = nullptr; }

    /// Makes the call and waits for its token to settle.
    Outcome call(RemoteService& service, const std::string& method,
                 std::vector<Value> arguments = {}) {
        Outcome outcome;
        const TokenRef token = service.call(method, std::move(arguments));
        // The handlers write into a local by reference, so the token is waited for before this
        // method returns.
        AsyncToken::watch(
            token, {&listener, [&](const Value& value) { outcome.results.push_back(value); }},
            {&listener, [&](const Value& value) { outcome.faults.push_back(value); }});
        EXPECT_TRUE(host.settle([&] { return token->isSettled(); }));
        // One more virtual second, in which a second answer or a repeated request would show
        // itself.
        host.pass(1);
        return outcome;
    }

    // Declared first and so destroyed last: the clock and the network outlast the gateway, the
    // dispatcher and the listening scope.
    NetworkHost host;
    FakeGateway gateway;
    engine::EventDispatcher root;
    engine::Scope listener;
    std::vector<Value> errors;
};

// Puts the numbers first and the texts after them. A part with numbers behind a text therefore
// takes another call.
engine::Bytes bytes(std::initializer_list<int> values,
                    std::initializer_list<std::string_view> texts = {}) {
    engine::Bytes out;
    for (const int value : values) {
        out.push_back(static_cast<std::uint8_t>(value));
    }
    for (const auto text : texts) {
        out.insert(out.end(), text.begin(), text.end());
    }
    return out;
}

TEST_F(RemoteCall, PutsAnAmfRemotingPacketOnTheWire) {
    RemoteService lives("LivesService");
    call(lives, "getLives");
    ASSERT_EQ(gateway.count(), 1u);
    const auto exchange = gateway.exchanges()[0];
    EXPECT_THAT(exchange.head, testing::StartsWith("POST /gateway "));
    EXPECT_THAT(exchange.head, HasSubstr("Content-Type: application/x-amf"));

    // Version 3, one header "userData" that need not be understood, holding an AMF3 anonymous
    // dynamic object {isGuest: false}; one message to "LivesService.getLives", answer to "/1",
    // whose body is a strict array of one AMF3 null.
    engine::Bytes expected;
    // The packet is put together by hand and compared byte by byte. Reading it back with the
    // engine's own reader would hide a mistake that reader and writer share.
    auto add = [&](const engine::Bytes& part) {
        expected.insert(expected.end(), part.begin(), part.end());
    };
    add(bytes({0x00, 0x03, 0x00, 0x01, 0x00, 0x08}, {"userData"}));
    add(bytes({0x00, 0x00, 0x00, 0x00, 0x0e, 0x11, 0x0a, 0x0b, 0x01, 0x0f}, {"isGuest"}));
    add(bytes({0x02, 0x01, 0x00, 0x01, 0x00, 0x15}, {"LivesService.getLives"}));
    add(bytes({0x00, 0x02}, {"/1"}));
    add(bytes({0x00, 0x00, 0x00, 0x07, 0x0a, 0x00, 0x00, 0x00, 0x01, 0x11, 0x01}));
    EXPECT_EQ(exchange.body, expected);
}

TEST_F(RemoteCall, TheHeaderAndArgumentsFollowTheSettingsOfEachCall) {
    RemoteService user("UserService");
    // Set after the service was built, so the settings must be read at the time of the call.
    RemoteService::USERNAME = "42";
    RemoteService::PASSWORD = "pw";
    RemoteService::GUEST_GETTER = [] { return true; };
    call(user, "saveUserData", {7, 1200, Value::list({1, 2})});
    // An empty password is left out of the header altogether, and without a guest getter isGuest
    // is sent as false.
    RemoteService::PASSWORD = "";
    RemoteService::GUEST_GETTER = nullptr;
    call(user, "rateGame", {"iOS"});

    const auto exchanges = gateway.exchanges();
    ASSERT_EQ(exchanges.size(), 2u);
    EXPECT_EQ(exchanges[0].header(),
              Value::object({{"userId", "42"}, {"password", "pw"}, {"isGuest", true}}));
    EXPECT_EQ(exchanges[0].message().targetUri, "UserService.saveUserData");
    EXPECT_EQ(exchanges[0].message().body, Value::list({7, 1200, Value::list({1, 2})}));
    EXPECT_EQ(exchanges[1].header(), Value::object({{"userId", "42"}, {"isGuest", false}}));
    EXPECT_EQ(exchanges[1].message().body, Value::list({"iOS"}));
    // An answer is addressed by the response URI of its request, so two calls must not use the
    // same one.
    EXPECT_NE(exchanges[0].message().responseUri, exchanges[1].message().responseUri);
}

TEST_F(RemoteCall, SettlesEachCallOnceByWhatTheGatewayAnswers) {
    // This comes back as an ordinary result, and it is its status of "error" that turns it into a
    // fault. The case with the status "ok" shows that having a status is not enough.
    const Value errorAnswer = Value::object({{"status", "error"}, {"code", 3}});
    struct Case {
        const char* what;
        FakeGateway::Reply reply;
        bool isFault;
        Value expected;
    };
    const Case cases[] = {
        {"a result",
         [](auto& to) {
             return FakeGateway::answer(to, Value::object({{"lives", 5}}));
         },
         false, Value::object({{"lives", 5}})},
        {"another status",
         [](auto& to) {
             return FakeGateway::answer(to, Value::object({{"status", "ok"}}));
         },
         false, Value::object({{"status", "ok"}})},
        {"null", [](auto& to) { return FakeGateway::answer(to, nullptr); }, false, nullptr},
        {"an error answer", [&](auto& to) { return FakeGateway::answer(to, errorAnswer); }, true,
         errorAnswer},
        {"a gateway fault",
         [](auto& to) {
             return FakeGateway::answer(to, Value::object({{"code", "Server.Call"}}), true);
         },
         true, Value::object({{"code", "Server.Call"}})},
        {"an HTTP failure", [](auto&) { return FakeGateway::failure(); }, true, "HTTP 500"},
    };
    RemoteService lives("LivesService");
    for (const Case& one : cases) {
        gateway.setReply(one.reply);
        // Errors add up over the cases, so they are cleared before each one.
        errors.clear();
        const Outcome outcome = call(lives, "getLives");
        const auto& heard = one.isFault ? outcome.faults : outcome.results;
        EXPECT_EQ(heard, std::vector<Value>{one.expected}) << one.what;
        // Together with the check above, this shows that the other list stayed empty: one
        // settling, on the expected side.
        EXPECT_EQ(outcome.results.size() + outcome.faults.size(), 1u) << one.what;
        EXPECT_EQ(errors.size(), one.isFault ? 1u : 0u) << one.what;
    }
}

TEST_F(RemoteCall, AnUnreadableAnswerOrNoConnectionFaultsTheCallItBelongsTo) {
    // Chooses the answer by the first argument of the call, so it does not matter which of the two
    // requests arrives first.
    gateway.setReply([](const FakeGateway::Exchange& to) {
        if (to.message().body[0] == Value("garbled")) {
            return hosts::LoopbackServer::answer(200, "\x00\x03garbage");
        }
        return FakeGateway::answer(to, "fine");
    });
    RemoteService service("UserService");
    Outcome garbled;
    Outcome fine;
    // Both calls are under way together, so a fault that went to the wrong token would be seen.
    const TokenRef first = service.call("m", {"garbled"});
    const TokenRef second = service.call("m", {"fine"});
    AsyncToken::watch(first, {&listener, [&](const Value& v) { garbled.results.push_back(v); }},
                      {&listener, [&](const Value& v) { garbled.faults.push_back(v); }});
    AsyncToken::watch(second, {&listener, [&](const Value& v) { fine.results.push_back(v); }},
                      {&listener, [&](const Value& v) { fine.faults.push_back(v); }});
    ASSERT_TRUE(host.settle([&] { return first->isSettled() && second->isSettled(); }));
    EXPECT_EQ(garbled.faults.size(), 1u);
    EXPECT_TRUE(garbled.results.empty());
    EXPECT_EQ(fine.results, std::vector<Value>{"fine"});

    // The second argument takes the place of the shared gateway setting for this service alone.
    RemoteService nowhere("UserService", "http://127.0.0.1:1/gateway");
    const Outcome refused = call(nowhere, "m");
    EXPECT_EQ(refused.faults.size(), 1u);
    // One error from the garbled answer and one from the refused connection; the good call adds
    // none.
    EXPECT_EQ(errors.size(), 2u);
}

TEST_F(RemoteCall, NoConsoleLineHoldsTheHeaderOrASecret) {
    RemoteService::USERNAME = "42";
    RemoteService::PASSWORD = "hunter2-password";
    gateway.setReply([](auto&) { return FakeGateway::failure(); });
    RemoteService user("UserService");
    // The token lies inside an argument, next to a harmless level. The call is answered with a
    // failure, so the lines written for that are checked as well.
    call(user, "link", {Value::object({{"accessToken", "tok-123456"}, {"level", 3}})});

    // Shows that the call and its level were logged at all; with no lines, the loop below would
    // pass without checking anything.
    EXPECT_THAT(host.lines, testing::Contains(testing::StartsWith("call: link | object {")));
    EXPECT_THAT(host.lines, testing::Contains(HasSubstr("level: 3")));
    for (const std::string& line : host.lines) {
        EXPECT_THAT(line, testing::Not(HasSubstr("hunter2-password")));
        EXPECT_THAT(line, testing::Not(HasSubstr("tok-123456")));
    }
}

TEST(AsyncToken, SettlesOnceInTheOrderOfItsResponders) {
    engine::Scope owner;
    std::vector<std::string> heard;
    // Makes a handler that notes its name and the value it got. The name is captured by value,
    // since the handler is called after this function has returned.
    auto note = [&](std::string name) {
        return Responder::Handler(&owner, [&heard, name](const Value& value) {
            heard.push_back(name + "=" + value.asText());
        });
    };
    const TokenRef token = AsyncToken::make();
    AsyncToken::multiWatch(token, {note("A"), note("B")}, {note("C")});
    token->applyResult(1);
    // The token settled with 1, so this fault and the result after it must change nothing and call
    // nobody.
    token->applyFault(2);
    token->applyResult(3);
    // Watching a settled token calls neither handler, so responders have to be attached before the
    // answer is taken in.
    AsyncToken::watch(token, note("late"), note("late"));
    EXPECT_THAT(heard, testing::ElementsAre("A=1", "B=1"));
    EXPECT_EQ(token->result(), Value(1));

    heard.clear();
    const TokenRef faulted = AsyncToken::make();
    AsyncToken::multiWatch(faulted, {note("A"), note("B")}, {note("C")});
    faulted->applyFault(4);
    faulted->applyFault(5);
    EXPECT_THAT(heard, testing::ElementsAre("C=4"));
    // The fault value goes to the responders only and is not kept as the token's result.
    EXPECT_TRUE(faulted->result().isUndefined());
}

} // namespace
} // namespace core
