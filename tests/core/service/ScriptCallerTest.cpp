/*
 * Sends calls through ScriptCaller to a scripted HTTP host and checks the request that leaves as
 * well as the callback that comes back. A call only starts the request: the answer arrives while
 * the host runs, so the tests call first, run the host for a moment and then compare. The routes,
 * the recorded requests and the console lines live in the fixture, which is made afresh for each
 * test.
 */
#include <gmock/gmock.h>

#include "core/service/ScriptCaller.h"
#include "engine/base/Console.h"
#include "hosts/headless/HeadlessHost.h"

namespace core {
namespace {

using engine::Value;

struct FormPost : testing::Test {
    FormPost() {
        // Answers whatever lies under the address prefix: 404 when the address contains "missing",
        // otherwise 200 with the address repeated in the body, so that a test can tell which
        // request was answered.
        host.scriptedHttp().route("http://api.test/", [](const engine::HttpRequest& request) {
            if (request.url.find("missing") != std::string::npos) {
                return engine::HttpResponse{.status = 404};
            }
            return engine::HttpResponse{.status = 200,
                                        .body = engine::bytesOf("answer to " + request.url)};
        });
    }

    hosts::HeadlessHost host;
    engine::Scope owner;
    std::vector<std::string> lines;
    // Declared after lines, which its callback fills, so that it is destroyed first.
    engine::Console console{[this](std::string_view line) { lines.emplace_back(line); }};
};

TEST_F(FormPost, PostsTheVariablesAsAFormAndHandsBackTheText) {
    std::vector<std::string> answers;
    ScriptCaller::call("http://api.test/changeLocale",
                       {&owner, [&](const std::string& text) { answers.push_back(text); }}, nullptr,
                       Value::object({{"locale", "pt BR"}, {"uid", 42}, {"first", true}}));
    EXPECT_TRUE(answers.empty()) << "answered inside the call";
    host.run(0.1);
    EXPECT_THAT(answers, testing::ElementsAre("answer to http://api.test/changeLocale"));

    const engine::HttpRequest& sent = host.scriptedHttp().requests().at(0);
    EXPECT_EQ(sent.method, "POST");
    // The space becomes a plus, the number and the boolean are written as text, and the variables
    // keep their order.
    EXPECT_EQ(engine::textOf(sent.body), "locale=pt+BR&uid=42&first=true");
    EXPECT_THAT(sent.headers, testing::Contains(std::pair<std::string, std::string>(
                                  "Content-Type", "application/x-www-form-urlencoded")));
    EXPECT_THAT(lines, testing::Contains("Try to load URL:http://api.test/changeLocale"));
}

TEST_F(FormPost, SendsNothingWithoutAnAddressAndReportsAFailedRequest) {
    int answers = 0;
    int errors = 0;
    auto call = [&](const std::string& address, const Value& variables) {
        ScriptCaller::call(address, {&owner, [&] { ++answers; }}, {&owner, [&] { ++errors; }},
                           variables);
    };
    call("", Value::object({{"a", 1}}));
    call("http://api.test/missing", Value());
    host.run(0.1);
    // The empty address made no request and ran neither callback, so the single request and the
    // single error both belong to the 404.
    EXPECT_EQ(host.scriptedHttp().requests().size(), 1u);
    EXPECT_EQ(engine::textOf(host.scriptedHttp().requests()[0].body), "");
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(errors, 1);
    EXPECT_THAT(lines, testing::Contains("Unable to load URL"));

    host.scriptedHttp().setFaults({.offline = true});
    call("http://api.test/x", Value());
    host.run(0.1);
    EXPECT_EQ(errors, 2);
}

TEST_F(FormPost, AGetPutsTheVariablesAfterTheAddress) {
    ScriptCaller::call("http://api.test/feed?x=1", nullptr, nullptr, Value::object({{"q", "a&b"}}),
                       "text", "GET");
    host.run(0.1);
    const engine::HttpRequest& sent = host.scriptedHttp().requests().at(0);
    EXPECT_EQ(sent.method, "GET");
    // The address already has a query, so the variables join it with an ampersand. The ampersand
    // inside the value becomes %26, or it would start another variable.
    EXPECT_EQ(sent.url, "http://api.test/feed?x=1&q=a%26b");
    EXPECT_TRUE(sent.body.empty());
}

} // namespace
} // namespace core
