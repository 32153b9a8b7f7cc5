#include <gtest/gtest.h>

#include "hosts/browser/FetchOutcome.h"

namespace hosts {
namespace {

using Kind = FetchOutcome::Kind;
using FailureKind = engine::Failure::Kind;

FetchOutcome answered(int status) {
    return {.kind = Kind::Answered, .status = status, .body = engine::bytesOf("body")};
}

TEST(FetchOutcome, OnlyA2xxAnswerIsAResponse) {
    for (const int status : {200, 204, 299}) {
        const auto response = answered(status).response();
        ASSERT_TRUE(response) << status;
        EXPECT_EQ(response.value().status, status);
        EXPECT_EQ(engine::textOf(response.value().body), "body");
    }
    for (const int status : {0, 199, 300, 304, 404, 500}) {
        const auto response = answered(status).response();
        ASSERT_FALSE(response) << status;
        EXPECT_EQ(response.failure().kind, FailureKind::Status);
        EXPECT_EQ(response.failure().status, status);
    }
}

TEST(FetchOutcome, ARequestWithNoAnswerFailsByWhatStoppedIt) {
    EXPECT_EQ(FetchOutcome{.kind = Kind::TimedOut}.response().failure().kind, FailureKind::Timeout);
    EXPECT_EQ(FetchOutcome{.kind = Kind::NetworkFailed}.response().failure().kind,
              FailureKind::Network);
}

TEST(FetchOutcome, ReadsTheHeaderLinesOfTheAnswer) {
    FetchOutcome outcome = answered(200);
    outcome.headers = "content-type: text/plain\nx-note: a: b\nbroken line";
    const auto response = std::move(outcome).response();
    EXPECT_EQ(response.value().headers,
              (engine::HttpHeaders{{"content-type", "text/plain"}, {"x-note", "a: b"}}));
}

TEST(FetchOutcome, AnAssetThatIsNotThereIsMissing) {
    EXPECT_EQ(engine::textOf(answered(200).asset().value()), "body");
    EXPECT_EQ(answered(404).asset().failure().kind, FailureKind::Missing);
    EXPECT_EQ(answered(410).asset().failure().kind, FailureKind::Missing);
    EXPECT_EQ(answered(500).asset().failure().kind, FailureKind::Status);
    EXPECT_EQ(FetchOutcome{.kind = Kind::TimedOut}.asset().failure().kind, FailureKind::Timeout);
}

TEST(FetchOutcome, AssetsAreAddressedInThePackageBesideThePage) {
    const std::pair<const char*, const char*> cases[] = {
        {"/assets/graphics/map.png?rev=12", "assets/graphics/map.png"},
        {"./assets/webData.bin", "assets/webData.bin"},
        {"sounds/music/menuMusic.mp3", "assets/sounds/music/menuMusic.mp3"},
        {"/assets/../index.html", ""},
    };
    for (const auto& [path, address] : cases) {
        EXPECT_EQ(assetAddress(path), address) << path;
    }
}

} // namespace
} // namespace hosts
