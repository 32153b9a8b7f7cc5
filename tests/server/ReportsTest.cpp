// Statistics, funnel steps, logs and promotion lists: checked, then kept or refused.

#include <gtest/gtest.h>

#include "ServerFixture.h"
#include "engine/data/Md5.h"
#include "server/Database.h"
#include "server/SamplePictures.h"

namespace server::testing {
namespace {

using engine::Value;

// Reports go in over HTTP and are counted in the database file, so a test sees both the status a
// sender gets and what was really stored.
class Reports : public ::testing::Test {
protected:
    /// The reports kept of that kind, read from the server's file as another reader would.
    std::vector<std::string> kept(const std::string& kind) {
        // This is a second connection beside the running server's, and it sees only committed
        // rows. A report must therefore be stored by the time its request is answered.
        auto database = Database::open(fixture.dataFolder() / "server.sqlite");
        std::vector<std::string> bodies;
        (*database)->each("SELECT body FROM reports WHERE kind = ?", {kind},
                          [&bodies](const SqlRow& row) { bodies.push_back(row.text(0)); });
        return bodies;
    }

    // Gives the status alone, since acceptance or refusal is all that these tests ask of a posted
    // report.
    int post(const std::string& path, const Value& form) {
        return fixture.client().post(path, form).status;
    }

    ServerFixture fixture;
};

TEST_F(Reports, KeepWhatIsWellFormedAndRefuseTheRest) {
    // The form's "data" field holds JSON text, which has a "data" member of its own that must be a
    // list.
    const std::string records = R"({"data":[{"category":"appStats","items":[]}]})";
    EXPECT_EQ(post("/stats", Value::object({{"data", records}})), 200);
    // The first of these is JSON cut short. The second can be read, but its "data" is a number and
    // not a list.
    EXPECT_EQ(post("/stats", Value::object({{"data", "[1, 2"}})), 400);
    EXPECT_EQ(post("/stats", Value::object({{"data", "{\"data\": 3}"}})), 400);
    // One row after three posts: a refused report leaves nothing behind.
    EXPECT_EQ(kept("stats").size(), 1u);
    // A run's records, stored while the game could not send them, go out as one long form.
    std::string many = R"({"data":[{"category":"appStats","items":[)";
    // Each record has 61 characters, so 300 of them with their commas come to about 18,600 before
    // form encoding. That is well above the 8192 bytes that cpp-httplib allows such a form by
    // default.
    for (int i = 0; i < 300; ++i) {
        many += std::string(i > 0 ? "," : "") +
                R"({"type":"score","data":{"level_id":1,"score":900,"uid":"u1"}})";
    }
    many += R"(]},{"category":"userStats","items":[]}]})";
    EXPECT_EQ(post("/stats", Value::object({{"data", many}})), 200);
    EXPECT_EQ(kept("stats").size(), 2u);

    // The path carries the step and then the game. Only the step's name is kept as the body, and a
    // step for another game is refused without leaving a row.
    EXPECT_EQ(post("/funnel/loadingStart/vovuzazuz", Value::object()), 200);
    EXPECT_EQ(post("/funnel/loadingStart/othergame", Value::object()), 400);
    EXPECT_EQ(kept("funnel"), std::vector<std::string>{"loadingStart"});

    // The hash covers the token followed by the user id. The token here is the text "null", so
    // with "u1" the hashed text is "nullu1".
    const Value relay = Value::object({{"userId", "u1"},
                                       {"token", "null"},
                                       {"hash", engine::Md5::hex("nullu1")},
                                       {"data", "[]"}});
    EXPECT_EQ(post("/streamRelay", relay), 200);
    // Copies of a Value share their members, so only a clone can take another hash without
    // changing relay too.
    Value forged = relay.clone();
    forged.set("hash", engine::Md5::hex("nullu2"));
    EXPECT_EQ(post("/streamRelay", forged), 403);
    ASSERT_EQ(kept("stream").size(), 1u);
    // The hash serves to check the request and is not stored with it.
    EXPECT_EQ(kept("stream")[0].find("hash"), std::string::npos);
}

// The first game server's address is the base, and every reporting address in the answer must lie
// below it, so that no report leaves for another host.
TEST_F(Reports, TheMobileInitNamesThisServerForEveryReport) {
    const Value answer =
        fixture.client()
            .post("/initMobiGuest",
                  Value::object({{"userId", ""},
                                 {"platform", "android"},
                                 {"ver", "v1.0"},
                                 {"mac", ""},
                                 {"hash", engine::Md5::hex(fixture.mobileSecret())}}))
            .body;
    const std::string api = answer["gameServers"][0].asText();
    ASSERT_TRUE(api.ends_with("/api")) << api;
    // Without the credentials address the game would keep no stream copy at all.
    for (const char* key : {"mobileStatsEndpoint", "awsInitEndpoint", "awsRelayEndpoint",
                            "xPromoStatEp", "loggingEndpoint", "xpromoUrl", "livesXpromoUrl"}) {
        // The slash matters: without it an address such as ".../apiOther" would pass as well.
        EXPECT_TRUE(answer[key].asText().starts_with(api + "/")) << key;
    }
    EXPECT_FALSE(answer["isBrowserAWSCompat"].asBool());
}

TEST_F(Reports, ThePromotionListHoldsSampleGamesOnly) {
    const Value list = fixture.client().post("/promotions", Value::object()).body;
    // An empty list would let the loop below pass without checking a single game.
    ASSERT_GT(list["gamesOrder"].size(), 0u);
    for (const Value& key : list["gamesOrder"].items()) {
        const Value& game = list["gamesList"][key.asText()];
        EXPECT_TRUE(game["isSample"].asBool());
        EXPECT_NE(game["gameName"].asText().find("sample"), std::string::npos);
        // Its banner is served here, as a picture of the banner's size.
        const std::string address = game["picMed"].asText();
        // The banner's address is a full one, while the client is already bound to the server and
        // wants only the path, so scheme and host are cut off.
        const auto path = address.find("/promotions/");
        ASSERT_NE(path, std::string::npos) << address;
        auto picture = fixture.client().http().Get(address.substr(path).c_str());
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->status, 200);
        EXPECT_EQ(picture->get_header_value("Content-Type"), "image/png");
        const std::string& png = picture->body;
        // A PNG starts with 8 bytes of signature, 4 of chunk length, 4 of chunk name, then width
        // and height of 4 each. That makes 24, so every offset read below is inside the picture.
        ASSERT_GT(png.size(), 24u);
        EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
        EXPECT_EQ(png.substr(12, 4), "IHDR");
        // Reads four bytes with the highest first, so 0, 0, 1, 44 give 300. The casts keep bytes
        // from 0x80 up from turning negative before the shift.
        const auto number = [&png](std::size_t at) {
            return (static_cast<unsigned char>(png[at]) << 24) |
                   (static_cast<unsigned char>(png[at + 1]) << 16) |
                   (static_cast<unsigned char>(png[at + 2]) << 8) |
                   static_cast<unsigned char>(png[at + 3]);
        };
        EXPECT_EQ(number(16), static_cast<unsigned>(SamplePictures::WIDTH));
        EXPECT_EQ(number(20), static_cast<unsigned>(SamplePictures::HEIGHT));
    }
    EXPECT_EQ(fixture.client().http().Get("/promotions/noSuchGame.png")->status, 404);
}

} // namespace
} // namespace server::testing
