// The hosting page gives a visitor an account, knows them again, and writes the launch
// parameters into the page.

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "ServerFixture.h"
#include "engine/data/Json.h"
#include "engine/data/Md5.h"
#include "server/HostingPage.h"

namespace server::testing {
namespace {

using engine::Value;

// Googletest builds a new Hosting object for each test, so each test has a server and a data
// folder of its own, and accounts made in one test are unknown to the next.
class Hosting : public ::testing::Test {
protected:
    // The fixture member is built before SetUp runs, so the server is already running when the
    // page is written. The site folder must be made first, because an ofstream creates no folders.
    void SetUp() override {
        std::filesystem::create_directories(fixture.dataFolder() / "site");
        // The unnamed stream closes at the end of this statement, so the page is complete on disk
        // before the first request.
        std::ofstream(fixture.dataFolder() / "site" / "index.html")
            << "<html><body><script>var bridge;</script></body></html>";
    }

    // What a visitor's browser holds after one load: the launch parameters, the cookie as a bare
    // "name=value" pair ready to be sent back, and the settings. Both Values stay undefined when
    // the page's JSON cannot be read.
    struct Visit {
        Value parameters;
        std::string cookie;
        Value settings;
    };

    // Loads the page as a browser would and takes the written object out of its text. With an
    // empty cookie no Cookie header is sent, which makes the request that of a new visitor.
    Visit visit(const std::string& cookie = "") {
        httplib::Headers headers;
        if (!cookie.empty()) {
            headers.emplace("Cookie", cookie);
        }
        auto response = fixture.client().http().Get("/", headers);
        EXPECT_EQ(response->get_header_value("Cache-Control"), "no-store");
        const std::string& page = response->body;
        // The JSON lies between this assignment and the first ";</script>" after it, so the server
        // has to write the assignment as the last statement of its script.
        const std::string start = "window.vovuzazuz = ";
        const std::size_t from = page.find(start) + start.size();
        const std::size_t to = page.find(";</script>", from);
        const auto bridge = engine::Json::read(page.substr(from, to - from));
        // The page's own script still follows what was written in.
        EXPECT_LT(to, page.find("var bridge"));
        const std::string setCookie = response->get_header_value("Set-Cookie");
        // Cutting at the first semicolon drops the attributes: "name=value; Path=/" becomes
        // "name=value". Without a semicolon find gives npos and the whole text is kept.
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
    // The page's servicesHash serves as the password of later calls. The third field, the token,
    // decides whether GameClient::call marks the player as a guest.
    const Player player{parameters["fbid"].asText(), parameters["servicesHash"].asText(),
                        parameters["accessToken"].asText()};
    EXPECT_FALSE(fixture.client().call(player, "InitService.initGame").isFault);
    // The three numbers are level, score and stars: level 1 won with 100 points and one star. The
    // visit after this save is the one that must report firstRun as false.
    fixture.client().batch(
        player, Value::list({item("UserService", "saveUserData", Value::list({1, 100, 1}))}));

    const Visit again = visit(first.cookie);
    EXPECT_EQ(again.parameters["fbid"].asText(), player.id);
    EXPECT_EQ(again.parameters["firstRun"].asText(), "false");

    // The game still open in the first tab goes on saving, and so does the new one; a page
    // opened four more times since then ends the first.
    const Value save = Value::list({item("UserService", "saveUserData", Value::list({2, 50, 1}))});
    // "applied" counts the items of the batch that the server took, and this batch holds one.
    EXPECT_EQ(fixture.client().batch(player, save)["applied"].asInt(), 1);
    // The second tab has the same id and token as the first and differs only in its password, so
    // the checks below depend on the password alone.
    Player second = player;
    second.password = again.parameters["servicesHash"].asText();
    EXPECT_NE(second.password, player.password);
    EXPECT_EQ(fixture.client().batch(second, save)["applied"].asInt(), 1);
    // Together with the second visit these make four pages after the first. The first page's
    // password is then refused, while the second's, with only three pages after it, still works.
    for (int i = 0; i < 3; ++i) {
        visit(first.cookie);
    }
    EXPECT_TRUE(fixture.client().call(player, "InitService.initGame").isFault);
    EXPECT_FALSE(fixture.client().call(second, "InitService.initGame").isFault);

    // Everything up to and including the first dot is kept and the rest replaced, so
    // "name=abc.def" becomes "name=abc.guess". The page is still served, but must not carry the
    // first visitor's id.
    const std::string forged = first.cookie.substr(0, first.cookie.find('.') + 1) + "guess";
    EXPECT_NE(visit(forged).parameters["fbid"].asText(), player.id);
    // The web build signs its requests with the secret that its page carries.
    EXPECT_EQ(first.settings["secretKey"].asText(), fixture.webSecret());
}

// The form names only the gift and its receiver. The sender is known by the cookie alone, which is
// why the same form without one is answered with 403.
TEST_F(Hosting, ThePageScriptSendsGiftsAsItsVisitor) {
    const Visit sender = visit();
    const Player friendOf = fixture.client().signIn("Friend");
    httplib::Headers headers{{"Cookie", sender.cookie}};
    auto response =
        fixture.client().http().Post("/api/sendGifts", headers, "gift=smash&to=" + friendOf.id,
                                     "application/x-www-form-urlencoded");
    ASSERT_TRUE(response);
    // One receiver was named, so one gift counts as sent.
    EXPECT_EQ(engine::Json::read(response->body).value()["sent"].asInt(), 1);
    auto anonymous = fixture.client().http().Post("/api/sendGifts", "gift=smash&to=" + friendOf.id,
                                                  "application/x-www-form-urlencoded");
    EXPECT_EQ(anonymous->status, 403);
}

TEST_F(Hosting, ServesTheGamesFilesCompressedAndCachedByRevision) {
    const auto site = fixture.dataFolder() / "site";
    // The file must exist before the first visit, because the revision read below is compared with
    // the one after the file has changed.
    std::ofstream(site / "vovuzazuz.wasm") << std::string(20000, 'w');
    auto& http = fixture.client().http();
    // The bytes as they travel.
    http.set_decompress(false);
    const std::string revision = visit().parameters["graphicsRev"].asText();
    EXPECT_NE(revision, "0");
    EXPECT_EQ(visit().parameters["dataRev"].asText(), revision);

    auto wasm = http.Get("/vovuzazuz.wasm", {{"Accept-Encoding", "gzip"}});
    ASSERT_TRUE(wasm);
    EXPECT_EQ(wasm->get_header_value("Content-Encoding"), "gzip");
    // 20000 equal letters shrink to a small fraction under gzip. The size is that of the
    // compressed bytes, since the client leaves them packed.
    EXPECT_LT(wasm->body.size(), 1000U);
    // "no-cache" lets a browser keep the file but makes it ask again before each use. The next
    // request does so with the ETag and gets 304 without a body.
    EXPECT_EQ(wasm->get_header_value("Cache-Control"), "no-cache");
    auto same = http.Get("/vovuzazuz.wasm", {{"If-None-Match", wasm->get_header_value("ETag")}});
    EXPECT_EQ(same->status, 304);
    EXPECT_TRUE(same->body.empty());
    // An address that carries the revision changes with the files, so its answer may be kept for a
    // year: 31536000 seconds are 365 days.
    auto revised = http.Get("/vovuzazuz.wasm?rev=" + revision);
    EXPECT_EQ(revised->get_header_value("Cache-Control"), "public, max-age=31536000, immutable");

    // A changed file is sent again, and the page names a new revision.
    std::ofstream(site / "vovuzazuz.wasm") << std::string(20001, 'w');
    // The new file is one byte longer, so it differs in size as well as in time. The old ETag must
    // no longer match, and the whole file comes with status 200.
    EXPECT_EQ(
        http.Get("/vovuzazuz.wasm", {{"If-None-Match", wasm->get_header_value("ETag")}})->status,
        200);
    EXPECT_NE(visit().parameters["graphicsRev"].asText(), revision);
}

/// Runs the scripts of a served page in Node as a browser would, without the game's program,
/// then answers the page's callbacks as the program does and calls a few page functions. Prints
/// what the program heard and what the page posted, as JSON.
constexpr const char* PAGE_RUNNER = R"js(
const fs = require('fs');
const vm = require('vm');
const [page, script] = process.argv.slice(2).map((file) => fs.readFileSync(file, 'utf8'));
const heard = [];
const posts = [];
const stored = {};
const window = {
  setTimeout,
  URLSearchParams,
  localStorage: {
    getItem: (key) => (key in stored ? stored[key] : null),
    setItem: (key, value) => { stored[key] = String(value); },
  },
  fetch: (address, request) => { posts.push([address, request.body]); return Promise.resolve(); },
  open: () => null,
};
window.window = window;
vm.createContext(window);
const tags = /<script(?: [^>]*?src="([^"]*)")?[^>]*>([\s\S]*?)<\/script>/g;
for (const [, source, body] of page.matchAll(tags)) {
  if (source === undefined) vm.runInContext(body, window);
  else if (source === '/hosting.js') vm.runInContext(script, window);
}
window.vovuzazuz.callback = (name, ...values) => { heard.push([name, ...values]); return true; };
const functions = window.vovuzazuz.functions;
functions.getGrantedPermissions();
functions.likeMe();
functions.isUserFan();
functions.Vek_send_gifts_js('smash', ['friendOne', 'friendTwo']);
functions.Vek_send_gifts_js('life', ['friendOne']);
setTimeout(() => console.log(JSON.stringify({ heard, posts })), 20);
)js";

// Serves the real web page, saves it and the served script to files, and lets PAGE_RUNNER execute
// both in Node. The JSON it prints shows what the game would hear and what the page would post.
TEST_F(Hosting, ThePageScriptAnswersTheGameInTheWebGamesOwnPage) {
    if (std::string(NODE).empty()) {
        GTEST_SKIP() << "Node is not installed";
    }
    const auto folder = fixture.dataFolder();
    // SetUp has already written an index.html, and copy_file reports an error for an existing
    // target unless told to overwrite it.
    std::filesystem::copy_file(WEB_PAGE, folder / "site" / "index.html",
                               std::filesystem::copy_options::overwrite_existing);
    auto page = fixture.client().http().Get("/");
    // The runner loads nothing over the network: it puts this text in place of the tag whose
    // source is /hosting.js and passes over tags with other sources.
    auto script = fixture.client().http().Get(HostingPage::SCRIPT_PATH);
    ASSERT_TRUE(page && script);
    std::ofstream(folder / "page.html") << page->body;
    std::ofstream(folder / "hosting.js") << script->body;
    std::ofstream(folder / "runner.js") << PAGE_RUNNER;
    const std::string command = std::string(NODE) + " " + (folder / "runner.js").string() + " " +
                                (folder / "page.html").string() + " " +
                                (folder / "hosting.js").string() + " > " +
                                (folder / "heard.json").string();
    // An exception thrown by a page script ends Node with a nonzero status, so a broken page stops
    // the test here.
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::stringstream output;
    output << std::ifstream(folder / "heard.json").rdbuf();
    const auto outcome = engine::Json::read(output.str());
    ASSERT_TRUE(outcome) << output.str();

    const Value& heard = (*outcome)["heard"];
    // Three of the runner's five calls answer through the callback, in the order they were made:
    // getGrantedPermissions, likeMe and isUserFan. The two gift calls must add nothing.
    ASSERT_EQ(heard.size(), 3U) << output.str();
    EXPECT_EQ(heard[0][0].asText(), "permissionsCallback");
    EXPECT_NE(heard[0][1].asText().find("publish_actions"), std::string::npos);
    for (std::size_t i : {1U, 2U}) {
        EXPECT_EQ(heard[i][0].asText(), "likeCallback");
        EXPECT_TRUE(heard[i][1].asBool());
    }
    // Boosters go to the server, signed there by the visitor's cookie; lives go with the batch.
    const Value& posts = (*outcome)["posts"];
    // The runner sends gifts twice, but only "smash" may cause a post. Both friends travel in that
    // one request, joined by a comma that is encoded as %2C.
    ASSERT_EQ(posts.size(), 1U);
    EXPECT_TRUE(posts[0][0].asText().ends_with("/api/sendGifts"));
    EXPECT_EQ(posts[0][1].asText(), "gift=smash&to=friendOne%2CfriendTwo");
}

// Each pass starts a server with both flags off or both on, and checks that the setting reaches
// the web page as text and the mobile init as a boolean.
TEST(TheIntroductoryDeal, IsOffUnlessTheServerTurnsItOn) {
    for (const bool on : {false, true}) {
        ServerFixture fixture({}, {.deal = {.introPackageOn = on, .isBonus = on}});
        std::filesystem::create_directories(fixture.dataFolder() / "site");
        std::ofstream(fixture.dataFolder() / "site" / "index.html") << "<script></script>";
        const std::string page = fixture.client().http().Get("/")->body;
        // The quotes belong to the searched text, because the page carries the flag as a JSON
        // string, as in "isBonus":"true".
        const std::string flag = on ? "\"true\"" : "\"false\"";
        EXPECT_NE(page.find("\"introPackageOn\":" + flag), std::string::npos) << page;
        EXPECT_NE(page.find("\"isBonus\":" + flag), std::string::npos) << page;

        // An empty userId asks for a new guest, and such a request is signed with the MD5 of the
        // mobile secret alone.
        const PostAnswer init = fixture.client().post(
            "/initMobiGuest",
            Value::object({{"userId", ""}, {"hash", engine::Md5::hex(fixture.mobileSecret())}}));
        EXPECT_EQ(init.body["introPackageOn"].asBool(), on);
        EXPECT_EQ(init.body["isBonus"].asBool(), on);
    }
}

} // namespace
} // namespace server::testing
