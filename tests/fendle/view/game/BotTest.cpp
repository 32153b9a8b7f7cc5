/*
 * Tests the automatic player and the checks it relies on. Random plays run from fixed seeds and
 * are counted by how they ended. A table plays written layouts and passes its score events to a
 * goal, which keeps its own count of what the level still asks for. The board check and the goal
 * check answer with an empty text when they find nothing wrong, and with an exact message
 * otherwise. The remaining tests spoil a board on purpose, or feed events to a goal by hand, to
 * see that these answers hold.
 */
#include <functional>

#include <gtest/gtest.h>

#include "playtest/Bot.h"
#include "playtest/Goal.h"
#include "playtest/Table.h"

namespace fendle {
namespace {

TEST(Bot, AShortRunOfRandomPlaysWithBoostersAndPausesBreaksNothing) {
    constexpr std::uint64_t PLAYS = 60;
    int moves = 0;
    int won = 0;
    int rescued = 0;
    int lost = 0;
    // The seed is the one argument that changes, and a failing play prints its trace.
    for (std::uint64_t seed = 1; seed <= PLAYS; ++seed) {
        const playtest::Play play = playtest::playRandom(seed, 10);
        ASSERT_TRUE(play.ok) << play.failure << "\n" << play.trace;
        moves += play.moves;
        won += play.goalMet ? 1 : 0;
        rescued += play.purchases;
        // A play that stopped without an ending and without its goal counts as neither won nor
        // lost.
        lost += !play.ending.empty() && !play.goalMet ? 1 : 0;
    }
    // At least 180 moves over 60 plays, so plays that stop after a move or two cannot pass
    // unnoticed.
    EXPECT_GT(moves, static_cast<int>(PLAYS) * 3);
    // The plays go through the level's end: won with the ending's bombs, lost at an alert, and
    // played on after moves bought there.
    EXPECT_GT(won, 0);
    EXPECT_GT(lost, 0);
    EXPECT_GT(rescued, 0);
}

TEST(Bot, TheCheckFindsABoardThatDisagreesWithItself) {
    // Pairs a way to spoil the board with the message expected for it. The third one drops the
    // floating cage at (0,2) from its list while the piece stays in the matrix.
    const std::vector<std::pair<std::function<void(Board&)>, std::string>> faults{
        {[](Board& board) { Board::place(board.settledGemsMatrix(), 1, 0, nullptr); },
         "the matrices disagree"},
        {[](Board& board) { Board::at(board.settledGemsMatrix(), 0, 1)->setPosition(3, 0); },
         "a piece is drawn away from its own cell at 0,1 (gem at 3.000000,0.000000)"},
        {[](Board& board) { board.forgetActive(Board::at(board.settledGemsMatrix(), 0, 2)); },
         "a floating cage is missing from its list"}};
    for (const auto& [spoil, found] : faults) {
        // A new table for each fault keeps one from hiding the next, and the check before spoiling
        // shows that the message comes from the fault.
        playtest::Table table("1 1 @1:2, 2 3 4", {}, 1);
        Board& board = table.board();
        EXPECT_EQ(playtest::checkBoard(board), "");
        spoil(board);
        EXPECT_EQ(playtest::checkBoard(board), found);
    }
}

TEST(Bot, ATraceOfOneChainReadsAsTheBoardAtRest) {
    playtest::Table table("1 1 1 2, 2 3 4 5, 3 4 5 6", {}, 1);
    std::vector<std::string> heard;
    table.onScore([&](std::string_view type, const ScoreEvent&) {
        heard.push_back(std::to_string(table.now()) + " " + std::string(type));
    });
    table.playChain({{0, 0}, {0, 1}, {0, 2}});
    ASSERT_TRUE(table.settle(10));
    EXPECT_EQ(heard.front(), "0 match");
    EXPECT_EQ(heard.back(), "280 combo");
    // The text is compared from the first comma on, because the chained cells of the top row are
    // refilled with new pieces.
    EXPECT_EQ(table.text().substr(table.text().find(',')), ",2 3 4 5,3 4 5 6");
}

TEST(Bot, ACagedLevelsGoalIsMetWhenItsLastCageOpensAndMiscountsAreFound) {
    LevelVO level;
    level.mode = "captured";
    playtest::Table table("#1:1 1 1 2, 2 3 4 5, 3 4 5 6", level, 1);
    playtest::Goal goal(level, table.board());
    // The goal learns of progress through these events, so it has to be connected before the chain
    // is played.
    table.onScore(
        [&goal](std::string_view type, const ScoreEvent& event) { goal.hear(type, event); });
    EXPECT_FALSE(goal.met());
    EXPECT_EQ(goal.check(table.board()), "");
    table.playChain({{0, 0}, {0, 1}, {0, 2}});
    ASSERT_TRUE(table.settle(10));
    EXPECT_TRUE(goal.met()) << goal.text();
    EXPECT_EQ(goal.check(table.board()), "");

    playtest::Table other("#1:2 1 1 2, 2 3 4 5", level, 1);
    const playtest::Goal counted(level, other.board());
    // A cage that leaves without its report leaves a goal that can never be met.
    Board::at(other.board().settledGemsMatrix(), 0, 0)->setState("");
    EXPECT_EQ(counted.check(other.board()), "the goal counts 1 cages where 0 stand");
}

TEST(Bot, CombosAndTasksCountAsTheGameCountsThem) {
    LevelVO level;
    level.mode = "combos";
    level.combos = {{.color = 1, .amount = 3}, {.color = 2, .amount = 4}};
    playtest::Table table("1 1 1, 2 3 4", level, 1);
    playtest::Goal combos(level, table.board());
    // The second combo waits for the first.
    combos.hear("combo", {.combos = {{2, 5}}});
    EXPECT_EQ(combos.text(), "combos cages 0 bosses 0 combo 0/3 combo 0/4");
    // One event may carry several combos. They are taken in order, so the first opens the way for
    // the second.
    combos.hear("combo", {.combos = {{1, 3}, {2, 4}}});
    EXPECT_TRUE(combos.met()) << combos.text();

    level.mode = "tasks";
    TaskVO red;
    red.taskType = TaskVO::COLOR_TASK;
    red.target = 1;
    red.amount = 2;
    level.tasks = {red};
    playtest::Goal tasks(level, table.board());
    // Colour 2 is not the task's target and adds nothing. The two pieces of colour 1 then make up
    // the amount.
    tasks.hear("destroyGem", {.color = 2});
    tasks.hear("destroyGem", {.color = 1});
    EXPECT_FALSE(tasks.met());
    tasks.hear("destroyGem", {.color = 1});
    EXPECT_TRUE(tasks.met());
}

} // namespace
} // namespace fendle
