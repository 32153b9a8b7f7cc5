/*
 * Drives the web build's calls map against a scripted server and a scripted page, and checks the
 * posts and page calls that come out. A share without a token is dropped. With a token but no
 * publish permission it opens the permissions panel and waits, except for the high score, and with
 * the permission it is posted at once. Posts are read through context.posts(), which first runs
 * the host for a moment, so answers to callbacks are in only after that call.
 */
#include <gmock/gmock.h>

#include "engine/data/Md5.h"
#include "fendle/events/OpenPanelEvent.h"
#include "fendle/service/CallsContext.h"

namespace fendle {
namespace {

using testing::ElementsAre;

// Counts up from "1", so ids(3) is "1", "2", "3" and ids(0) is empty.
std::vector<std::string> ids(int count) {
    std::vector<std::string> made;
    for (int id = 1; id <= count; ++id) {
        made.push_back(std::to_string(id));
    }
    return made;
}

// Records the permission named by each request for the permissions panel. The context stands first
// among the members because calls points into it, and because the listener has to be gone before
// the context is.
struct WebCalls : testing::Test {
    WebCalls() {
        engine::Scope& scope = listener;
        scope.listen(
            Context::dispatcher(), OpenPanelEvent::PERMISSIONS_PANEL,
            [this](const OpenPanelEvent& event) { panels.push_back(event.initObj.asText()); });
    }

    CallsContext context;
    CallsMap& calls = *context.calls;
    engine::Scope listener;
    std::vector<std::string> panels;
};

TEST_F(WebCalls, PostsTheEndpointsWithTheirFieldsAndTheSocialDigest) {
    context.connect("tok");
    std::vector<std::string> answers;
    context.answer = R"({"userQuery": {"inviteFriends": []}})";
    calls.getFBData({&listener, [&](const std::string& text) { answers.push_back(text); }});
    calls.deleteApprequests({"r1", "r2"});
    calls.changeLocale("pt");

    // Running the host in here also delivers the answer that the callback stores, so the answers
    // are checked after this line.
    const auto posts = context.posts();
    ASSERT_EQ(posts.size(), 3u);
    EXPECT_EQ(posts[0].path, "/getFBData");
    EXPECT_EQ(posts[0].fields["userId"].asText(), "1001");
    EXPECT_EQ(posts[0].fields["token"].asText(), "tok");
    // The social digest is the MD5 of id, token and secret joined without separators, here
    // "1001tok" followed by the secret.
    EXPECT_EQ(posts[0].fields["hash"].asText(),
              engine::Md5::hex(std::string("1001tok") + CallsContext::SECRET));
    EXPECT_THAT(answers, ElementsAre(context.answer));
    EXPECT_EQ(posts[1].path, "/deleteApprequests");
    // A list goes into its form field as JSON text.
    EXPECT_EQ(posts[1].fields["requestIdsJSON"].asText(), R"(["r1","r2"])");
    EXPECT_EQ(posts[2].path, "/changeLocale");
    // This endpoint takes the player's id as "uid", where getFBData takes it as "userId".
    EXPECT_EQ(posts[2].fields["uid"].asText(), "1001");
    EXPECT_EQ(posts[2].fields["lang_code"].asText(), "pt");
}

// There is room for one waiting share: the boss share replaces the level share, although both open
// the panel.
TEST_F(WebCalls, OnlyTheLatestShareWaitsForThePublishPermission) {
    context.connect("tok");
    calls.shareLevelComplete(3, 1200, 2);
    calls.shareBeatABoss(7);
    EXPECT_THAT(panels, ElementsAre("publish_actions", "publish_actions"));

    // A list of permissions without publish_actions posts nothing but keeps the share, which the
    // next answer then releases.
    calls.permissionsCallback("user_friends,email");
    EXPECT_TRUE(context.posts().empty()) << "an answer without publishing posted the share";
    calls.permissionsCallback("user_friends,publish_actions");
    const auto posts = context.posts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].path, "/service_og_post.php/defeat_boss");
    EXPECT_EQ(posts[0].fields["level_id"].asText(), "7");
    EXPECT_EQ(posts[0].fields["token"].asText(), "tok");
    EXPECT_TRUE(context.record()["hasPublishPermission"].asBool());

    // The permission is held from now on: the next share goes at once, with no panel.
    calls.shareUnlockZone(2);
    // posts() gathers everything since the start, so the newest post is the last path.
    EXPECT_EQ(context.paths().back(), "/service_og_post.php/unlock_zone");
    EXPECT_EQ(panels.size(), 2u);
}

TEST_F(WebCalls, APermissionStoredByAnEarlierRunPostsAtOnce) {
    // Written after the calls map was made, so the stored permission has to be looked up no
    // earlier than the first share.
    context.record().set("hasPublishPermission", true);
    context.connect("tok");
    calls.shareLevelComplete(1, 500, 3);
    calls.shareHighscore("1001", 900);
    EXPECT_TRUE(panels.empty());
    const auto posts = context.posts();
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].fields["stars"].asText(), "3");
    EXPECT_EQ(posts[1].path, "/service_og_post.php/post_highscore");
    EXPECT_EQ(posts[1].fields["score"].asText(), "900");
}

TEST_F(WebCalls, SharesNeedAConnectedPlayerAndTheHighScoreNeverWaits) {
    // There is no token yet, so this share is dropped without opening a panel.
    calls.shareUnlockBooster("smash");
    context.connect("tok");
    // Connected but without the permission: the high score is neither posted nor held, and no
    // panel asks for it.
    calls.shareHighscore("1001", 900);
    EXPECT_TRUE(panels.empty());
    // Granting the permission posts whatever share is waiting, so an empty list afterwards proves
    // that neither share was held.
    calls.setHasPublishPermission(true);
    EXPECT_TRUE(context.posts().empty()) << "a share from before the sign-in was kept";
}

TEST_F(WebCalls, CallsThePageOnlyWhenThereIsOneAndCutsTheLists) {
    auto& page = context.host.scriptedPage();
    calls.inviteFriends(ids(3));
    EXPECT_TRUE(page.calls().empty());

    page.setPresent(true);
    // Full screen is turned on here so that the check below can see it left by the time the calls
    // are done.
    context.host.profileDevice().setFullScreen(true);
    calls.inviteFriends(ids(60));
    calls.inviteFriends();
    // One id over the limit of 50, while the invitation above is well over it; both lists are cut
    // to the same size.
    calls.sendGifts("life", ids(51));
    calls.gotoURL("https://example.com/game", true);
    calls.likeMe();
    EXPECT_FALSE(Context::fullscreen());
    EXPECT_TRUE(CallsMap::hasLiked);

    const auto& made = page.calls();
    // Five calls for the five made since the page appeared: the invitation from before was not
    // kept for later.
    ASSERT_EQ(made.size(), 5u);
    EXPECT_EQ(made[0].function, "Vek_invite_js");
    EXPECT_EQ(ModelContext::json(made[0].arguments.at(0)).size(), CallsMap::MAX_FRIENDS);
    // An invitation without a list passes no argument at all, rather than an empty list.
    EXPECT_TRUE(made[1].arguments.empty());
    EXPECT_EQ(made[2].function, "Vek_send_gifts_js");
    EXPECT_EQ(made[2].arguments.at(0), "\"life\"");
    EXPECT_EQ(ModelContext::json(made[2].arguments.at(1)).size(), CallsMap::MAX_FRIENDS);
    // Arguments are JSON text, so a string keeps its quotes and a boolean has none.
    EXPECT_THAT(made[3].arguments, ElementsAre("\"https://example.com/game\"", "true"));
    EXPECT_EQ(made[4].function, "likeMe");
}

TEST_F(WebCalls, AsksWhetherThePlayerLikesThePageOnceTheGameDataIsIn) {
    auto& page = context.host.scriptedPage();
    page.setPresent(true);
    SetupMap setup;
    // Making the SetupMap asks nothing yet; the question waits for the game data, even when that
    // is an empty object.
    EXPECT_TRUE(page.calls().empty());
    setup.onGameDataLoaded(engine::Value::object({}));
    ASSERT_EQ(page.calls().size(), 1u);
    EXPECT_EQ(page.calls()[0].function, "isUserFan");
}

TEST_F(WebCalls, HearsThePagesCallbacks) {
    auto& page = context.host.scriptedPage();
    page.setPresent(true);
    calls.registerCallbacks();
    context.connect("tok");
    // Leaves a share waiting, so that the page's permission answer below has something to release.
    calls.shareLevelComplete(2, 100, 1);

    EXPECT_TRUE(page.callBack("likeCallback", {"true"}));
    EXPECT_TRUE(CallsMap::hasLiked);
    // The argument is JSON, hence the inner quotes. The answer takes the same way as a direct
    // permissionsCallback().
    EXPECT_TRUE(page.callBack("permissionsCallback", {"\"public_profile,publish_actions\""}));
    EXPECT_THAT(context.paths(), ElementsAre("/service_og_post.php/complete_level"));
    EXPECT_TRUE(page.callBack("awsStatsCallback", {"{}"}));
}

} // namespace
} // namespace fendle
