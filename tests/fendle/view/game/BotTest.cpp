#include <gtest/gtest.h>

#include "playtest/Bot.h"
#include "playtest/Table.h"

namespace fendle {
namespace {

TEST(Bot, AShortRunOfRandomPlaysWithBoostersAndPausesBreaksNothing) {
    constexpr std::uint64_t PLAYS = 60;
    int moves = 0;
    for (std::uint64_t seed = 1; seed <= PLAYS; ++seed) {
        const playtest::Play play = playtest::playRandom(seed, 10);
        ASSERT_TRUE(play.ok) << play.failure << "\n" << play.trace;
        moves += play.moves;
    }
    // Most layouts give a few moves before no chain is left or an alert stops the play.
    EXPECT_GT(moves, static_cast<int>(PLAYS) * 3);
}

TEST(Bot, TheCheckFindsABoardThatDisagreesWithItself) {
    playtest::Table table("1 1 1, 2 3 4", {}, 1);
    Board& board = table.board();
    EXPECT_EQ(playtest::checkBoard(board), "");
    Board::place(board.settledGemsMatrix(), 1, 0, nullptr);
    EXPECT_EQ(playtest::checkBoard(board), "the matrices disagree");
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
    EXPECT_EQ(table.text().substr(table.text().find(',')), ",2 3 4 5,3 4 5 6");
}

} // namespace
} // namespace fendle
