// The hosting page gives a visitor an account, knows them again, and writes the launch
// parameters into the page.

#include <fstream>

#include <gtest/gtest.h>

#include "ServerFixture.h"
#include "engine/data/Json.h"

namespace server::testing {
namespace {

using engine::Value;

class Hosting : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(fixture.dataFolder() / "site");
        std::ofstream(fixture.dataFolder() / "site" / "index.html")
            << "<html><body><script>var bridge;</script></body></html>";
    }

    struct Visit {
        Value parameters;
        std::string cookie;
        Value settings;
    };

    Visit visit(const std::string& cookie = "") {
        httplib::Headers headers;
        if (!cookie.empty()) {
            headers.emplace("Cookie", cookie);
        }
        auto response = fixture.client().http().Get("/", headers);
        EXPECT_EQ(response->get_header_value("Cache-Control"), "no-store");
        const std::string& page = response->body;
        const std::string start = "window.vovuzazuz = ";
        const std::size_t from = page.find(start) + start.size();
        const std::size_t to = page.find(";</script>", from);
        const auto bridge = engine::Json::read(page.substr(from, to - from));
        // The page's own script still follows what was written in.
        EXPECT_LT(to, page.find("var bridge"));
        const std::string setCookie = response->get_header_value("Set-Cookie");
        return {bridge ? (*bridge)["parameters"] : Value(),
                setCookie.substr(0, setCookie.find(';')), bridge ? (*bridge)["settings"] : Value()};
    }

    ServerFixture fixture;
};

TEST_F(Hosting, KnowsAVisitorAgainByTheirCookie) {
    const Visit first = visit();
    const Value& parameters = first.parameters;
    EXPECT_EQ(parameters["firstRun"].asText(), "true");
    EXPECT_EQ(parameters["gameServer"].asText(), parameters["apiPath"].asText());
    const Player player{parameters["fbid"].asText(), parameters["servicesHash"].asText(),
                        parameters["accessToken"].asText()};
    EXPECT_FALSE(fixture.client().call(player, "InitService.initGame").isFault);
    fixture.client().batch(
        player, Value::list({item("UserService", "saveUserData", Value::list({1, 100, 1}))}));

    const Visit again = visit(first.cookie);
    EXPECT_EQ(again.parameters["fbid"].asText(), player.id);
    EXPECT_EQ(again.parameters["firstRun"].asText(), "false");

    const std::string forged = first.cookie.substr(0, first.cookie.find('.') + 1) + "guess";
    EXPECT_NE(visit(forged).parameters["fbid"].asText(), player.id);
    // The web build signs its requests with the secret that its page carries.
    EXPECT_EQ(first.settings["secretKey"].asText(), fixture.webSecret());
}

TEST_F(Hosting, ThePageScriptSendsGiftsAsItsVisitor) {
    const Visit sender = visit();
    const Player friendOf = fixture.client().signIn("Friend");
    httplib::Headers headers{{"Cookie", sender.cookie}};
    auto response =
        fixture.client().http().Post("/api/sendGifts", headers, "gift=smash&to=" + friendOf.id,
                                     "application/x-www-form-urlencoded");
    ASSERT_TRUE(response);
    EXPECT_EQ(engine::Json::read(response->body).value()["sent"].asInt(), 1);
    auto anonymous = fixture.client().http().Post("/api/sendGifts", "gift=smash&to=" + friendOf.id,
                                                  "application/x-www-form-urlencoded");
    EXPECT_EQ(anonymous->status, 403);
}

} // namespace
} // namespace server::testing
