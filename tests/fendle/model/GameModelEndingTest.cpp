/*
 * Plays levels to their end and checks what the ending leaves behind: the result, the saved data,
 * the lives, the statistics and the events handed to the map screen. `Ending` builds a player from
 * JSON, drives `GameModel` through a level and records the events sent on the root. `ClipEnding`
 * adds layers and clips, so that the timing of the end animation can be tested by running the
 * host's clock. Events meant for the map travel as a list of plain values in the screen change,
 * and the last test checks how `PendingEvents::release` turns such values back into events.
 */
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "core/events/ScreenEvent.h"
#include "core/managers/LayersManager.h"
#include "core/managers/PopUpManager.h"
#include "engine/host/Bytes.h"
#include "fendle/events/GameEvent.h"
#include "fendle/events/MapEvent.h"
#include "fendle/events/OpenPanelEvent.h"
#include "fendle/events/TutorialEvent.h"
#include "fendle/model/PendingEvents.h"
#include "fendle/model/PlayContext.h"

namespace fendle {
namespace {

using engine::Value;
using testing::ElementsAre;
using testing::IsEmpty;

Value json(std::string_view text) {
    return PlayContext::json(text);
}

/// Levels of three kinds, thresholds 500, 900 and 990 of a score of 1000.
constexpr std::string_view LEVELS = R"([
    [1, "score", [50, 90, 99], {"score": 1000, "moves": 20}, "o o", null, ""],
    [2, "score", [50, 90, 99], {"score": 1000, "moves": 20}, "o o", null, ""],
    [3, "collect", [50, 90, 99], {"score": 1000, "moves": 10, "collect": [2]}, "o o", null, ""],
    [4, "score", [50, 90, 99], {"score": 1000, "moves": 20}, "o o", null, ""],
    [5, "score", [50, 90, 99], {"score": 1000, "moves": 20}, "o o", null, ""],
    [6, "boss", [50, 90, 99], {"score": 1000, "moves": 10}, "A O,O O", null, ""],
    [7, "score", [50, 90, 99], {"score": 1000, "moves": 20}, "o o", null, ""],
    [8, "score", [50, 90, 99], {"score": 1000, "moves": 20}, "o o", null, ""]])";

/// A player who plays one level to its end and hears what the end sends.
struct Ending : PlayContext {
    // `account` is the player's data as JSON, and "{}" is a player with nothing yet. Levels are
    // loaded before the player, and each test starts with 3 lives in 5 slots, so a life taken or
    // given back shows in the count.
    explicit Ending(std::string_view account, bool mobile = false,
                    const Context::InstanceMap& more = {})
        : PlayContext(mobile, more) {
        EXPECT_TRUE(levels().loadLevels(json(LEVELS)));
        user().loadUserData(json(account));
        lives().loadLives(Value::object({{"lives", 3}, {"lifeSlots", 5}}));
        GameModel::SCORING = json(R"({"removeIce": 1})");
        // Each end is kept as type, score and stars in one text, such as "endSuccess/985/2", so
        // that one comparison checks all three and the number of ends.
        root->addEventListener(
            GameEvent::END_GAME, engine::Owner::forever(), [this](const GameEvent& event) {
                ends.push_back(event.endType + "/" + std::to_string(event.score) + "/" +
                               std::to_string(event.stars));
            });
        root->addEventListener(core::ScreenEvent::CHANGE_SCREEN, engine::Owner::forever(),
                               [this](const core::ScreenEvent& event) {
                                   screens.push_back(event.screenName);
                                   // Only the last screen change's list is kept; these events wait
                                   // here and are not dispatched by the ending itself.
                                   pending = event.initObj["pendingEvents"];
                               });
    }
    /// Plays the level to the score and ends it.
    void finish(int level, int score, std::string_view ending) {
        // The order matters: the level has to be started and playing before the scoring event
        // counts. The table is then replaced so that a single `REMOVE_ICE` is worth the whole
        // score, which spares the test a real game.
        game().startGame(level, {});
        game().setPlaying(true);
        GameModel::SCORING = Value::object({{"removeIce", score}});
        root->dispatch(ScoreEvent::REMOVE_ICE);
        game().endGame(ending);
    }
    /// Each pending event as its type, a tutorial trigger with its value.
    std::vector<std::string> pendingTypes() const {
        std::vector<std::string> types;
        for (const Value& entry : pending.items()) {
            std::string type = entry["type"].asText();
            // The suffix tells apart entries that share a type: a trigger for level 3 reads
            // "triggerTutorial:3", and a share of a beaten boss reads "sharePanel:bossBeaten".
            if (entry["kind"].asText() == PendingEvents::TUTORIAL_KIND) {
                type += ":" + entry["triggerValue"].asText();
            }
            if (entry["initObj"]["shareType"].isText()) {
                type += ":" + entry["initObj"]["shareType"].asText();
            }
            types.push_back(type);
        }
        return types;
    }
    std::vector<std::string> ends;
    std::vector<std::string> screens;
    Value pending;
};

// 950 points pass the 900 threshold, hence two stars and a reached score, but the two pieces to
// collect are missing and the level is lost. The result's score is therefore 0, while the stars
// stay as a measure of how near it was.
TEST(GameModelEnding, ALostLevelScoresNothingButKeepsItsStarsAndGoals) {
    Ending ending(R"({"levelStars": [1, 1]})");
    ending.finish(3, 950, GameModel::END_MOVESOUT);
    const LevelResult& result = ending.game().levelResult();
    EXPECT_EQ(result.levelNo, 3);
    EXPECT_EQ(result.score, 0);
    EXPECT_EQ(result.xpPoints, 0);
    EXPECT_EQ(result.stars, 2);
    EXPECT_TRUE(result.scoreDone);
    EXPECT_FALSE(result.tasksDone);
    EXPECT_FALSE(result.isHighScore);
    EXPECT_FALSE(ending.game().started());
    EXPECT_FALSE(ending.game().playing());
    // The save call carries the two stars, yet the player's own record for level 3 stays at 0. Of
    // the 3 lives one is gone, with no `addLife` to bring it back.
    EXPECT_THAT(ending.queued(), ElementsAre("removeLife[]", "saveUserData[3,0,2]"));
    EXPECT_EQ(ending.user().getLevelStars(3), 0);
    EXPECT_EQ(ending.user().user()->failedAttempts, 1);
    EXPECT_EQ(ending.lives().fullLives(), 2) << "no life comes back";
    EXPECT_THAT(ending.calls->statTypes(), ElementsAre("attempts", "level_fail"));
    EXPECT_EQ(ending.calls->statOf("level_fail"),
              Value::object({{"level_id", 3}, {"fail_id", "endMovesOut"}}));
    EXPECT_THAT(ending.ends, ElementsAre("endMovesOut/0/2"));
    EXPECT_THAT(ending.screens, ElementsAre("mapScreen"));
    EXPECT_THAT(ending.pendingTypes(), ElementsAre("levelEndPanel", "triggerTutorial:3"));
}

// Replays level 2, where the player has one star and a best score of 900. 985 lies between 900 and
// 990, so it earns a second star and a new best, and the prize of 10 is for that one new star.
TEST(GameModelEnding, AWinSavesPaysForNewStarsAndGivesTheLifeBack) {
    Ending ending(R"({"levelStars": [1, 1, 1, 1, 1, 1, 1, 1], "highScores": [0, 900]})");
    ending.user().setFacebookId("me");
    ending.game().startGame(2, {});
    ending.game().setPlaying(true);
    GameModel::SCORING = Value::object({{"removeIce", 985}});
    ending.root->dispatch(ScoreEvent::REMOVE_ICE);
    // Set before `endGame`, because the statistics sent during the ending report it as
    // `num_bubbles`.
    ending.calls->movesAtEnding = 4;
    ending.game().endGame(GameModel::END_SUCCESS);
    const LevelResult& result = ending.game().levelResult();
    EXPECT_EQ(result.score, 985);
    // A tenth of the score, rounded down: 985 gives 98.
    EXPECT_EQ(result.xpPoints, 98);
    EXPECT_EQ(result.stars, 2);
    EXPECT_EQ(result.bestScore, 985);
    EXPECT_EQ(result.prize, 10);
    EXPECT_TRUE(result.isHighScore);
    EXPECT_TRUE(result.tasksDone);
    EXPECT_EQ(ending.user().coins(), 10);
    EXPECT_EQ(ending.lives().fullLives(), 3) << "the life came back";
    // The life is taken at the start and returned only after the win is saved, so the order of the
    // calls is part of the expectation.
    EXPECT_THAT(ending.queued(), ElementsAre("removeLife[]", "saveUserData[2,985,2]", "addLife[]"));
    EXPECT_THAT(ending.calls->statTypes(),
                ElementsAre("attempts", "stars_num", "score", "bubble_delta"));
    EXPECT_EQ(ending.calls->statOf("stars_num")["stars_ach"], Value("two_stars"));
    EXPECT_EQ(ending.calls->statOf("bubble_delta"),
              Value::object({{"level_id", 2}, {"num_bubbles", 4}, {"is_buyer", false}}));
    EXPECT_THAT(ending.calls->funnelSteps, ElementsAre("startLevel2", "level2Won"));
    // Sharing the score uses the social id set at the top of this test.
    EXPECT_THAT(ending.calls->shared, ElementsAre("me:985"));
    EXPECT_THAT(ending.ends, ElementsAre("endSuccess/985/2"));
    // All eight levels already have stars and the list has no ninth, so the tutorial trigger stays
    // at 8 and no `unlockLevel` is queued.
    EXPECT_THAT(ending.pendingTypes(), ElementsAre("levelEndPanel", "triggerTutorial:8"))
        << "a replay unlocks nothing";
}

// Leaving the level costs the life and is reported as a failed level, but nothing is saved and
// `failedAttempts` stays at 2, unlike a level lost by running out of moves.
TEST(GameModelEnding, QuittingSavesNothingButStillOpensTheLevelEnd) {
    Ending ending(R"({"failedAttempts": 2})");
    ending.finish(1, 100, GameModel::END_EXIT);
    EXPECT_THAT(ending.queued(), ElementsAre("removeLife[]"));
    EXPECT_EQ(ending.user().user()->failedAttempts, 2);
    EXPECT_THAT(ending.calls->statTypes(), ElementsAre("attempts", "level_fail"));
    EXPECT_THAT(ending.calls->funnelSteps, ElementsAre("levelStarted1", "exitLevel1"));
    EXPECT_THAT(ending.pendingTypes(), ElementsAre("levelEndPanel", "triggerTutorial:1"));
    EXPECT_EQ(ending.pending[0]["initObj"]["ending"], Value("endExit"));
    EXPECT_TRUE(ending.pending[0]["centerOnScreen"].asBool()) << "on the web";

    // The first end has already closed the game, so a repeated call must not send its events or
    // its statistics twice.
    ending.game().endGame(GameModel::END_EXIT);
    EXPECT_EQ(ending.ends.size(), 1u) << "a second end is ignored";
}

// The first star needs 500 points. 475 and 450 are 95 and 90 percent of that and count as close,
// while 425, at 85 percent, does not; 450 itself is included.
TEST(GameModelEnding, CountsALostLevelAsNearlyWonCloseToTheFirstStar) {
    struct Case {
        int score;
        bool nearly;
    };
    for (const Case& each : {Case{475, true}, Case{450, true}, Case{425, false}}) {
        // A new context for each score keeps the statistics of one case out of the next.
        Ending ending("{}");
        ending.finish(1, each.score, GameModel::END_NOMOVES);
        // Asking for a statistic that was not sent gives something other than an object, which is
        // how its absence is seen here.
        EXPECT_EQ(ending.calls->statOf("fuuu_factor").isObject(), each.nearly) << each.score;
    }
}

// Level 2 is listed for both a zone and the rating. Offline the zone's clouds and the unlocking
// still come, since the map can show them alone, but the rating panel is left out.
TEST(GameModelEnding, WinningTheNextLevelOfflineUnlocksItOnTheMap) {
    Ending ending(R"({"levelStars": [1]})", true);
    ending.setConfig(R"({"ZONE_UNLOCK_LEVELS": [2], "RATE_PANEL_LEVELS": [2]})");
    ending.host.setOffline(true);
    ending.finish(2, 600, GameModel::END_SUCCESS);
    EXPECT_THAT(ending.pendingTypes(),
                ElementsAre("levelEndPanel", "updateClouds", "unlockLevel", "triggerTutorial:3"));
    EXPECT_FALSE(ending.pending[0]["centerOnScreen"].asBool()) << "on mobile";
}

// Sets up every reason for a panel at level 6 at once, to pin the order in which they queue: the
// level end first, then friends and shares, and the map's own changes and the tutorial last.
TEST(GameModelEnding, LeavesTheSocialPanelsAndSharesForAConnectedWinner) {
    Ending ending(R"({"levelStars": [1, 1, 1, 1, 1], "photoPath": "me.png"})");
    ending.setConfig(R"({"STARS_PRIZE": [10, 25, 50], "INVITE_FRIENDS_LEVELS": [6],
                         "ZONE_UNLOCK_LEVELS": [3, 6], "RATE_PANEL_LEVELS": [6]})");
    // The player has rated already, so no rating panel appears although level 6 is listed for it.
    ending.user().rateGame();
    ending.user().setToken("token");
    ending.helpers().loadHelpers(json(R"([["wand", "inGame", 4, "cash", false, 7, {}, null, 2]])"));
    // Ann's 700 on level 6 beats the player's 600, and the panel for passing her still comes: her
    // scores end there, while the player moves on to level 7.
    Context::friendsModel().loadGameFriends(json(R"([
        {"userId": "f1", "username": "Ann", "photoPath": "ann.png",
         "highScores": [1, 1, 1, 1, 1, 700]}])"));
    Context::friendsModel().registerFacebookFriends(
        json(R"([{"uid": "f2", "first_name": "Bob"}])"));
    ending.finish(6, 600, GameModel::END_SUCCESS);
    EXPECT_THAT(ending.pendingTypes(),
                ElementsAre("levelEndPanel", "passedFriendPanel", "inviteFriendsPanel",
                            "sharePanel:bossBeaten", "sharePanel:zoneUnlocked",
                            "sharePanel:boosterUnlocked", "updateClouds", "unlockLevel",
                            "triggerTutorial:7"));
    EXPECT_EQ(ending.pending[1]["initObj"], Value::object({{"friendName", "Ann"},
                                                           {"friendId", "f1"},
                                                           {"level", 6},
                                                           {"myPicturePath", "me.png"},
                                                           {"opponentPicturePath", "ann.png"}}));
    // Level 6 is the second entry of `ZONE_UNLOCK_LEVELS`, so the zone is 2.
    EXPECT_EQ(ending.pending[4]["initObj"]["zone"], Value(2));
    EXPECT_EQ(ending.pending[5]["initObj"]["helperId"], Value("wand"));
    EXPECT_EQ(ending.pending[5]["initObj"]["footer"], Value("helper_wand_descr"));
}

// Level 4 is due for both panels, and the rating goes first. The like takes its place once the
// player has rated, so the two never appear together here.
TEST(GameModelEnding, OffersTheRatingOrElseTheLikeOnceAtTheirLevels) {
    Ending rate(R"({"levelStars": [1, 1, 1]})");
    rate.setConfig(R"({"RATE_PANEL_LEVELS": [4], "LIKE_PANEL_LEVELS": 2})");
    rate.finish(4, 600, GameModel::END_SUCCESS);
    EXPECT_THAT(rate.pendingTypes(),
                ElementsAre("levelEndPanel", "ratePanel", "unlockLevel", "triggerTutorial:5"));

    Ending like(R"({"levelStars": [1, 1, 1], "ratings": {"OtherOS": true}})");
    like.setConfig(R"({"RATE_PANEL_LEVELS": [4], "LIKE_PANEL_LEVELS": 2})");
    like.finish(4, 600, GameModel::END_SUCCESS);
    EXPECT_THAT(like.pendingTypes(),
                ElementsAre("levelEndPanel", "likePanel", "unlockLevel", "triggerTutorial:5"));

    // With the rating done and `LIKE_PANEL_LEVELS` at 0, neither panel is offered.
    Ending never(R"({"levelStars": [1, 1, 1], "ratings": {"OtherOS": true}})");
    never.setConfig(R"({"LIKE_PANEL_LEVELS": 0})");
    never.finish(4, 600, GameModel::END_SUCCESS);
    EXPECT_THAT(never.pendingTypes(),
                ElementsAre("levelEndPanel", "unlockLevel", "triggerTutorial:5"));
}

// The callback has to come during the call itself, before the host runs at all; a caller waiting
// for a missing clip would otherwise never go on. The 3 seconds afterwards show that no timer
// calls it again.
TEST(GameModelEnding, WithoutTheClipTheFinaleCallsBackAtOnceAndOnce) {
    Ending ending("{}");
    int calls = 0;
    engine::Scope owner;
    ending.game().showFinalAnimation({&owner, [&] { ++calls; }});
    EXPECT_EQ(calls, 1);
    ending.host.run(3);
    EXPECT_EQ(calls, 1);
}

/// A level end whose clips stand in the layers over a backdrop.
struct ClipEnding : Ending {
    // The pop-up manager is built on the layers just added, so the layers have to come first. With
    // both in the container the ending can place its clip and the backdrop behind it.
    ClipEnding()
        : Ending("{}", false, [](Context::Container& container) {
              auto& layers = container.add<core::LayersManager>(
                  std::make_shared<core::LayersManager>(&Context::root()));
              container.add<core::PopUpManager>(std::make_shared<core::PopUpManager>(&layers));
          }) {}
    /// Loads a clip of so many frames at 30 a second under the name.
    void loadClip(const std::string& name, int frames) {
        // The clip is a minimal one with no layers, since only its length matters: 30 frames last
        // one second, 15 half a second. It does not loop, so it has an end to wait for.
        const std::string path = "/assets/clips/" + name + ".json";
        const std::string clip = fmt::format(
            R"({{"main": "{0}", "clips": {{"{0}": {{"frames": {1}, "loops": false, "layers": []}}}}}})",
            name, frames);
        // The asset has to be in the memory files before the manager asks for it; the two paths
        // differ only by the leading dot.
        host.memoryFiles().addAsset("." + path, engine::bytesOf(clip));
        Context::assetsManager().loadVectorClip(
            name, path, nullptr,
            {&owner, [](const engine::Failure& failure) { ADD_FAILURE() << failure.message; }});
        // Loading completes while the host runs. The check after it stops a clip that failed to
        // load from passing for the case without a clip, where the ending does not wait.
        host.run(0.1);
        ASSERT_NE(Context::assetsManager().getVectorClip(name), nullptr);
    }
    engine::Scope owner;
    // Both conditions are needed, as a backdrop that exists but hangs under no parent is not on
    // the screen.
    bool backdropShows() {
        return Context::popUpManager().backgroundScreen() != nullptr &&
               Context::popUpManager().backgroundScreen()->parent() != nullptr;
    }
};

TEST(GameModelEnding, SendsItsEventsOnceTheClipIsOverOrCutOff) {
    struct Case {
        int frames;
        double over;
    };
    // A clip of one second lingers half a second; one of twenty is cut off after four and a half.
    for (const Case& each : {Case{30, 1.5}, Case{600, GameModel::LEVEL_END_GUARD}}) {
        ClipEnding ending;
        ending.loadClip("LevelComplete", each.frames);
        ending.finish(1, 600, GameModel::END_SUCCESS);
        EXPECT_TRUE(ending.backdropShows());
        ending.host.run(each.over - 0.2);
        EXPECT_THAT(ending.ends, IsEmpty()) << each.frames;
        ending.host.run(0.4);
        EXPECT_THAT(ending.ends, ElementsAre("endSuccess/600/1")) << each.frames;
        EXPECT_THAT(ending.screens, ElementsAre("mapScreen"));
        EXPECT_FALSE(ending.backdropShows());
        // Takes the short clip's case beyond the 4.5 seconds of the guard as well, so a guard left
        // running after the clip's own end would show up as a second event.
        ending.host.run(6);
        EXPECT_EQ(ending.ends.size(), 1u) << "sent once";
    }
}

// The clip lasts half a second, yet at 0.8 seconds the callback is still held back, and by 1.2 it
// has come. The last run checks that it does not come again.
TEST(GameModelEnding, CallsBackOnceTheFinaleIsOver) {
    ClipEnding ending;
    ending.loadClip("GrandFinale", 15);
    int calls = 0;
    engine::Scope owner;
    ending.game().showFinalAnimation({&owner, [&] { ++calls; }});
    ending.host.run(0.8);
    EXPECT_EQ(calls, 0);
    ending.host.run(0.4);
    EXPECT_EQ(calls, 1);
    ending.host.run(3);
    EXPECT_EQ(calls, 1);
}

// Builds the entries with the same helpers that name the kinds, and releases them in order on the
// root. The fourth has a kind that nothing knows and must pass without an event or an error, which
// leaves three heard.
TEST(PendingEvents, ReleaseEachEntryAsTheEventItStandsFor) {
    PlayContext context;
    std::vector<std::string> heard;
    context.root->addEventListener(OpenPanelEvent::LEVEL_END_PANEL, engine::Owner::forever(),
                                   [&](const OpenPanelEvent& event) {
                                       // The suffix appears only for a centred panel, so
                                       // "panel:endBlow" alone shows that the `false` given to
                                       // `openPanel` survived the trip through plain data.
                                       heard.push_back("panel:" + event.initObj["ending"].asText() +
                                                       (event.centerOnScreen ? ":centred" : ""));
                                   });
    context.root->addEventListener(MapEvent::UNLOCK_LEVEL, engine::Owner::forever(),
                                   [&] { heard.push_back("unlockLevel"); });
    context.root->addEventListener(
        TutorialEvent::TRIGGER_TUTORIAL, engine::Owner::forever(), [&](const TutorialEvent& event) {
            heard.push_back(event.trigger + ":" + event.triggerValue.asText());
        });
    for (const Value& entry :
         {PendingEvents::openPanel("levelEndPanel", Value::object({{"ending", "endBlow"}}), false),
          PendingEvents::mapEvent("unlockLevel"), PendingEvents::tutorialTrigger("returnToMap", 7),
          Value::object({{"kind", "unknown"}})}) {
        PendingEvents::release(entry, *context.root);
    }
    EXPECT_THAT(heard, ElementsAre("panel:endBlow", "unlockLevel", "returnToMap:7"));
}

} // namespace
} // namespace fendle
