#include <gtest/gtest.h>

#include "engine/base/Owner.h"
#include "engine/data/FormEncoding.h"
#include "hosts/common/PageStore.h"
#include "hosts/headless/HeadlessHost.h"

namespace hosts {
namespace {

using Kind = engine::Failure::Kind;

const engine::Purchase PURCHASE{
    .productId = "101", .storeProductId = "101", .userId = "42", .password = "secret"};

/// Buys once on a page of the parameters given, the server answering with the status given,
/// and tells the outcome and the request that went out.
struct Bought {
    std::optional<engine::Status> outcome;
    std::vector<engine::HttpRequest> requests;
};

Bought buyOn(std::map<std::string, std::string> parameters, int status) {
    HeadlessHost host;
    host.scriptedPage().setPresent(true);
    host.scriptedPage().setLaunchParameters(std::move(parameters));
    host.scriptedHttp().route("/api/bookProduct", [status](const engine::HttpRequest&) {
        return engine::HttpResponse{.status = status, .body = engine::bytesOf("{}")};
    });
    PageStore store(host.http(), host.page());
    engine::Owner owner;
    Bought bought;
    store.purchase(
        PURCHASE, {&owner, [&bought](const engine::Status& outcome) { bought.outcome = outcome; }});
    host.run(1);
    bought.requests = host.scriptedHttp().requests();
    return bought;
}

TEST(PageStore, BooksAtThePagesServerAndTellsARefusalFromTheServer) {
    const Bought booked = buyOn({{"apiPath", "/api"}}, 200);
    ASSERT_TRUE(booked.outcome);
    EXPECT_TRUE(*booked.outcome);
    ASSERT_EQ(booked.requests.size(), 1U);
    EXPECT_EQ(booked.requests[0].url, "/api/bookProduct");
    EXPECT_EQ(engine::textOf(booked.requests[0].body),
              engine::FormEncoding::encode(engine::Value::object(
                  {{"userId", "42"}, {"servicesHash", "secret"}, {"productId", "101"}})));

    const Bought refused = buyOn({{"apiPath", "/api"}}, 403);
    ASSERT_TRUE(refused.outcome);
    ASSERT_FALSE(*refused.outcome);
    EXPECT_EQ(refused.outcome->failure().kind, Kind::Refused);
    EXPECT_EQ(refused.outcome->failure().status, 403);
}

TEST(PageStore, WithoutThePagesApiPathThereIsNoStore) {
    const Bought none = buyOn({}, 200);
    ASSERT_TRUE(none.outcome);
    ASSERT_FALSE(*none.outcome);
    EXPECT_EQ(none.outcome->failure().kind, Kind::Unsupported);
    EXPECT_TRUE(none.requests.empty());
}

} // namespace
} // namespace hosts
