/*
 * Checks when LogManager posts its events, against a scripted HTTP host. Entries logged within one
 * delay travel in one post, and a log call with a last argument of true sends without waiting.
 * posts() decodes what the host received, so the tests compare event names grouped by request.
 */
#include <gmock/gmock.h>

#include "core/managers/LogManager.h"
#include "engine/data/FormEncoding.h"
#include "engine/data/Json.h"
#include "hosts/headless/HeadlessHost.h"

namespace core {
namespace {

struct EventLog : testing::Test {
    EventLog() {
        LogManager::LOG_ENDPOINT = "http://log.test/events";
        // Longer than a frame of the host, so that the test can look inside one period.
        LogManager::LOG_DELAY = 100;
        host.scriptedHttp().route("http://log.test/", [](const engine::HttpRequest&) {
            return engine::HttpResponse{.status = 200};
        });
    }
    // The endpoint is static and would otherwise stay set for later tests.
    ~EventLog() override { LogManager::LOG_ENDPOINT.clear(); }

    /// The events of each post, in order.
    std::vector<std::vector<std::string>> posts() {
        std::vector<std::vector<std::string>> events;
        for (const engine::HttpRequest& request : host.scriptedHttp().requests()) {
            // The body is a form whose "logs" field holds a JSON list, with one object for each
            // event.
            const auto form = engine::FormEncoding::decode(engine::textOf(request.body));
            const auto logs = engine::Json::read(form["logs"].asText());
            std::vector<std::string> names;
            for (const engine::Value& entry : logs->items()) {
                names.push_back(entry["event"].asText());
            }
            events.push_back(names);
        }
        return events;
    }

    hosts::HeadlessHost host;
    LogManager log;
};

TEST_F(EventLog, SendsTheEntriesOfOnePeriodTogetherAndASendNowAtOnce) {
    log.log("open", engine::Value::object({{"panel", "shop"}}));
    host.run(0.05);
    log.log("close");
    EXPECT_TRUE(host.scriptedHttp().requests().empty()) << "posted before its period ended";
    // Runs past the delay of 100, so the first two events leave before "buy" is logged.
    host.run(0.2);
    log.log("buy", engine::Value(), true);
    host.run(0.1);
    EXPECT_THAT(posts(), testing::ElementsAre(testing::ElementsAre("open", "close"),
                                              testing::ElementsAre("buy")));
}

TEST_F(EventLog, DropsItsEntriesWithoutAnEndpointOrWhenDestroyed) {
    log.log("kept back");
    log.destroy();
    host.run(0.1);
    // Cleared after the first entry was dropped, so that drop is due to destroy() and not to a
    // missing endpoint.
    LogManager::LOG_ENDPOINT.clear();
    log.log("nowhere to go", engine::Value(), true);
    host.run(0.1);
    EXPECT_TRUE(host.scriptedHttp().requests().empty());
}

} // namespace
} // namespace core
