/*
 * Checks two readers that turn JSON text into typed settings: InitAnswer::read for an answer to
 * the init request and MobileConfig::read for a packaged file. Both return an engine::Result, so a
 * test asserts that the result holds before it looks at fields through it, and a refused text
 * shows as a false result. Complete texts are compared field by field; the others lack one
 * required thing each or are not a JSON object. What InitAnswer requires depends on the Endpoint
 * and on an optional third argument.
 */
#include <gtest/gtest.h>

#include "fendle/controller/InitAnswer.h"
#include "fendle/controller/MobileConfig.h"

namespace fendle {
namespace {

using engine::Value;
using Endpoint = InitAnswer::Endpoint;

// Good values stand beside ones of the wrong kind: gameServers holds an empty string and a number,
// and isBonus is a text. There is no logging endpoint and no sendLife, which the checks of absent
// settings rely on.
constexpr const char* GUEST_ANSWER = R"({
    "userId": "guest_7", "servicesHash": "pw", "locale": "fr",
    "gameServers": ["http://one/api", "", 5, "http://two/api"],
    "splitModifier": "10-2", "isBuyer": false, "introPackageOn": true, "isBonus": "true",
    "minVersion": "v1.1", "mobileStatsEndpoint": "http://one/stats", "dataRev": 9,
    "assetPath": "http://one"
})";

TEST(InitAnswer, ReadsTheSettingsOfACompleteAnswer) {
    const engine::Result<InitAnswer> read = InitAnswer::read(GUEST_ANSWER, Endpoint::Guest);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->userId, "guest_7");
    EXPECT_EQ(read->servicesHash, "pw");
    EXPECT_EQ(read->locale, "fr");
    // Only addresses count as game servers.
    EXPECT_EQ(read->gameServers, (std::vector<std::string>{"http://one/api", "http://two/api"}));
    EXPECT_EQ(read->gateways(), Value::list({"http://one/api", "http://two/api"}));
    // The number after the dash in "10-2" becomes max, so 2 and not 10.
    EXPECT_EQ(read->movesSplit->max, 2);
    EXPECT_TRUE(read->dealAllowed);
    // Flags are JSON Booleans; a text is not one.
    EXPECT_FALSE(read->showDealPopup);
    EXPECT_EQ(read->minVersion, "v1.1");
    EXPECT_EQ(read->statsEndpoint, "http://one/stats");
    // A missing optional address leaves the field empty and does not make the read fail.
    EXPECT_FALSE(read->loggingEndpoint);
    EXPECT_EQ(read->dataRev, 9);
    EXPECT_EQ(read->assetPath, "http://one");
    // Without sendLife the gifts of lives are off on iOS only.
    EXPECT_TRUE(read->enablesLifeGift(false));
    EXPECT_FALSE(read->enablesLifeGift(true));
}

TEST(InitAnswer, RefusesAnAnswerThatWouldLeaveThePlayerWithoutPasswordServersOrGuestId) {
    struct Case {
        const char* text;
        Endpoint endpoint;
    };
    // Three texts are no JSON object, two lack a usable password and three lack a usable address.
    // The last two would do for a player, but a guest needs a userId that is a text, so the number
    // 7 counts as none.
    const Case refused[] = {
        {"not json", Endpoint::Player},
        {"null", Endpoint::Player},
        {"[]", Endpoint::Player},
        {R"({"gameServers": ["http://one"]})", Endpoint::Player},
        {R"({"servicesHash": "", "gameServers": ["http://one"]})", Endpoint::Player},
        {R"({"servicesHash": "pw"})", Endpoint::Player},
        {R"({"servicesHash": "pw", "gameServers": []})", Endpoint::Player},
        {R"({"servicesHash": "pw", "gameServers": [""]})", Endpoint::Player},
        {R"({"servicesHash": "pw", "gameServers": ["http://one"]})", Endpoint::Guest},
        {R"({"servicesHash": "pw", "gameServers": ["http://one"], "userId": 7})", Endpoint::Guest},
    };
    for (const Case& each : refused) {
        EXPECT_FALSE(InitAnswer::read(each.text, each.endpoint)) << each.text;
    }
    // The same text is refused for a guest above, so the missing userId alone decides there.
    EXPECT_TRUE(InitAnswer::read(R"({"servicesHash": "pw", "gameServers": ["http://one"]})",
                                 Endpoint::Player));
}

TEST(InitAnswer, TakesAPlayersAnswerWithoutAPasswordOnlyWhenTheRequestHadNoToken) {
    const char* noPassword = R"({"gameServers": ["http://one"], "minVersion": "2.0"})";
    // The third argument tells whether the request had a token. Left out it acts as true: the
    // table above refuses a player's answer without a password.
    const auto read = InitAnswer::read(noPassword, Endpoint::Player, false);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->servicesHash.empty());
    EXPECT_EQ(read->minVersion, "2.0");
    EXPECT_FALSE(InitAnswer::read(noPassword, Endpoint::Player, true));
    // A guest's answer needs its password even when the request had no token.
    EXPECT_FALSE(InitAnswer::read(R"({"gameServers": ["http://one"], "userId": "guest_1"})",
                                  Endpoint::Guest, false));
    // Only an absent password is excused; one that is present but empty is still refused.
    EXPECT_FALSE(InitAnswer::read(R"({"servicesHash": "", "gameServers": ["http://one"]})",
                                  Endpoint::Player, false));
    EXPECT_FALSE(InitAnswer::read(R"({"servicesHash": "pw"})", Endpoint::Player, false));
}

TEST(MobileConfig, ReadsThePackagedFile) {
    const engine::Result<MobileConfig> read = MobileConfig::read(R"({
        "apiPath": "http://host/api", "facebookPermissions": "public_profile, email",
        "appleStoreUrl": "https://apple/app", "dataRev": 4, "selectAllFriends": true
    })");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->apiPath, "http://host/api");
    EXPECT_EQ(read->facebookPermissions, "public_profile, email");
    // Both platforms have an entry even if the file names one store: the missing Android address
    // becomes an empty text.
    EXPECT_EQ(read->mobileStoreUrls,
              Value::object({{"iOS", "https://apple/app"}, {"Android", ""}}));
    EXPECT_EQ(read->dataRev, 4);
    EXPECT_EQ(read->selectAllFriends, true);
    EXPECT_FALSE(read->contactUsMail);
}

TEST(MobileConfig, RefusesAFileWithoutAnApiPath) {
    // In turn: no text, broken JSON, an array, an object without apiPath, and an apiPath that is
    // empty.
    for (const char* text : {"", "{", "[1]", R"({"dataRev": 4})", R"({"apiPath": ""})"}) {
        EXPECT_FALSE(MobileConfig::read(text)) << text;
    }
}

} // namespace
} // namespace fendle
