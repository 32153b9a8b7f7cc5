// The desktop's login service, request dialogs and store, against the server the program embeds.

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include <gmock/gmock.h>

#include "engine/data/Json.h"
#include "engine/data/Md5.h"
#include "engine/time/Clock.h"
#include "hosts/common/MemoryStores.h"
#include "hosts/desktop/CommandLine.h"
#include "hosts/desktop/CurlHttp.h"
#include "hosts/desktop/LocalServer.h"
#include "hosts/desktop/ServerSocial.h"
#include "hosts/desktop/ServerStore.h"
#include "server/EmbeddedServer.h"
#include "server/ServerFixture.h"

namespace hosts {
namespace {

using engine::Failure;
using engine::Status;
using engine::Value;
using namespace std::chrono_literals;
using server::testing::GameClient;
using server::testing::Player;

// Starts an embedded server in a temporary folder and reaches it by two ways. The services under
// test go through `link`, while `client` talks to the server directly to make players and to check
// what was booked, so a service is not judged by its own word.
struct ServerServices : testing::Test {
    ServerServices() {
        auto started = server::EmbeddedServer::start(
            {.dataFolder = folder.path() / "server",
             .gameDataFile = server::testing::writeGameData(folder.path())});
        EXPECT_TRUE(started) << started.failure().message;
        embedded = std::move(*started);
        // Built only now, because the address and the secret come from the running server.
        link = std::make_unique<ServerLink>(http, embedded->apiAddress(), embedded->mobileSecret());
        client = std::make_unique<GameClient>(embedded->address());
    }

    /// Runs the main loop, as the program does, until the condition holds or seconds have passed.
    void runUntil(const std::function<bool()>& condition) {
        const auto start = std::chrono::steady_clock::now();
        const auto end = start + 5s;
        while (!condition() && std::chrono::steady_clock::now() < end) {
            http.poll();
            // The clock gains one with each pass, however long the pass took; the limit of five
            // seconds is measured on the real clock.
            clock.advanceTo(clock.now() + 1);
            std::this_thread::sleep_for(1ms);
        }
    }

    // Turns a request that answers through a callback into a plain return value. It also checks
    // that the callback does not run inside the call, and gives a `Timeout` failure if no answer
    // came, so that callers can compare kinds without a special case.
    Status await(const std::function<void(engine::Callback<const Status&>)>& request) {
        std::optional<Status> outcome;
        request({&caller, [&](const Status& status) { outcome = status; }});
        EXPECT_FALSE(outcome) << "answered inside the call";
        runUntil([&] { return outcome.has_value(); });
        return outcome.value_or(Status(Failure{.kind = Failure::Kind::Timeout}));
    }

    Status signIn(ServerSocial& social) {
        return await([&](auto done) { social.signIn({"public_profile"}, std::move(done)); });
    }

    /// The gift requests that wait for the player, as the game reads them.
    Value pendingGifts(const std::string& userId, const std::string& token) {
        // The signature covers the user and the token, so both must be the ones sent along with
        // it.
        return client
            ->post("/getFBData", Value::object({{"userId", userId},
                                                {"token", token},
                                                {"hash", link->signature(userId, token)}}))
            .body["appQuery"]["appRequests"];
    }

    engine::Clock clock{0};
    // Members are destroyed from the last to the first: the link goes before the HTTP object it
    // was built on, and the server before the folder that holds its data.
    server::testing::TemporaryFolder folder;
    std::unique_ptr<server::EmbeddedServer> embedded;
    CurlHttp http;
    std::unique_ptr<ServerLink> link;
    std::unique_ptr<GameClient> client;
    MemoryCredentials credentials;
    engine::Scope caller;
};

TEST_F(ServerServices, SignInMakesAnAccountOnceAndKeepsItFromRunToRun) {
    std::string userId;
    {
        // The block stands for one run of the program. Its service ends with it, while the
        // credentials belong to the fixture and carry over to the next.
        ServerSocial social(*link, credentials, "Nell");
        std::vector<bool> heard;
        // Watching starts before the sign-in, and the list must hold a single true: the watcher is
        // not told of the state it starts in.
        social.watchSignedIn({&caller, [&](bool signedIn) { heard.push_back(signedIn); }});
        EXPECT_FALSE(social.isSignedIn());
        ASSERT_TRUE(signIn(social));
        EXPECT_TRUE(social.isSignedIn());
        EXPECT_FALSE(social.accessToken().empty());
        EXPECT_THAT(heard, testing::ElementsAre(true));
        userId = social.userId();

        std::optional<engine::Result<std::string>> profile;
        social.requestProfile(
            {&caller, [&](const engine::Result<std::string>& answer) { profile = answer; }});
        runUntil([&] { return profile.has_value(); });
        ASSERT_TRUE(profile && *profile);
        // The first star opens the optional, the second the result; the profile is JSON text and
        // has to name the same id.
        EXPECT_THAT(**profile, testing::HasSubstr("\"id\":\"" + userId + "\""));
    }

    // The next run is signed in at once; signing out and in again keeps the same account.
    ServerSocial again(*link, credentials, "Nell");
    EXPECT_TRUE(again.isSignedIn());
    again.signOut();
    EXPECT_FALSE(again.isSignedIn());
    // Signing out takes the token away, but not what ties this player to the account, or the next
    // sign-in would end with another id.
    EXPECT_TRUE(again.accessToken().empty());
    ASSERT_TRUE(signIn(again));
    EXPECT_EQ(again.userId(), userId);

    // A service of a device that has none refuses, and makes no account.
    MemoryCredentials none;
    // Gets empty credentials of its own, so that the account saved above cannot play a part in the
    // refusal.
    ServerSocial absent(*link, none, "Nell", false);
    EXPECT_EQ(signIn(absent).failure().kind, Failure::Kind::Unsupported);
}

TEST_F(ServerServices, TheRequestDialogSendsBoostersToFriendsButNotLives) {
    ServerSocial social(*link, credentials, "Nell");
    ASSERT_TRUE(signIn(social));
    const Player friendOfNell = client->signIn("Ada");

    // Sends one gift to Ada and to `nobody`, who was never signed in here; the unknown name must
    // not keep the gift from Ada. The call gives nothing to wait for, which is why the test asks
    // the server afterwards.
    auto send = [&](const std::string& gift) {
        social.showAppRequest({.data = "{\"data\": {\"gift\": \"" + gift + "\", \"qty\": 1}}",
                               .recipients = friendOfNell.id + ",nobody",
                               .actionType = "send"});
    };
    // Sent before the gift that is awaited. The single entry named `smash` below then shows that
    // the life was left out.
    send("life");
    send("smash");
    // The gift is on its way once the server has answered; the loop runs until it has.
    runUntil([&] { return pendingGifts(friendOfNell.id, friendOfNell.token).size() > 0; });

    const Value gifts = pendingGifts(friendOfNell.id, friendOfNell.token);
    // Stops the test if the count is wrong, since the next lines read the first entry.
    ASSERT_EQ(gifts.size(), 1u);
    EXPECT_EQ(gifts[0]["data"]["gift"].asText(), "smash");
    EXPECT_EQ(gifts[0]["from"]["id"].asText(), social.userId());
}

TEST_F(ServerServices, TheStoreSucceedsOnlyOnceTheServerHasBookedTheAward) {
    ServerStore store(*link);
    const Player player = client->signIn("Nell");
    // The starting amount is read, not assumed, so the checks below compare against it and hold
    // whatever a new player is given.
    const int coins = client->initGame(player)["userData"]["coins"].asInt();
    auto buy = [&](const std::string& product, const std::string& password) {
        return await([&](auto done) {
            store.purchase({.productId = product, .userId = player.id, .password = password},
                           std::move(done));
        });
    };

    // Right product with a wrong password, then a wrong product with the right password: each
    // fails for one reason alone, and the unchanged coins show that neither was booked.
    const Status wrongPassword = buy("coins1", "not the password");
    ASSERT_FALSE(wrongPassword);
    EXPECT_EQ(wrongPassword.failure().kind, Failure::Kind::Refused);
    EXPECT_FALSE(buy("no such product", player.password));
    EXPECT_EQ(client->initGame(player)["userData"]["coins"].asInt(), coins);

    EXPECT_TRUE(buy("coins1", player.password));
    // Asked of the server and not of the store, because success may be reported only after the 100
    // coins are booked there.
    EXPECT_EQ(client->initGame(player)["userData"]["coins"].asInt(), coins + 100);

    // With the server gone, nothing is booked and the store says why.
    embedded.reset();
    // Product and password are the ones that worked before, so only the lost connection can be the
    // cause.
    EXPECT_EQ(buy("coins1", player.password).failure().kind, Failure::Kind::Network);
}

// Goes through the three ways to a server: none is named and the program starts its own, the
// command line names one, or the package's configuration does.
TEST(LocalServer, RunsItsOwnServerUnlessOneIsNamed) {
    server::testing::TemporaryFolder folder;
    const auto assets = folder.path() / "assets";
    std::filesystem::create_directories(assets);
    std::filesystem::copy_file(server::testing::writeGameData(folder.path()),
                               assets / "mobileData.json");
    // Opening the stream empties the file, so each call replaces the whole configuration. The
    // stream is a temporary that closes at the end of the statement, and the text is complete
    // before `open` reads it.
    auto configure = [&](const std::string& apiPath) {
        std::ofstream(assets / LocalServer::CONFIGURATION)
            << R"({"apiPath": ")" << apiPath << R"(", "contactUsMail": "help@example.com"})";
    };
    // Hands the opened server to the caller, who thereby decides how long it lives. The data
    // folder is the same for all calls.
    auto open = [&](const std::string& named) {
        DesktopOptions options;
        options.server = named;
        auto opened =
            LocalServer::open(options, assets.string(), (folder.path() / "data").string());
        EXPECT_TRUE(opened) << opened.failure().message;
        return std::move(*opened);
    };

    configure("");
    const auto own = open("");
    EXPECT_TRUE(own->isEmbedded());
    EXPECT_THAT(own->apiAddress(), testing::StartsWith("http://127.0.0.1:"));
    EXPECT_FALSE(own->secret().empty());
    // The game signs with the secret that its server checks.
    EXPECT_EQ(std::getenv(LocalServer::SECRET_VARIABLE), own->secret());
    // The configuration given to the game is not the file as it stands: `apiPath` is filled with
    // the address of the running server, while the mail address passes through unchanged.
    const Value given = engine::Json::read(engine::textOf(own->configuration())).value();
    EXPECT_EQ(given["apiPath"].asText(), own->apiAddress());
    EXPECT_EQ(given["contactUsMail"].asText(), "help@example.com");
    // What the package's file leaves out, the program gives: the game reads all of it.
    EXPECT_EQ(given["facebookPermissions"].asText(), "public_profile, email, user_friends");
    // The type is checked before the value, so a text or number that merely converts to true would
    // not pass.
    EXPECT_TRUE(given["selectAllFriends"].isBool() && given["selectAllFriends"].asBool());
    EXPECT_EQ(given["dataRev"].asInt(), 4);
    for (const char* address :
         {"facebookAppURL", "appleStoreUrl", "googleStoreUrl", "viralImageURL"}) {
        EXPECT_THAT(given[address].asText(), testing::StartsWith("https://")) << address;
    }

    // The file still has its empty `apiPath` here, so this address can come only from the option.
    EXPECT_EQ(open("http://games.example.com/api")->apiAddress(), "http://games.example.com/api");
    configure("http://elsewhere.example.com/api");
    // With no server on the command line the file's address decides, and nothing is embedded.
    const auto configured = open("");
    EXPECT_FALSE(configured->isEmbedded());
    EXPECT_EQ(configured->apiAddress(), "http://elsewhere.example.com/api");
}

} // namespace
} // namespace hosts
