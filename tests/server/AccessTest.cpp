// Who gets in: every refusal leaves every player's state exactly as it was.

#include <functional>

#include <gtest/gtest.h>

#include "ServerFixture.h"
#include "engine/data/Json.h"
#include "engine/data/Md5.h"

namespace server::testing {
namespace {

using engine::Value;

// Gives each test a server of its own with three players on it: two signed in and one guest. Tests
// tell players apart by id, password and token, and mix these to build requests in which one part
// is wrong. GoogleTest makes a new fixture object for every test, so nothing that one test changes
// reaches the next.
class Access : public ::testing::Test {
protected:
    void SetUp() override {
        alice = client().signIn("Alice");
        bob = client().signIn("Bob");
        guest = client().guest(fixture.mobileSecret());
        // Something to lose: progress, boosters and a gift on its way.
        client().batch(
            bob, Value::list({item("UserService", "saveUserData", Value::list({1, 500, 2})),
                              item("HelpersService", "addHelpers", Value::list({"smash", 3}))}));
        // Alice sends to Bob, so his state also holds something that came from another player.
        client().batch(alice, Value::list({item("FriendsService", "sendLives",
                                                Value::list({Value::list({bob.id})}))}));
    }

    GameClient& client() { return fixture.client(); }

    /// Everything the server would give each player back, as text.
    std::string everything() {
        // Each player is read with the password from SetUp, so a refused request that had replaced
        // a password would change this text as well. The comparison needs the reading itself to
        // change nothing: two calls in a row have to give the same text.
        std::string text;
        for (const Player& player : {alice, bob, guest}) {
            text += engine::Json::write(client().initGame(player)).value();
        }
        text += engine::Json::write(fbData(bob, fbHash(bob)).body).value();
        return text;
    }

    // The digest that goes with a player's requests: MD5 over id, token and the mobile secret, in
    // that order. It is computed from the player passed in, so a mixed player gets a digest that
    // matches its mixed parts.
    std::string fbHash(const Player& player) {
        return engine::Md5::hex(player.id + player.token + fixture.mobileSecret());
    }

    // Takes the digest separately, so that a test can send one that does not fit the player.
    PostAnswer fbData(const Player& player, const std::string& hash) {
        return client().post(
            "/getFBData",
            Value::object({{"userId", player.id}, {"token", player.token}, {"hash", hash}}));
    }

    ServerFixture fixture;
    Player alice;
    Player bob;
    Player guest;
};

// The arguments of processCalls are a list whose one element is the list of calls, hence the two
// lists around the item. If it were let through, the coins taken would show in everything().
Value spendAll() {
    return Value::list({Value::list({item("UserService", "removeCoins", Value::list({100}))})});
}

// Runs a table of requests that have to be refused, and after each one compares the state of all
// players with what it was at the start. The cases share one server and one starting text, so a
// request that does change something makes the later cases fail too; the first failure is the one
// to look at.
TEST_F(Access, RefusesWhatARequestCannotProve) {
    const std::string before = everything();
    // Id and token are right and fit together, so the digest is all that can be refused.
    const Value wrongDigest = Value::object(
        {{"userId", bob.id}, {"token", bob.token}, {"hash", engine::Md5::hex("guess")}});
    // refused sends the request and returns true when the answer is the expected refusal; what
    // names the case in a failure message.
    struct Case {
        const char* what;
        std::function<bool()> refused;
    };
    const Case cases[] = {
        {"a wrong password",
         [&] {
             // Changes a copy, so bob keeps his own password. The one used here is valid, but for
             // another player.
             Player impostor = bob;
             impostor.password = alice.password;
             return client().call(impostor, "CallsService.processCalls", spendAll()).isFault;
         }},
        {"no account header",
         [&] { return client().call(Value(), "CallsService.processCalls", spendAll()).isFault; }},
        {"a header that names no password",
         [&] {
             return client()
                 .call(Value::object({{"userId", bob.id}, {"isGuest", false}}),
                       "CallsService.processCalls", spendAll())
                 .isFault;
         }},
        {"another player's id with one's own password",
         [&] {
             // Asks for a read where the first case asks for a change, so reading is held to the
             // same rule.
             return client()
                 .call(Player{bob.id, alice.password, alice.token}, "InitService.initGame")
                 .isFault;
         }},
        {"a wrong digest of the social data",
         [&] {
             // Ids are random, so the right digest may begin with any digit: change the first.
             std::string wrong = fbHash(bob);
             wrong[0] = wrong[0] == '0' ? '1' : '0';
             return fbData(bob, wrong).status == 403;
         }},
        {"another player's token",
         [&] {
             // The digest is computed over the mixed id and token and therefore fits; what remains
             // wrong is whose token it is.
             Player mixed = bob;
             mixed.token = alice.token;
             return fbData(mixed, fbHash(mixed)).status == 403;
         }},
        {"a gift sent with a wrong digest",
         [&] {
             // Cloned because the merge case below starts from the same form, which must not pick
             // up these fields.
             Value form = wrongDigest.clone();
             form.set("gift", "smash");
             form.set("to", alice.id);
             return client().post("/sendGifts", form).status == 403;
         }},
        {"a gift of a booster that may not be given",
         [&] {
             // The proof is right here, so the refusal is about the gift itself: 400 and not 403.
             Value form = Value::object(
                 {{"userId", alice.id}, {"token", alice.token}, {"hash", fbHash(alice)}});
             form.set("gift", "lucky");
             form.set("to", bob.id);
             return client().post("/sendGifts", form).status == 400;
         }},
        {"a merge with a wrong digest",
         [&] {
             Value form = wrongDigest.clone();
             form.set("guestId", guest.id);
             // The merge gives its result in the body, so the case reads mergeStatus and not the
             // HTTP status. Anything but 700 counts as refused.
             return client().post("/mergeGuestToFb", form).body["mergeStatus"].asInt() != 700;
         }},
        {"a guest init for a signed-in player",
         [&] {
             const PostAnswer answer =
                 client().post("/initMobiGuest",
                               Value::object({{"userId", bob.id},
                                              {"hash", engine::Md5::hex(fixture.mobileSecret())}}));
             // servicesHash is the field in which a password is handed out, so the refusal must
             // also come without it.
             return answer.status == 403 && !answer.body.has("servicesHash");
         }},
        {"a guest init for a guest without its password",
         [&] {
             const PostAnswer answer =
                 client().post("/initMobiGuest",
                               Value::object({{"userId", guest.id},
                                              {"servicesHash", bob.password},
                                              {"hash", engine::Md5::hex(fixture.mobileSecret())}}));
             return answer.status == 403 && !answer.body.has("servicesHash");
         }},
        {"a merge of a guest without its password",
         [&] {
             // Bob proves himself fully. What the form lacks is the guest's password, so his own
             // proof must not be enough to take the guest over.
             Value form =
                 Value::object({{"userId", bob.id}, {"token", bob.token}, {"hash", fbHash(bob)}});
             form.set("guestId", guest.id);
             return client().post("/mergeGuestToFb", form).body["mergeStatus"].asInt() != 700;
         }},
        {"a guest init with a wrong digest",
         [&] {
             return client()
                        .post("/initMobiGuest",
                              Value::object({{"userId", ""}, {"hash", engine::Md5::hex("guess")}}))
                        .status == 403;
         }},
        {"a product booked with a wrong password",
         [&] {
             // Again a password that works for its own player, sent with another player's id.
             return client()
                        .post("/bookProduct", Value::object({{"userId", bob.id},
                                                             {"servicesHash", alice.password},
                                                             {"productId", "coins1"}}))
                        .status == 403;
         }},
        {"a share with a token nobody holds",
         [&] {
             return client()
                        .post("/service_og_post.php/complete_level",
                              Value::object({{"token", "guess"}, {"level_id", "1"}}))
                        .status == 403;
         }},
        {"a body that is no remoting packet",
         [&] {
             // The request may fail with no response at all, so that is tested before the status
             // is read.
             auto response = client().http().Post("/api", "not amf at all", "application/x-amf");
             return response && response->status == 400;
         }},
        {"an oversized body",
         [&] {
             // 2 << 20 is 2,097,152 bytes, or 2 MiB.
             auto response =
                 client().http().Post("/api", std::string(2 << 20, 'x'), "application/x-amf");
             // The server answers as soon as it reads the length and closes the connection; a
             // busy client may still be sending then, and sees the connection drop instead.
             return !response || response->status == 413;
         }},
        {"a batch of more calls than any game queues",
         [&] {
             // The calls are well formed and each would take one coin, so a batch carried out in
             // part would show in the comparison afterwards.
             Value calls = Value::list();
             for (int i = 0; i < 20001; ++i) {
                 calls.push(item("UserService", "removeCoins", Value::list({1})));
             }
             return client().call(bob, "CallsService.processCalls", Value::list({calls})).isFault;
         }},
        {"a form field beyond its bound",
         [&] {
             // Id, token, digest and gift are all right, so the 400 can come from the 8192
             // characters in "to" alone.
             Value form = Value::object({{"userId", bob.id},
                                         {"token", bob.token},
                                         {"hash", fbHash(bob)},
                                         {"gift", "smash"},
                                         {"to", std::string(8192, 'x')}});
             return client().post("/sendGifts", form).status == 400;
         }},
        {"a language change that nobody proves",
         [&] {
             // Names the player but sends no token and no digest.
             return client()
                        .post("/changeLocale",
                              Value::object({{"uid", bob.id}, {"lang_code", "pt"}}))
                        .status == 403;
         }},
        {"a language change for another player",
         [&] {
             // Alice's proof is complete, but uid names Bob: whoever proves an account may change
             // that one and no other.
             Value form = Value::object({{"uid", bob.id},
                                         {"lang_code", "pt"},
                                         {"userId", alice.id},
                                         {"token", alice.token},
                                         {"hash", fbHash(alice)}});
             return client().post("/changeLocale", form).status == 403;
         }},
        {"an oversized form",
         [&] {
             // A dropped connection counts as a refusal here for the same reason as with the
             // oversized body above.
             auto response = client().http().Post(
                 "/api/changeLocale",
                 "uid=" + bob.id + "&lang_code=pt&pad=" + std::string(2 << 20, 'x'),
                 "application/x-www-form-urlencoded");
             return !response || response->status == 413;
         }},
        {"a batch that is not a list",
         [&] {
             // The argument is a list that holds a text where the list of calls should be.
             return client()
                 .call(bob, "CallsService.processCalls", Value::list({"removeCoins"}))
                 .isFault;
         }},
        {"a list of request ids that is no JSON",
         [&] {
             // The text breaks off inside the first string, so it cannot be parsed, and the answer
             // is 400.
             return client()
                        .post("/deleteApprequests", Value::object({{"requestIdsJSON", "[oops"}}))
                        .status == 400;
         }},
    };
    // Uses EXPECT and not ASSERT, so that one failing case does not hide the others.
    for (const Case& c : cases) {
        EXPECT_TRUE(c.refused()) << c.what;
        EXPECT_EQ(everything(), before) << c.what;
    }
}

// Puts a page into the site folder and then asks, in several spellings, for files that lie one
// level above it.
TEST_F(Access, ServesNoFileOutsideTheSite) {
    std::filesystem::create_directories(fixture.dataFolder() / "site");
    std::ofstream(fixture.dataFolder() / "site" / "index.html") << "<p>the game</p>";
    // Position 0 means that the answer begins with the page. This shows that the site is being
    // served, so the 404s below are not due to a missing folder.
    EXPECT_EQ(client().http().Get("/")->body.find("<p>the game</p>"), 0u);
    // A link inside the site that leads out of it is no way out either.
    std::filesystem::create_symlink(fixture.dataFolder() / "keys.json",
                                    fixture.dataFolder() / "site" / "keys.json");
    // %2e is an encoded dot and %2f an encoded slash, so some paths climb out only after decoding.
    // The plain /keys.json asks for the link made above.
    for (const char* path : {"/../keys.json", "/%2e%2e/keys.json", "/..%2fkeys.json",
                             "/./../server.sqlite", "/..\\keys.json", "/keys.json"}) {
        auto response = client().http().Get(path);
        // Stops the test when there is no response, because the next lines read from it.
        ASSERT_TRUE(response) << path;
        EXPECT_EQ(response->status, 404) << path;
        // Looks into the body too, so that the file's content cannot come along under a 404.
        EXPECT_EQ(response->body.find("digestKey"), std::string::npos) << path;
    }
}

// A request with a fitting digest gets an answer, but a new password comes only with the token
// that belongs to the player.
TEST_F(Access, HandsOutPasswordsOnlyForAValidToken) {
    // The digest is computed over whichever token is passed, so it fits in every call and the
    // token is what makes the difference.
    const auto init = [&](const std::string& token) {
        return client().post(
            "/initMobi",
            Value::object({{"userId", bob.id},
                           {"token", token},
                           {"hash", engine::Md5::hex(bob.id + token + fixture.mobileSecret())}}));
    };
    // The token is the text "null" here. The answer is still 200, just without a password.
    const PostAnswer withoutToken = init("null");
    EXPECT_EQ(withoutToken.status, 200);
    EXPECT_FALSE(withoutToken.body.has("servicesHash"));
    EXPECT_FALSE(init(alice.token).body.has("servicesHash"));

    const PostAnswer withToken = init(bob.token);
    // The same player with the password just handed out, to show that it works.
    const Player renewed{bob.id, withToken.body["servicesHash"].asText(), bob.token};
    EXPECT_FALSE(client().call(renewed, "InitService.initGame").isFault);
    // The new password replaces the old one.
    EXPECT_TRUE(client().call(bob, "InitService.initGame").isFault);
}

// Follows one guest through three inits with the same old password. The first hands out a new
// password, which works. The second is still accepted and hands out another. The third gets 403,
// and from then on the old password fails in calls as well, while the one from the second init
// works.
TEST_F(Access, AGuestComesBackWithItsOwnPassword) {
    // The digest covers the mobile secret alone and is right in every call, so the password
    // decides.
    const auto init = [&](const std::string& password) {
        return client().post("/initMobiGuest",
                             Value::object({{"userId", guest.id},
                                            {"servicesHash", password},
                                            {"hash", engine::Md5::hex(fixture.mobileSecret())}}));
    };
    const PostAnswer first = init(guest.password);
    ASSERT_EQ(first.status, 200);
    EXPECT_EQ(first.body["userId"].asText(), guest.id);
    const Player renewed{guest.id, first.body["servicesHash"].asText(), ""};
    EXPECT_FALSE(client().call(renewed, "InitService.initGame").isFault);
    // An answer that never reached the game leaves the password it holds working, once.
    const PostAnswer second = init(guest.password);
    ASSERT_EQ(second.status, 200);
    EXPECT_EQ(init(guest.password).status, 403);
    EXPECT_TRUE(client().call(guest, "InitService.initGame").isFault);
    EXPECT_FALSE(client()
                     .call(Player{guest.id, second.body["servicesHash"].asText(), ""},
                           "InitService.initGame")
                     .isFault);
}

// Signing in with a known token finds the same player and sends no password. The last check shows
// that the one the game already holds was not replaced.
TEST_F(Access, ASignInAgainLeavesThePasswordOfTheGameWorking) {
    const PostAnswer again =
        client().post("/signIn", Value::object({{"userId", bob.id}, {"token", bob.token}}));
    ASSERT_EQ(again.status, 200);
    EXPECT_EQ(again.body["userId"].asText(), bob.id);
    EXPECT_FALSE(again.body.has("servicesHash"));
    EXPECT_FALSE(client().call(bob, "InitService.initGame").isFault);
}

// Searches the raw bytes of the server's files for every password and token the players hold.
TEST_F(Access, KeepsOnlyDigestsOfPasswordsAndTokens) {
    std::ifstream database(fixture.dataFolder() / "server.sqlite", std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(database)), {});
    // SQLite's write-ahead log can hold recent writes that are not yet in the main file, so both
    // are searched.
    std::ifstream log(fixture.dataFolder() / "server.sqlite-wal", std::ios::binary);
    const std::string wal((std::istreambuf_iterator<char>(log)), {});
    for (const Player& player : {alice, bob, guest}) {
        EXPECT_EQ(content.find(player.password), std::string::npos);
        EXPECT_EQ(wal.find(player.password), std::string::npos);
        // The guest may have no token, and find reports an empty text at position 0, which would
        // fail the checks.
        if (!player.token.empty()) {
            EXPECT_EQ(content.find(player.token), std::string::npos);
            EXPECT_EQ(wal.find(player.token), std::string::npos);
        }
    }
    // The mask keeps the read, write and execute bits of owner, group and others, so the
    // comparison asks for exactly 0600: the owner reads and writes, and nobody else has access.
    const auto keys = std::filesystem::status(fixture.dataFolder() / "keys.json").permissions();
    EXPECT_EQ(keys & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

} // namespace
} // namespace server::testing
