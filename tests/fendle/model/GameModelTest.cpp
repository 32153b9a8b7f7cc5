/*
 * Checks how GameModel turns the board's reports into score, goals and endings. A Table loads a
 * catalogue and a player into a PlayContext and registers listeners on its root; the tests then
 * dispatch ScoreEvents there, as the board would, and compare the model's counters and the list of
 * heard events in order of arrival. Reports count only while a level is both started and in play,
 * which is the state play() sets up. A second startGame is ignored while a level runs, so a test
 * that moves on to another level within one Table calls endGame first.
 */
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "fendle/events/GameEvent.h"
#include "fendle/events/OpenAlertEvent.h"
#include "fendle/events/ScoreEvent.h"
#include "fendle/model/PlayContext.h"

namespace fendle {
namespace {

using engine::Value;
using testing::ElementsAre;
using testing::IsEmpty;

Value json(std::string_view text) {
    return PlayContext::json(text);
}

/// One level of each mode, thresholds 500, 750 and 900 unless said.
constexpr std::string_view LEVELS = R"([
    [1, "score", [50, 75, 90], {"score": 1000, "moves": 20}, "o o", null, ""],
    [2, "jelly", [50, 75, 90], {"score": 1000, "moves": 15}, "j J o,o o o", null, ""],
    [3, "collect", [50, 75, 90], {"score": 1000, "moves": 10, "collect": [2, 1]}, "o o", null, ""],
    [4, "tasks", [50, 75, 90], {"score": 1000, "moves": 10,
        "tasks": [{"taskType": "colorTask", "target": 2, "amount": 3},
                  {"taskType": "colorTask", "target": "2", "amount": 1},
                  {"taskType": "gingerbreadTask", "target": "men", "amount": 1}],
        "failedAttempts": "3,5,8", "addMoves": "2,4,6"}, "o o", null, ""],
    [5, "combos", [50, 75, 90], {"score": 1000, "moves": 10,
        "combos": [{"color": 1, "amount": 5}, {"color": 2, "amount": 4}]}, "o o", null, ""],
    [6, "boss", [50, 75, 90], {"score": 1000, "moves": 10}, "A O,O O", null, ""],
    [7, "captured", [50, 75, 90], {"score": 1000, "moves": 10}, "#:3 o,@:2 o", null, ""],
    [8, "time", [50, 75, 90], {"score": 1000, "time": 60}, "o o", null, ""],
    [9, "tasks", [50, 75, 90], {"score": 1000, "moves": 10, "tasks": []}, "o o", null, ""],
    [10, "score", [50, 75, 90], {"score": 1000, "moves": 10}, "o o", null, ""]])";

/// A player at a catalogue of every mode, with the board's reports at hand.
struct Table : PlayContext {
    // The account is JSON text, so a test can give stars or failed attempts. The listeners are
    // added after the loads, so nothing sent during loading can reach heard.
    explicit Table(std::string_view account = "{}") {
        EXPECT_TRUE(levels().loadLevels(json(LEVELS)));
        user().loadUserData(json(account));
        lives().loadLives(Value());
        // SCORING is static and outlives the Table, and one test replaces it halfway. Setting it
        // here gives each new Table the same points again.
        GameModel::SCORING = json(R"({"match": [10, 20, 30], "removeIce": 50, "removeJelly": 0})");
        listenTo(ScoreEvent::SCORE_UPDATE, "scoreUpdate");
        listenTo(ScoreEvent::COMBOS_UPDATE, "combosUpdate");
        listenTo(ScoreEvent::MOVES_LEFT_CHANGE, "movesLeftChange");
        // Records the target as text, so a task with the number 2 shows up as "tasksUpdate:2".
        root->addEventListener(
            ScoreEvent::TASKS_UPDATE, engine::Owner::forever(), [this](const ScoreEvent& event) {
                heard.push_back("tasksUpdate:" + event.taskUpdate["target"].asText());
            });
        // The flag is kept in the entry because the tests tell two pauses apart by it:
        // "pauseGame:1" when a level ends, "pauseGame:0" when the time runs out.
        root->addEventListener(GameEvent::PAUSE_GAME, engine::Owner::forever(),
                               [this](const GameEvent& event) {
                                   heard.push_back("pauseGame:" + std::to_string(event.lockBoard));
                               });
        listenTo(GameEvent::RESUME_GAME, "resumeGame");
        listenTo(GameEvent::CHECK_ENDING_AND_RESHUFFLE, "checkEndingAndReshuffle");
        listenTo(GameEvent::DETONATOR_AVAILABILITY_CHANGE, "detonatorAvailabilityChange");
        listenTo(OpenAlertEvent::OUT_OF_MOVES_ALERT, "outOfMovesAlert");
    }
    // For events whose arrival alone matters: the listener takes no argument and writes down the
    // name. It holds its own copy of the name, since it is called long after this function has
    // returned.
    template <class Payload>
    void listenTo(const engine::EventType<Payload>& type, const std::string& name) {
        root->addEventListener(type, engine::Owner::forever(),
                               [this, name] { heard.push_back(name); });
    }
    /// Starts the level and puts it in play.
    void play(int level) {
        // Both steps are needed, since a started level that is not in play counts nothing.
        // Clearing heard drops what an earlier level left there, such as the "pauseGame:1" of its
        // endGame.
        game().startGame(level, {});
        game().setPlaying(true);
        heard.clear();
    }
    void report(const ScoreEvent::Type& type, ScoreEvent event = {}) {
        root->dispatch(type, std::move(event));
    }
    std::vector<std::string> heard;
};

TEST(GameModel, StartsALevelWithTheCountersOfItsMode) {
    // The expected counters stand in the order of the fields; a counter that the mode does not use
    // must be 0.
    struct Case {
        int level;
        int moves, time, jelly, bosses, captured, capturedMatches, collectables, tasks, combos;
    };
    // The goals follow from the level rows: "j" and "J" make 2 jellies, collect [2, 1] makes 3
    // collectables, and "#:3" with "@:2" makes 2 captured pieces needing 3 + 2 = 5 matches. Level
    // 8 has a time and no moves, so its moves are 0.
    for (const Case& each :
         {Case{1, 20, 0, 0, 0, 0, 0, 0, 0, 0}, Case{2, 15, 0, 2, 0, 0, 0, 0, 0, 0},
          Case{3, 10, 0, 0, 0, 0, 0, 3, 0, 0}, Case{4, 10, 0, 0, 0, 0, 0, 0, 3, 0},
          Case{5, 10, 0, 0, 0, 0, 0, 0, 0, 2}, Case{6, 10, 0, 0, 1, 0, 0, 0, 0, 0},
          Case{7, 10, 0, 0, 0, 2, 5, 0, 0, 0}, Case{8, 0, 60, 0, 0, 0, 0, 0, 0, 0}}) {
        // A new Table for each case, because a level that is still running would make the next
        // startGame do nothing.
        Table table;
        table.game().startGame(each.level, {"bonusTile"});
        const GameModel& game = table.game();
        EXPECT_EQ(game.movesLeft(), each.moves) << each.level;
        EXPECT_EQ(game.timeLeft(), each.time) << each.level;
        EXPECT_EQ(game.jellyLeft(), each.jelly) << each.level;
        EXPECT_EQ(game.bossesLeft(), each.bosses) << each.level;
        EXPECT_EQ(game.capturedLeft(), each.captured) << each.level;
        EXPECT_EQ(game.capturedMatchesLeft(), each.capturedMatches) << each.level;
        EXPECT_EQ(game.collectablesLeft(), each.collectables) << each.level;
        EXPECT_EQ(game.tasks().size(), static_cast<std::size_t>(each.tasks)) << each.level;
        EXPECT_EQ(game.combos().size(), static_cast<std::size_t>(each.combos)) << each.level;
    }
}

TEST(GameModel, StartsOnceSpendingALifeAndAnnouncingTheLevel) {
    Table table;
    std::vector<GameEvent> starts;
    table.root->addEventListener(GameEvent::START_GAME, engine::Owner::forever(),
                                 [&](const GameEvent& event) { starts.push_back(event); });
    table.game().startGame(2, {"bonusTile", "movesBonus"});
    // This start must leave no trace: the single event, life, attempt and funnel step checked
    // below all belong to level 2.
    table.game().startGame(3, {});
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].level, 2);
    EXPECT_THAT(starts[0].boosters, ElementsAre("bonusTile", "movesBonus"));
    EXPECT_TRUE(table.game().started());
    EXPECT_EQ(table.game().mode(), "jelly");
    EXPECT_EQ(table.user().currentLevel(), 2);
    EXPECT_EQ(table.lives().fullLives(), 3);
    EXPECT_EQ(table.game().gameSessionsCounter(), 1);
    EXPECT_THAT(table.queued(), ElementsAre("removeLife[]"));
    EXPECT_THAT(table.calls->statTypes(), ElementsAre("attempts"));
    EXPECT_THAT(table.calls->funnelSteps, ElementsAre("startLevel2"));
}

TEST(GameModel, ScoresAMatchByThePlaceInTheChain) {
    Table table;
    table.play(1);
    // The match table has three places. Places 0, 1 and 2 give 10, 20 and 30, and places 3 and 4
    // repeat the last entry, 120 in all.
    for (int place = 0; place < 5; ++place) {
        table.report(ScoreEvent::SCORE_MATCH, {.orderNo = place});
    }
    EXPECT_EQ(table.game().score(), 10 + 20 + 30 + 30 + 30);

    // A 0 in the table does not count as the points for its place: place 1 now gives 30, so 120
    // becomes 150. This table also has no removeIce entry, so the ice reported afterwards adds
    // nothing.
    GameModel::SCORING = json(R"({"match": [10, 0, 30]})");
    table.report(ScoreEvent::SCORE_MATCH, {.orderNo = 1});
    EXPECT_EQ(table.game().score(), 150);
    table.report(ScoreEvent::REMOVE_ICE, {});
    EXPECT_EQ(table.game().score(), 150) << "no entry for the type";
}

TEST(GameModel, CountsOnlyWhileALevelIsStartedAndInPlay) {
    Table table;
    table.game().startGame(1, {});
    // Started but not yet in play, so this ice is lost. Of the three ice reports only the middle
    // one scores, hence 50 and a single scoreUpdate.
    table.report(ScoreEvent::REMOVE_ICE);
    table.game().setPlaying(true);
    table.report(ScoreEvent::REMOVE_ICE, {.pos = {3, 4}, .color = 2});
    EXPECT_EQ(table.game().score(), 50);
    table.game().endGame(GameModel::END_EXIT);
    table.report(ScoreEvent::REMOVE_ICE);
    EXPECT_THAT(table.heard, ElementsAre("scoreUpdate", "pauseGame:1"));
}

TEST(GameModel, CountsEachModesGoalAlsoWithoutPoints) {
    Table table;
    table.play(2);
    // Level 2 starts with 2 jellies. The goal goes down although the points are 0, and with no
    // change in score there is no scoreUpdate.
    table.report(ScoreEvent::REMOVE_JELLY);
    EXPECT_EQ(table.game().jellyLeft(), 1);
    EXPECT_THAT(table.heard, IsEmpty()) << "jelly scores 0";
    EXPECT_FALSE(table.game().checkTaskDone(false));
    table.report(ScoreEvent::REMOVE_JELLY);
    // A third removal for two jellies: the counter stays at 0 and does not go negative.
    table.report(ScoreEvent::REMOVE_JELLY);
    EXPECT_EQ(table.game().jellyLeft(), 0);
    EXPECT_TRUE(table.game().checkTaskDone(false));
    // The goal is met, but the score is 0 and the first star needs 500. Passing false leaves the
    // star out of the check.
    EXPECT_FALSE(table.game().checkTaskDone()) << "a strict check wants a star";
    table.game().endGame(GameModel::END_EXIT);

    table.play(3);
    // The collectable field is an index into [2, 1]. Index 1 is reported twice for a need of 1 and
    // stops at 0; index 0 goes from 2 to 1.
    table.report(ScoreEvent::REMOVE_COLLECTABLE, {.collectable = 1});
    table.report(ScoreEvent::REMOVE_COLLECTABLE, {.collectable = 1});
    table.report(ScoreEvent::REMOVE_COLLECTABLE, {.collectable = 0});
    EXPECT_THAT(table.game().collectables(), ElementsAre(1, 0));
    table.game().endGame(GameModel::END_EXIT);

    table.play(7);
    // Both reports use up matches: 5 - 2 - 1 = 2 are left. Only the removal takes away a captured
    // piece, from 2 to 1.
    table.report(ScoreEvent::MATCH_CAPTURED, {.gemsNo = 2});
    table.report(ScoreEvent::REMOVE_CAPTURED, {.gemsNo = 1});
    EXPECT_EQ(table.game().capturedLeft(), 1);
    EXPECT_EQ(table.game().capturedMatchesLeft(), 2);
    table.game().endGame(GameModel::END_EXIT);

    table.play(6);
    // SCORING has no entry for a boss, yet the boss still leaves the count and completes the goal.
    table.report(ScoreEvent::SCORE_KILL_BOSS);
    EXPECT_EQ(table.game().bossesLeft(), 0);
    EXPECT_TRUE(table.game().checkTaskDone(false));
}

TEST(GameModel, AdvancesEveryMatchingTaskAndReportsTheLast) {
    Table table;
    table.play(4);
    // One gem advances two tasks, as the target 2 and the target "2" both match colour 2, but it
    // sends one tasksUpdate. Colour 3 and the muffin match no task and send none.
    table.report(ScoreEvent::DESTROY_GEM, {.color = 2});
    EXPECT_EQ(table.game().tasks()[0].achieved, 1);
    EXPECT_EQ(table.game().tasks()[1].achieved, 1);
    table.report(ScoreEvent::DESTROY_GEM, {.color = 3});
    table.report(ScoreEvent::REMOVE_GINGERBREAD);
    table.report(ScoreEvent::REMOVE_MUFFIN);
    EXPECT_THAT(table.heard, ElementsAre("tasksUpdate:2", "tasksUpdate:men"));
    // The model counts on its own copies of the tasks. Progress written into the catalogue would
    // still be there when the level is started again.
    EXPECT_EQ(table.levels().getLevel(4)->tasks[0].achieved, 0) << "the catalogue's stay";
    // Brings the first task to 3 of 3. The second was done after one gem and the gingerbread man
    // is already counted, so the goal is complete.
    table.report(ScoreEvent::DESTROY_GEM, {.color = 2});
    table.report(ScoreEvent::DESTROY_GEM, {.color = 2});
    EXPECT_TRUE(table.game().checkTaskDone(false));
    table.game().endGame(GameModel::END_EXIT);

    table.play(9);
    EXPECT_TRUE(table.game().checkTaskDone(false)) << "no task to do";
}

TEST(GameModel, MakesCombosInTheirOrderOneRunEach) {
    Table table;
    table.play(5);
    // A run of 4 in colour 2 is enough for the second combo, but colour 1 is still the current
    // one, so the run is not kept for later.
    table.report(ScoreEvent::SCORE_COMBO, {.combos = {{.color = 2, .quantity = 4}}});
    EXPECT_THAT(table.heard, IsEmpty()) << "the first combo holds back the second";
    ASSERT_NE(table.game().currentCombo(), nullptr);
    EXPECT_EQ(table.game().currentCombo()->color, 1);
    EXPECT_EQ(table.game().nextCombo()->color, 2);

    // The order within a report does not matter: the run of 6 in colour 1 makes the first combo (5
    // needed), which frees the second for the run of 4. The achieved value is the length of the
    // run, 6, not the 5 asked for.
    table.report(ScoreEvent::SCORE_COMBO,
                 {.combos = {{.color = 2, .quantity = 4}, {.color = 1, .quantity = 6}}});
    EXPECT_THAT(table.heard, ElementsAre("combosUpdate", "combosUpdate"));
    EXPECT_EQ(table.game().combos()[0].achieved, 6);
    EXPECT_EQ(table.game().combos()[1].achieved, 4);
    EXPECT_TRUE(table.game().achievedAllCombos());
    EXPECT_EQ(table.game().currentCombo(), nullptr);
}

TEST(GameModel, GivesExtraMovesToAPlayerWhoKeepsFailingTheNextLevel) {
    struct Case {
        int failures;
        int extra;
    };
    // Level 4 pairs the failure steps 3, 5, 8 with 2, 4, 6 moves, and the highest step reached
    // decides. With 4 failures step 3 is reached and 5 is not, so 2 moves are added to the 10;
    // beyond 8 it stays at 6.
    for (const Case& each : {Case{0, 0}, Case{2, 0}, Case{3, 2}, Case{4, 2}, Case{5, 4}, Case{7, 4},
                             Case{8, 6}, Case{20, 6}}) {
        // Three stars make level 4 the next level, the only one that gets help. The doubled braces
        // come out of fmt as single JSON braces.
        Table table(
            fmt::format(R"({{"levelStars": [1, 1, 1], "failedAttempts": {}}})", each.failures));
        table.game().startGame(4, {});
        EXPECT_EQ(table.game().extraMoves(), each.extra) << each.failures;
        EXPECT_EQ(table.game().movesLeft(), 10 + each.extra) << each.failures;
    }
    Table replay(R"({"levelStars": [1, 1, 1, 1], "failedAttempts": 4})");
    replay.game().startGame(4, {});
    EXPECT_EQ(replay.game().extraMoves(), 0) << "no longer the next level";

    Table shortList(R"({"levelStars": [1, 1, 1], "failedAttempts": 9})");
    // With 9 failures the third step is reached, but the list holds one number, so its last entry,
    // 2, is used. The change must come before startGame, which reads the level.
    const_cast<LevelVO*>(shortList.levels().getLevel(4))->addMoves = "2";
    shortList.game().startGame(4, {});
    EXPECT_EQ(shortList.game().extraMoves(), 2);
    EXPECT_THAT(shortList.calls->statTypes(), ElementsAre("attempts_mod"));
}

TEST(GameModel, KeepsMovesAtZeroOrMoreAndTellsWhetherTheyGrew) {
    Table table;
    table.play(1);
    table.game().setMovesLeft(-2);
    EXPECT_EQ(table.game().movesLeft(), 0);
    std::vector<bool> increases;
    table.root->addEventListener(
        ScoreEvent::MOVES_LEFT_CHANGE, engine::Owner::forever(),
        [&](const ScoreEvent& event) { increases.push_back(event.movesLeftIncrease); });
    table.game().setMovesLeft(5);
    table.game().setMovesLeft(4);
    EXPECT_THAT(increases, ElementsAre(true, false));
    table.game().endGame(GameModel::END_EXIT);

    table.play(8);
    // A time level keeps its moves at 0 whatever is set. The change event is still sent, with
    // movesLeftIncrease false, as the third entry shows.
    table.game().setMovesLeft(5);
    EXPECT_EQ(table.game().movesLeft(), 0);
    EXPECT_THAT(increases, ElementsAre(true, false, false));
}

TEST(GameModel, RunsOutOfTimeOnlyWhenTheTimeIsSet) {
    Table table;
    table.play(8);
    // Even 90 seconds on the host leave the 60 untouched; time moves only through setTimeLeft.
    // Setting -3 gives 0 and starts the check for the ending.
    table.host.run(90);
    EXPECT_EQ(table.game().timeLeft(), 60) << "no clock runs for a time level";
    table.game().setTimeLeft(-3);
    EXPECT_EQ(table.game().timeLeft(), 0);
    EXPECT_THAT(table.heard, ElementsAre("pauseGame:0", "checkEndingAndReshuffle"));
}

TEST(GameModel, AtTheEndOfTheMovesEndsAWonLevelOrOffersMovesOnce) {
    Table table;
    table.play(1);
    table.game().performGameEnding();
    EXPECT_THAT(table.heard, IsEmpty()) << "moves are left";

    table.game().setMovesLeft(0);
    // Drops the movesLeftChange just sent, so that the lists below hold only what the ending does.
    table.heard.clear();
    table.game().performGameEnding();
    // The second call must not open another alert. It takes a resumeGame to let the offer be made
    // again.
    table.game().performGameEnding();
    EXPECT_THAT(table.heard, ElementsAre("outOfMovesAlert"));
    table.game().resumeGame();
    table.game().performGameEnding();
    EXPECT_THAT(table.heard, ElementsAre("outOfMovesAlert", "resumeGame", "outOfMovesAlert"));

    table.game().resumeGame();
    // One match far down the chain gives 30 and sixteen pieces of ice give 800. The 830 points are
    // above the 500 for the first star, so the level now counts as won and no alert opens.
    table.report(ScoreEvent::SCORE_MATCH, {.orderNo = 40});
    table.report(ScoreEvent::REMOVE_ICE);
    for (int piece = 0; piece < 15; ++piece) {
        table.report(ScoreEvent::REMOVE_ICE);
    }
    table.game().performGameEnding();
    // Calling twice before the tick must still lead to one successful end. Until the host runs,
    // the level stays started.
    table.game().performGameEnding();
    EXPECT_TRUE(table.game().started()) << "the end waits for the next tick";
    table.host.run(0.1);
    EXPECT_FALSE(table.game().started());
    EXPECT_EQ(table.game().levelResult().ending, GameModel::END_SUCCESS);
}

TEST(GameModel, AnnouncesOnlyAChangeOfTheDetonator) {
    Table table;
    // The detonator starts as not available, so the first true is a change, the second is not, and
    // false is one again: two events for three calls.
    table.game().setCanUseDetonator(true);
    table.game().setCanUseDetonator(true);
    table.game().setCanUseDetonator(false);
    EXPECT_THAT(table.heard,
                ElementsAre("detonatorAvailabilityChange", "detonatorAvailabilityChange"));
    table.game().pauseGame();
    table.game().resumeGame();
    EXPECT_EQ(table.heard.size(), 2u) << "no level is started";
}

} // namespace
} // namespace fendle
