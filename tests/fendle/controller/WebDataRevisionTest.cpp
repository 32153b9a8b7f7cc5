// The web game's data travels at an address that names the site's revision: the server lets a
// browser keep such an address for a year, so a page that names a newer revision has the game
// load the newer data, and a page that names one the browser has seen loads nothing anew.

#include <filesystem>
#include <fstream>
#include <map>

#include <gmock/gmock.h>

#include "engine/data/Amf3.h"
#include "engine/data/Json.h"
#include "engine/data/Zlib.h"
#include "fendle/Context.h"
#include "fendle/controller/ChainFixture.h"
#include "fendle/controller/GameDataFile.h"

namespace fendle {
namespace {

using engine::Value;

constexpr const char* SITE = "http://server.test";
constexpr const char* DATA_FILE = "/assets/webData.bin";
constexpr const char* PING_KEY = "ONLINE_USER_PING";

/// The game's files as a browser gets them: the game data from the server's site, kept when the
/// server says that it may be kept; the other files of the package as they are.
struct Browser {
    explicit Browser(ChainFixture& chain) : chain(chain) {
        chain.intercept = [this](const engine::HttpRequest& request) { return answer(request); };
    }

    std::optional<engine::HttpResponse> answer(const engine::HttpRequest& request) {
        const std::string path = request.url.substr(std::string_view(SITE).size());
        if (!path.starts_with("/assets/")) {
            return std::nullopt;
        }
        const std::string name = path.substr(0, path.find('?'));
        if (name != DATA_FILE) {
            const engine::Bytes packaged = packagedFile(name);
            return engine::HttpResponse{.status = packaged.empty() ? 404 : 200, .body = packaged};
        }
        if (const auto kept = cache.find(path); kept != cache.end()) {
            return kept->second;
        }
        fetched.push_back(path);
        const httplib::Result got = chain.server.client().http().Get(path);
        engine::HttpResponse response{.status = got ? got->status : 502,
                                      .body = engine::bytesOf(got ? got->body : "")};
        if (got && got->get_header_value("Cache-Control").find("immutable") != std::string::npos) {
            cache[path] = response;
        }
        return response;
    }

    /// The package's file; the web's pictures are the mobile ones where the web has none of its
    /// own.
    static engine::Bytes packagedFile(const std::string& name) {
        const std::string inPackage = name.substr(std::string_view("/assets/").size());
        engine::Bytes bytes = ChainFixture::packagedFile(inPackage);
        const std::string web = "graphics/web/";
        if (bytes.empty() && inPackage.starts_with(web)) {
            bytes = ChainFixture::packagedFile("graphics/mobile/" + inPackage.substr(web.size()));
        }
        return bytes;
    }

    ChainFixture& chain;
    std::map<std::string, engine::HttpResponse> cache;
    /// The addresses of the game data that went to the server.
    std::vector<std::string> fetched;
};

struct WebDataRevision : testing::Test {
    WebDataRevision() {
        std::filesystem::create_directories(site / "assets");
        std::ofstream(site / "index.html") << "<html><body></body></html>";
        gameData = GameDataFile::decodeBinary(ChainFixture::packagedFile("webData.bin")).value();
        publish(gameData);
    }

    /// Puts the game data on the site, as the content build would.
    void publish(const Value& data) {
        const engine::Bytes encoded = engine::Zlib::deflate(engine::Amf3::write(data).value());
        std::ofstream(site / "assets" / "webData.bin", std::ios::binary)
            .write(reinterpret_cast<const char*>(encoded.data()),
                   static_cast<std::streamsize>(encoded.size()));
    }

    /// The data revision that the hosting page names now.
    std::string pageRevision() {
        const std::string page = chain.server.client().http().Get("/")->body;
        const std::string start = "window.vovuzazuz = ";
        const std::size_t from = page.find(start) + start.size();
        const auto bridge = engine::Json::read(page.substr(from, page.find(";</script>") - from));
        return bridge ? (*bridge)["parameters"]["dataRev"].asText() : "";
    }

    /// Starts the game from a page that names the revision; tells whether the map came.
    bool startWith(const std::string& revision) {
        auto page = chain.webPage(player);
        page["assetPath"] = SITE;
        page["dataRev"] = revision;
        chain.start({.page = page});
        return chain.runUntil([this] { return chain.screensAsked().size() > 1; }) &&
               chain.alerts().empty();
    }

    ChainFixture chain;
    Browser browser{chain};
    std::filesystem::path site = chain.server.dataFolder() / "site";
    server::testing::Player player = chain.server.client().signIn("Ada");
    Value gameData;
};

TEST_F(WebDataRevision, LoadsANewerRevisionAndNeverFetchesOneItHasSeenAgain) {
    const std::string first = pageRevision();
    ASSERT_FALSE(first.empty());
    const Value shippedPing = gameData["CONFIG"][PING_KEY];
    ASSERT_TRUE(startWith(first));
    const std::string firstAddress = std::string(DATA_FILE) + "?rev=" + first;
    EXPECT_THAT(browser.fetched, testing::ElementsAre(firstAddress));

    // The same page again: the game reads the data that the browser kept.
    chain.stop();
    ASSERT_TRUE(startWith(first));
    EXPECT_EQ(browser.fetched.size(), 1U);
    EXPECT_EQ(Context::config()[PING_KEY], shippedPing);

    // New data on the site: the page names a newer revision, and the game loads that data.
    Value newer = gameData.clone();
    Value config = newer["CONFIG"];
    config.set(PING_KEY, shippedPing.asNumber() + 1);
    publish(newer);
    const std::string second = pageRevision();
    ASSERT_NE(second, first);
    chain.stop();
    ASSERT_TRUE(startWith(second));
    EXPECT_THAT(browser.fetched,
                testing::ElementsAre(firstAddress, std::string(DATA_FILE) + "?rev=" + second));
    EXPECT_EQ(Context::config()[PING_KEY].asNumber(), shippedPing.asNumber() + 1);

    // A page still open from before names the older revision: nothing is fetched again.
    chain.stop();
    ASSERT_TRUE(startWith(first));
    EXPECT_EQ(browser.fetched.size(), 2U);
    EXPECT_EQ(Context::config()[PING_KEY], shippedPing);
}

} // namespace
} // namespace fendle
