// The share, rate and like prompts, the sign-in panels, and the prompts that a level leaves.

#include <gmock/gmock.h>

#include "core/managers/PopUpManager.h"
#include "engine/base/Actor.h"
#include "fendle/controller/LoadController.h"
#include "fendle/events/ScoreEvent.h"
#include "fendle/events/TutorialEvent.h"
#include "fendle/events/UserEvent.h"
#include "fendle/model/FriendsModel.h"
#include "fendle/model/GameModel.h"
#include "fendle/model/UserModel.h"
#include "fendle/service/CallsMap.h"
#include "fendle/view/panels/LoginPanels.h"
#include "fendle/view/panels/PanelFixture.h"
#include "fendle/view/panels/SocialPrompts.h"

namespace fendle {
namespace {

using Build = PanelFixture::Build;
using engine::Value;
using testing::Contains;
using testing::ElementsAre;

/// The return-to-map triggers heard while it lives.
struct Triggers : engine::Actor {
    Triggers() {
        // The listener captures this, so the object has to stay where it was built while it is
        // listening.
        listen(Context::dispatcher(), TutorialEvent::TRIGGER_TUTORIAL,
               [this](const TutorialEvent& event) {
                   // Trigger and value are joined by a space, so a trigger returnToMap with the
                   // value 13 is kept as "returnToMap 13".
                   heard.push_back(event.trigger + " " + event.triggerValue.asText());
               });
    }
    std::vector<std::string> heard;
};

// Opens a pop-up through its event, as the game does, and lets the host run before looking for it.
// The result is whatever panel the fixture finds, of any type, or null, so callers cast it to the
// type they expect and check that before use.
core::Panel* openOn(PanelFixture& game, std::string_view id, Value initObj = nullptr) {
    OpenPanelEvent event;
    event.initObj = std::move(initObj);
    Context::dispatcher()->dispatch(OpenPanelEvent::Type(id), event);
    game.chain.host().run(1);
    return game.find<core::Panel>();
}

// Saves a score for the levels 1 to last in turn. The current level is set first because
// saveUserScore is given no level of its own. With last at 0 nothing is saved.
void completeLevels(int last) {
    UserModel& user = Context::userModel();
    for (int level = 1; level <= last; ++level) {
        user.setCurrentLevel(level);
        user.saveUserScore(1000, 1);
    }
}

// Compares the function's name alone; the arguments of the call are not looked at.
bool pageWasCalled(PanelFixture& game, const std::string& function) {
    for (const auto& call : game.chain.pageCalls()) {
        if (call.function == function) {
            return true;
        }
    }
    return false;
}

TEST(SocialPrompts, RatingPaysTheBonusOnceAndHandsOverToTheTutorials) {
    PanelFixture game(Build::Web, false, true);
    ASSERT_TRUE(game.loaded);
    UserModel& user = Context::userModel();
    completeLevels(12);
    // Read after the levels are completed, so that coins which those may have brought do not count
    // towards the bonus.
    const int coins = user.coins();
    ASSERT_FALSE(user.hasRated());
    auto* panel = dynamic_cast<RatePanel*>(openOn(game, RatePanel::ID));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->bodyText(), "Rate it and get 50 coins!");
    // Starts listening after the panel is open, so what is heard comes from the tap and what
    // follows it.
    Triggers triggers;
    game.tap(*panel->actionButton());
    EXPECT_FALSE(panel->actionButton()->isEnabled()) << "a second tap does nothing";
    EXPECT_EQ(user.coins(), coins + Context::config()["RATE_PANEL_BONUS"].asInt());
    EXPECT_TRUE(user.hasRated());
    EXPECT_TRUE(pageWasCalled(game, "Vek_go_to"));
    // ElementsAre wants exactly this one entry, so a second trigger would fail as well. Levels 1
    // to 12 are completed, which makes 13 the value handed over.
    EXPECT_THAT(triggers.heard, ElementsAre("returnToMap 13"));
}

TEST(SocialPrompts, EveryPromptButTheShareHandsOverToTheTutorialsHoweverItCloses) {
    struct Case {
        std::string_view id;
        Value initObj;
        // Whether closing this prompt has to send the return-to-map trigger; false for the share
        // alone.
        bool triggers;
    };
    const Case cases[] = {
        {RatePanel::ID, nullptr, true},
        {LikePanel::ID, nullptr, true},
        {PassedFriendPanel::ID,
         Value::object({{"friendName", "Bob"}, {"friendId", "f1"}, {"level", 4}}), true},
        {SharePanel::ID, Value::object({{"shareType", "shareBossBeaten"}, {"level", 4}}), false},
    };
    // The three ways a prompt can close: its own button, the manager closing that one panel, and
    // the manager closing all of them.
    enum class Road { CloseButton, PopUpManager, AllPanels };
    // One game serves all twelve rounds, three roads by four prompts, so each round must leave its
    // prompt closed before the next one opens.
    PanelFixture game(Build::Web);
    ASSERT_TRUE(game.loaded);
    for (const Road road : {Road::CloseButton, Road::PopUpManager, Road::AllPanels}) {
        for (const Case& each : cases) {
            auto* panel = dynamic_cast<SocialPrompt*>(openOn(game, each.id, each.initObj));
            ASSERT_NE(panel, nullptr) << each.id;
            // A new listener for each round, so that the count starts from zero.
            Triggers triggers;
            if (road == Road::CloseButton) {
                game.tap(*panel->closeButtonView());
            } else if (road == Road::PopUpManager) {
                Context::popUpManager().closePanel(panel);
            } else {
                Context::popUpManager().closeAllPanels();
            }
            // The panel is asked right after the close and before the host runs on, while the
            // pointer from openOn can still be used.
            EXPECT_TRUE(panel->isClosing()) << each.id;
            EXPECT_EQ(triggers.heard.size(), each.triggers ? 1U : 0U)
                << each.id << " road " << static_cast<int>(road);
            game.chain.host().run(1);
            // Counted again once the host has run, as the end of the closing must not send the
            // trigger a second time.
            EXPECT_EQ(triggers.heard.size(), each.triggers ? 1U : 0U) << "once: " << each.id;
        }
    }
}

TEST(SocialPrompts, ALikeIsKeptForTheRun) {
    PanelFixture game(Build::Web, false, true);
    ASSERT_TRUE(game.loaded);
    // The flag is static and outlives the fixture, so it is cleared before the tap and again at
    // the end, to keep this like out of other tests.
    CallsMap::hasLiked = false;
    auto* panel = dynamic_cast<LikePanel*>(openOn(game, LikePanel::ID));
    ASSERT_NE(panel, nullptr);
    game.tap(*panel->actionButton());
    EXPECT_TRUE(CallsMap::hasLiked);
    EXPECT_TRUE(pageWasCalled(game, "likeMe"));
    EXPECT_TRUE(panel->isClosing());
    CallsMap::hasLiked = false;
}

TEST(SocialPrompts, EachShareGoesToItsFeedPathOnceThePermissionIsThere) {
    struct Case {
        Value initObj;
        std::string path;
    };
    const Case cases[] = {
        {Value::object({{"shareType", "shareBossBeaten"}, {"level", 20}}), "/defeat_boss"},
        {Value::object({{"shareType", "shareZoneUnlocked"}, {"zone", 3}}), "/unlock_zone"},
        {Value::object({{"shareType", "shareBoosterUnlocked"}, {"helperId", "smash"}}),
         "/unlock_booster"},
    };
    PanelFixture game(Build::Web);
    ASSERT_TRUE(game.loaded);
    // With the permission already there, the tap leads straight to the post and no permissions
    // panel has to be answered.
    Context::callsMap().setHasPublishPermission(true);
    for (const Case& each : cases) {
        auto* panel = dynamic_cast<SharePanel*>(openOn(game, SharePanel::ID, each.initObj));
        ASSERT_NE(panel, nullptr) << each.path;
        EXPECT_EQ(panel->picture(), nullptr) << "no picture was named";
        game.tap(*panel->actionButton());
        EXPECT_FALSE(panel->actionButton()->isEnabled());
        game.chain.host().run(1);
        // The three paths differ, so a post left in the list by an earlier case cannot satisfy a
        // later one.
        EXPECT_THAT(game.chain.serverPaths(), Contains("/service_og_post.php" + each.path));
    }
}

TEST(SocialPrompts, AShareWithoutThePermissionWaitsForTheGrant) {
    PanelFixture game(Build::Web, false, true);
    ASSERT_TRUE(game.loaded);
    // Sets the opposite start to the test above: the tap on share now has to bring up the
    // permissions panel instead of posting.
    Context::callsMap().setHasPublishPermission(false);
    auto* share = dynamic_cast<SharePanel*>(openOn(
        game, SharePanel::ID,
        Value::object({{"shareType", "shareBossBeaten"}, {"level", 20}, {"subtitle", "x"}})));
    ASSERT_NE(share, nullptr);
    game.tap(*share->actionButton());
    game.chain.host().run(1);
    auto* permissions = game.find<PermissionsPanel>();
    ASSERT_NE(permissions, nullptr);
    game.tap(*permissions->requestButton());
    EXPECT_TRUE(permissions->isClosing());
    EXPECT_TRUE(pageWasCalled(game, "requestMissingPermissions"));
    game.chain.host().run(1);
    const std::string post = "/service_og_post.php/defeat_boss";
    // Asking for the permission is not yet having it. The post must still be absent here, or the
    // check after the grant would prove nothing.
    EXPECT_THAT(game.chain.serverPaths(), testing::Not(Contains(post)));
    // Stands in for the page's answer: the granted permissions come as one comma-separated text,
    // with publish_actions among them. The share that was waiting is then posted without another
    // tap.
    Context::callsMap().permissionsCallback("public_profile,publish_actions");
    game.chain.host().run(1);
    EXPECT_THAT(game.chain.serverPaths(), Contains(post));
}

TEST(LoginPanels, TheWelcomeStartsTheSignInAndTheCoverShowsItsFailure) {
    PanelFixture game(Build::Landscape);
    ASSERT_TRUE(game.loaded);
    auto* welcome = dynamic_cast<WelcomePanel*>(openOn(game, WelcomePanel::ID));
    ASSERT_NE(welcome, nullptr);
    // No login service answers on this device: the cover says so and lets the player go.
    game.tap(*welcome->facebookButton());
    // Both ways out of the welcome are shut after the tap, so a second press cannot start another
    // sign-in or leave as a guest.
    EXPECT_FALSE(welcome->facebookButton()->isEnabled());
    EXPECT_FALSE(welcome->missOutButton()->isEnabled());
    EXPECT_TRUE(welcome->isClosing());
    game.chain.host().run(1);
    auto* cover = game.find<ConnectingPanel>();
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->hasFailed());
    EXPECT_EQ(cover->titleText(), "Not signed in");
    ASSERT_TRUE(cover->okButton()->visible());
    // Passes when the cover has no indicator at all as well as when it has a hidden one.
    EXPECT_FALSE(cover->indicator() != nullptr && cover->indicator()->visible());
    game.tap(*cover->okButton());
    EXPECT_TRUE(cover->isClosing());

    // A cover that waits closes when the player's data is in, also after a failure.
    auto* next = dynamic_cast<ConnectingPanel*>(openOn(game, ConnectingPanel::ID));
    ASSERT_NE(next, nullptr);
    // The new cover starts in its waiting state, without the button that the failed one showed.
    EXPECT_FALSE(next->okButton()->visible());
    Context::dispatcher()->dispatch(UserEvent::USER_LOGIN_FAILED);
    Context::dispatcher()->dispatch(UserEvent::USER_LOADED);
    EXPECT_TRUE(next->isClosing());
}

TEST(LoginPanels, AGuestWhoSignsInKeepsTheProgress) {
    PanelFixture game(Build::Landscape);
    ASSERT_TRUE(game.loaded);
    ASSERT_TRUE(Context::isRegisteredGuest());
    // Played as a guest before the sign-in, so that there is progress to carry over to the
    // account.
    completeLevels(3);
    // Creates the account on the test server. Its token and id are then given to the scripted
    // social network, so that the sign-in in the game leads to this same player.
    const server::testing::Player ada = game.chain.server.client().signIn("Ada");
    hosts::ScriptedSocial& social = game.chain.host().scriptedSocial();
    social.setSupported(true);
    social.setSignInToken(ada.token);
    social.setProfile(R"({"id": ")" + ada.id + R"("})");
    auto* welcome = dynamic_cast<WelcomePanel*>(openOn(game, WelcomePanel::ID));
    ASSERT_NE(welcome, nullptr);
    int covers = 0;
    int loaded = 0;
    engine::Actor hearing;
    hearing.listen(Context::dispatcher(), OpenPanelEvent::CONNECTING_PANEL,
                   [&covers] { ++covers; });
    hearing.listen(Context::dispatcher(), UserEvent::USER_LOADED, [&loaded] { ++loaded; });
    game.tap(*welcome->facebookButton());
    // Waits for both the player's data and the end of the cover, since one alone could come before
    // the other.
    ASSERT_TRUE(
        game.chain.runUntil([&] { return loaded > 0 && game.find<ConnectingPanel>() == nullptr; }));
    // One cover has to last through the whole sign-in, so a second opening on the way counts as a
    // failure.
    EXPECT_EQ(covers, 1);
    EXPECT_EQ(Context::userModel().userId(), ada.id);
    EXPECT_FALSE(Context::isRegisteredGuest());
    EXPECT_EQ(Context::userModel().maxCompletedLevel(), 3);

    // The account keeps the guest's levels on the server, for the next start.
    game.chain.stop();
    // Starts the game again as on a mobile device. The levels found afterwards are checked against
    // the same account id.
    game.chain.start({.mobile = true});
    ASSERT_TRUE(game.chain.runUntil([] { return Context::loadController().gameDataLoaded(); }));
    // Waited for separately, as the levels need not be in at the moment the game data is loaded.
    ASSERT_TRUE(game.chain.runUntil([] { return Context::userModel().maxCompletedLevel() == 3; }));
    EXPECT_EQ(Context::userModel().userId(), ada.id);
}

/// Wins the level with the score, as the board would report it.
void winLevel(int level, int score) {
    GameModel& play = Context::gameModel();
    Context::userModel().setCurrentLevel(level);
    play.startGame(level, {});
    play.setPlaying(true);
    // The scoring table is static, so it is swapped for one with a single entry worth the wanted
    // score, and put back before the game ends. One REMOVE_ICE event then brings the score: with
    // 100000 in the table, one dispatch is enough.
    const Value scoring = GameModel::SCORING;
    GameModel::SCORING = Value::object({{std::string(ScoreEvent::REMOVE_ICE.name), score}});
    Context::dispatcher()->dispatch(ScoreEvent::REMOVE_ICE);
    GameModel::SCORING = scoring;
    play.endGame(GameModel::END_SUCCESS);
}

/// Signs the device's guest in to the social network as a player of the server, before any
/// level is played, so that nothing is merged.
bool signInOnTheDevice(PanelFixture& game) {
    const server::testing::Player bea = game.chain.server.client().signIn("Bea");
    hosts::ScriptedSocial& social = game.chain.host().scriptedSocial();
    social.setSupported(true);
    social.setSignInToken(bea.token);
    social.setProfile(R"({"id": ")" + bea.id + R"("})");
    int loaded = 0;
    engine::Actor hearing;
    hearing.listen(Context::dispatcher(), UserEvent::USER_LOADED, [&loaded] { ++loaded; });
    Context::userModel().loginUser();
    return game.chain.runUntil([&] {
        // All three must hold: the data has come, the cover is gone, and the player counts as
        // connected. The caller gets what runUntil returns and has to check it.
        return loaded > 0 && game.find<ConnectingPanel>() == nullptr && Context::isFBConnected();
    });
}

TEST(SocialPrompts, EachOpensAfterTheLevelThatCallsForIt) {
    struct Case {
        const char* what;
        Build build;
        int level;
        // The prompt that has to be among those opened; others may open beside it.
        std::string expected;
    };
    const Case cases[] = {
        {"a level of the rating list", Build::Web, 12, "ratePanel"},
        {"a level of the like list, rated before", Build::Web, 15, "likePanel"},
        {"the last level of a zone", Build::Web, 20, "sharePanel"},
        {"a level where a friend stands", Build::Web, 8, "passedFriendPanel"},
        {"a level of the rating list, on a device", Build::Landscape, 12, "ratePanel"},
        {"the last level of a zone, on a device", Build::Landscape, 20, "sharePanel"},
        {"a level where a friend stands, on a device", Build::Landscape, 8, "passedFriendPanel"},
    };
    for (const Case& each : cases) {
        // A new game for each case, so levels, ratings and friends from one do not reach the next.
        PanelFixture game(each.build);
        ASSERT_TRUE(game.loaded);
        // The rating asks nothing of the social network; the posts want the player in it.
        if (each.build != Build::Web && each.expected != "ratePanel") {
            ASSERT_TRUE(signInOnTheDevice(game)) << each.what;
        }
        CallsMap::hasLiked = false;
        // Completes everything below the level to be won: for level 12 these are 1 to 11, so 12
        // itself is won for the first time.
        completeLevels(each.level - 1);
        // Level 15 is the case of the like prompt, and the game is marked as rated so that the
        // rating does not stand in its way.
        if (each.level == 15) {
            Context::userModel().rateGame();
        }
        // A friend whose farthest level is this one.
        Value scores = Value::list({});
        // Eight scores put Bob at level 8 in all cases, so he is met just where level 8 is won.
        // His 100 lies far below the 100000 of the win.
        for (int level = 1; level <= 8; ++level) {
            scores.push(100);
        }
        Context::friendsModel().loadGameFriends(Value::list(
            {Value::object({{"userId", "bob"}, {"username", "Bob"}, {"highScores", scores}})}));
        std::vector<std::string> opened;
        engine::Actor hearing;
        // The listeners are in place before the level is won, and note the names in the order in
        // which the pop-ups open.
        for (const auto* id : {&OpenPanelEvent::LEVEL_END_PANEL, &OpenPanelEvent::RATE_PANEL,
                               &OpenPanelEvent::LIKE_PANEL, &OpenPanelEvent::SHARE_PANEL,
                               &OpenPanelEvent::PASSED_FRIEND_PANEL}) {
            hearing.listen(Context::dispatcher(), *id,
                           [&opened, name = id->name] { opened.emplace_back(name); });
        }
        winLevel(each.level, 100000);
        // The map lets each pop-up out once the one before has closed.
        for (int step = 0; step < 12; ++step) {
            game.chain.host().run(1.5);
            // A panel that is already closing is left alone, so it is not closed a second time
            // while it goes.
            if (auto* panel = game.find<core::Panel>(); panel != nullptr && !panel->isClosing()) {
                panel->close();
            }
        }
        // Has to come before front(), which must not be called on an empty vector.
        ASSERT_FALSE(opened.empty()) << each.what;
        EXPECT_EQ(opened.front(), "levelEndPanel") << each.what;
        EXPECT_THAT(opened, Contains(each.expected)) << each.what;
        CallsMap::hasLiked = false;
    }
}

} // namespace
} // namespace fendle
