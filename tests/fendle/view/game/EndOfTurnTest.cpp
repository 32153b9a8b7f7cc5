/*
 * Plays whole turns on small boards written as text and checks what happens once a chain is
 * released: bonus bombs, colour changes, bombs running out, and pieces that eat, spread, throw or
 * burn. A Level parses the layout, takes the touches and runs the clock; settle or playAndSettle
 * waits for the turn to finish, while run stops at a chosen moment. The LateEffects tests call
 * BoardUtils directly, then change or hold the target pieces while the effect is in the air.
 * Scoring settings are static in GameModel, so they are set before the level that uses them.
 */
#include <functional>

#include <gtest/gtest.h>

#include "Level.h"
#include "engine/data/Json.h"
#include "fendle/events/OpenAlertEvent.h"
#include "fendle/model/GameModel.h"
#include "fendle/model/PlayContext.h"
#include "fendle/view/game/BoardUtils.h"
#include "fendle/view/game/gems/Burner.h"
#include "fendle/view/game/gems/Ghost.h"
#include "fendle/view/game/gems/Magician.h"
#include "fendle/view/game/gems/MovesBomb.h"
#include "fendle/view/game/gems/Muffin.h"

namespace fendle {
namespace {

// Counts the pieces of one type. A piece found at a row other than the one it holds itself is
// skipped, so that it is not counted twice.
int countType(Level& level, std::string_view type) {
    int count = 0;
    for (int row = 0; row < level.board().rows(); ++row) {
        for (int column = 0; column < level.board().columns(); ++column) {
            const Gem* gem = level.gemAt(row, column);
            count += gem != nullptr && gem->type() == type && gem->row() == row ? 1 : 0;
        }
    }
    return count;
}

TEST(EndOfTurn, ALongChainLeavesItsBonusBombWhereItsCountedPieceWas) {
    // A counter of 4 marks the fourth piece of the chain, which is the one at column 3; the third,
    // at column 2, stays unmarked.
    GameModel::SCORING = *engine::Json::read(R"({"bonusGemCounters": [4]})");
    {
        // The inner block ends the level before the scoring that it plays by is cleared.
        Level level("1 1 1 1, 2 3 4 5, 3 4 5 6");
        level.press({0, 0});
        for (int column = 1; column < 4; ++column) {
            level.drag({0, column});
        }
        // Either bomb may be chosen here, so the test remembers which one was marked during the
        // drawing and expects that same type after the turn.
        const std::string marked = level.gemAt(0, 3)->bonusCandidate();
        EXPECT_TRUE(marked == "rowBomb" || marked == "columnBomb");
        EXPECT_EQ(level.gemAt(0, 2)->bonusCandidate(), "");
        level.release({0, 3});
        ASSERT_TRUE(level.settle());
        EXPECT_EQ(level.typeAt(0, 3), marked);
        EXPECT_EQ(countType(level, marked), 1);
        // The list of candidates must be empty again, or marks of this chain would carry over into
        // the next.
        EXPECT_TRUE(level.board().bonusCandidates().empty());
    }
    GameModel::SCORING = nullptr;
}

TEST(EndOfTurn, MagiciansTakeTheColourTheyAnnounced) {
    Level level("M2 1 1 1, 3 4 5 6");
    auto& magician = dynamic_cast<Magician&>(*level.gemAt(0, 0));
    // Read before the chain is played, because the end of the turn uses the announced colour up.
    const int announced = magician.nextColor();
    ASSERT_TRUE(level.playAndSettle({{0, 1}, {0, 2}, {0, 3}}));
    EXPECT_EQ(magician.color(), announced);
}

TEST(EndOfTurn, AMovesBombAtNothingBlowsAndTheAlertFollows) {
    LevelVO data;
    // One move left, so the single chain below brings the bomb to nothing.
    data.bombMoves = 1;
    Level level("B2 1 1 1, 3 4 5 6", data);
    std::vector<std::string> alerts;
    auto listener = engine::make<engine::Sprite>();
    listener->listen(Context::dispatcher(), OpenAlertEvent::MOVES_BLOW_ALERT,
                     [&] { alerts.push_back(std::to_string(level.now())); });
    // Played without settling, since the test has to stop the clock between the blow and the
    // alert.
    level.playChain({{0, 1}, {0, 2}, {0, 3}});
    level.run(1.5);
    // The turn closed at 1020 ms: the bomb blew then, and the alert comes 1.5 s later.
    EXPECT_TRUE(level.board().movesBombs().empty());
    EXPECT_TRUE(level.board().paused());
    EXPECT_TRUE(alerts.empty());
    // The first 1.5 s end before the alert is due at 1020 + 1500 = 2520 ms; this run reaches 3000
    // ms, when it must have come exactly once.
    level.run(1.5);
    EXPECT_EQ(alerts.size(), 1U);
}

TEST(EndOfTurn, AGhostEatsItsFavouriteNeighbourUnlessStunned) {
    Level level("F T 2, 1 1 1, 3 4 5");
    ASSERT_TRUE(level.playAndSettle({{1, 0}, {1, 1}, {1, 2}}));
    // The chain beside it stunned it for two ends of turn.
    auto& ghost = dynamic_cast<Ghost&>(*level.board().ghosts().front());
    // The end of this turn used up one of the two, so one is left and the monster has not moved.
    EXPECT_EQ(ghost.hits(), 1);
    EXPECT_EQ(level.typeAt(0, 1), "monster");
    // The chain now lies two rows away, so nothing stuns the ghost. Eating takes it from column 1
    // to column 0 of the bottom row, and there is still only one ghost.
    Level hungry("1 1 1, 3 4 5, F T 2");
    ASSERT_TRUE(hungry.playAndSettle({{0, 0}, {0, 1}, {0, 2}}));
    EXPECT_EQ(hungry.typeAt(2, 0), "monster");
    EXPECT_NE(hungry.typeAt(2, 1), "monster");
    EXPECT_EQ(hungry.board().ghosts().size(), 1U);
}

TEST(EndOfTurn, ChocolateSpreadsOnlyAfterATurnThatDestroyedNone) {
    // The chain in row 2 does not touch the chocolate in row 0, so the one piece becomes two. In
    // the second board the chain runs right below it and destroys it, and none grows back.
    Level level("c 2 3, 4 5 6, 1 1 1");
    ASSERT_TRUE(level.playAndSettle({{2, 0}, {2, 1}, {2, 2}}));
    EXPECT_EQ(level.board().countChocolates(), 2);
    Level destroyed("c 2 3, 1 1 1, 4 5 6");
    ASSERT_TRUE(destroyed.playAndSettle({{1, 0}, {1, 1}, {1, 2}}));
    EXPECT_EQ(destroyed.board().countChocolates(), 0);
}

TEST(EndOfTurn, AStoneMakerAtNothingThrowsItsStonesAndBecomesOne) {
    Level level("1 1 1 3 4, 3 P4:1 5 6 2, 4 5 6 2 3, 2 3 4 5 6");
    ASSERT_TRUE(level.playAndSettle({{0, 0}, {0, 1}, {0, 2}}));
    EXPECT_TRUE(level.board().stoneMakers().empty());
    EXPECT_EQ(level.typeAt(1, 1), "stone1");
    // The three stone types are added up, as a thrown stone may be any of them. The total of 6
    // includes the one that the maker itself became at (1, 1).
    int stones = 0;
    for (const std::string_view type : {"stone1", "stone2", "stone3"}) {
        stones += countType(level, type);
    }
    EXPECT_EQ(stones, 6);
}

} // namespace
} // namespace fendle

namespace fendle {
namespace {

TEST(LateEffects, AThrownMuffinLandsOnlyOnAPieceThatIsStillThere) {
    // Stones fill the other two cells, which leaves the piece at (1, 1) as the only one a muffin
    // can aim at.
    Level level("G s, s 1");
    auto& generator = dynamic_cast<Muffin&>(*level.gemAt(0, 0));
    // A counted reference keeps the piece alive for the remove call, whatever the board does with
    // it meanwhile.
    const engine::Ref<Gem> target = level.gemAt(1, 1);
    generator.setHit(true);
    RemovalList exclude;
    EXPECT_GT(BoardUtils::runMuffinGens(exclude), 0);
    // The piece goes while the muffin is in the air.
    target->remove();
    level.run(1);
    EXPECT_NE(level.typeAt(1, 1), "muffin1");
    // The same board without the removal: the muffin does land, which shows that the first half
    // did not pass merely because nothing was thrown.
    Level kept("G s, s 1");
    dynamic_cast<Muffin&>(*kept.gemAt(0, 0)).setHit(true);
    RemovalList none;
    BoardUtils::runMuffinGens(none);
    kept.run(1);
    EXPECT_EQ(kept.typeAt(1, 1), "muffin1");
}

TEST(LateEffects, ABoardLeftWithoutAMoveByALateChangeEndsThePlay) {
    // Stones above keep the refill out: a late shot leaves two coloured pieces and no rescue.
    Level level("s s s, 1 1 1, s s s");
    // Only alerts raised after the change count, so whatever the opening of the level logged is
    // dropped.
    level.clearLog();
    level.board().obliterateGem(level.gemAt(1, 0));
    level.run(2);
    int alerts = 0;
    for (const std::string& line : level.log()) {
        alerts += line.ends_with(" noPossibleMovesAlert") ? 1 : 0;
    }
    // Exactly one: the board has to notice that it is stuck, and must not report it repeatedly
    // while the clock runs on.
    EXPECT_EQ(alerts, 1);
}

} // namespace
} // namespace fendle

namespace fendle {
namespace {

TEST(EndOfTurn, AHitBurnerBurnsOnePlainPieceAtTheEndOfTheTurn) {
    Level level("U 1 1 1, 2 3 4 5, 3 4 5 6");
    // The chain's first piece lies next to the burner, and its match is what hits it.
    ASSERT_TRUE(level.playAndSettle({{0, 1}, {0, 2}, {0, 3}}));
    int burned = 0;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            burned += level.colorAt(row, column) == Gem::BURNED_COLOR ? 1 : 0;
        }
    }
    EXPECT_EQ(burned, 1);
    // The hit is spent by burning, so the burner does not fire again until it is hit anew.
    EXPECT_FALSE(dynamic_cast<Burner&>(*level.gemAt(0, 0)).hit());
}

} // namespace
} // namespace fendle

namespace fendle {
namespace {

TEST(EndOfTurn, ABoosterTutorialChoosesTheBonusBombThatItTeaches) {
    // Without the tutorial a coin decides; with it every seed gives the taught bomb.
    for (const std::string_view taught : {"rowBomb", "columnBomb"}) {
        // The same seeds are tried for both bombs, so a choice left to the seed would give one
        // answer for both and fail for one of them.
        for (std::uint64_t seed = 1; seed <= 6; ++seed) {
            PlayContext play;
            GameModel::SCORING = PlayContext::json(R"({"bonusGemCounters": [4]})");
            // The slot names the column before the row: [3, 0] is the piece that gemAt(0, 3)
            // returns. The tutorial is set before the level is made.
            play.helpers().setBoostersTutorialParams(
                PlayContext::json(R"({"bonusCandidates": [{"type": ")" + std::string(taught) +
                                  R"(", "slot": [3, 0]}]})"));
            Level level("1 1 1 1, 2 3 4 5, 3 4 5 6", {}, seed);
            level.press({0, 0});
            for (int column = 1; column < 4; ++column) {
                level.drag({0, column});
            }
            // The chain is never released, as the mark already stands on its fourth piece while it
            // is being drawn.
            EXPECT_EQ(level.gemAt(0, 3)->bonusCandidate(), taught) << "seed " << seed;
        }
    }
}

} // namespace
} // namespace fendle

namespace fendle {
namespace {

int heard(const Level& level, std::string_view type) {
    int count = 0;
    for (const std::string& line : level.log()) {
        // Compares what follows the first space of a log line, so a line "x match" counts for
        // "match" but not for "matches". In a line without a space, npos + 1 wraps to 0 and the
        // whole line is compared.
        count += line.substr(line.find(' ') + 1) == type ? 1 : 0;
    }
    return count;
}

/// A late effect of each kind, set off at once on a small board.
struct LateEffect {
    std::string name;
    std::string layout;
    std::function<void(Level&)> setOff;
};

// Each layout has the acting piece at (0, 0) and five pieces of colour 2 around it, which lets
// both tests below use one set of cells. The BoardUtils calls are given no board, so the level
// must exist before setOff runs.
std::vector<LateEffect> lateEffects() {
    return {{"stone", "P1:1 2 2, 2 2 2",
             [](Level&) {
                 RemovalList exclude;
                 BoardUtils::runStoneMakers(exclude);
             }},
            {"shot", "N 2 2, 2 2 2",
             [](Level&) {
                 RemovalList exclude;
                 BoardUtils::runBombers(exclude);
             }},
            {"burn", "U 2 2, 2 2 2", [](Level& level) {
                 // No chain has been played beside the burner, so its hit is set by hand.
                 dynamic_cast<Burner&>(*level.gemAt(0, 0)).setHit(true);
                 RemovalList exclude;
                 BoardUtils::runBurners(exclude);
             }}};
}

TEST(LateEffects, AStoneAShotOrABurnLandsOnlyOnAPieceThatIsStillThere) {
    for (const LateEffect& effect : lateEffects()) {
        Level level(effect.layout);
        effect.setOff(level);
        // Every piece that the effect may aim at goes while it is in the air.
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 3; ++column) {
                // Skips (0, 0), the piece that sets the effect off.
                if (row + column > 0) {
                    level.gemAt(row, column)->remove(true);
                }
            }
        }
        level.run(3);
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 3; ++column) {
                if (row + column > 0) {
                    const Gem* gem = level.gemAt(row, column);
                    // Pieces that refilled the cells may have any colour, so only a changed type
                    // or the burned colour shows a landing; an empty cell passes too.
                    EXPECT_FALSE(gem != nullptr &&
                                 (gem->type() != "gem" || gem->color() == Gem::BURNED_COLOR))
                        << effect.name << " landed at " << row << "," << column;
                }
            }
        }
        EXPECT_EQ(heard(level, "bomberHit"), 0) << effect.name;
    }
}

TEST(LateEffects, ALateEffectWaitsForTheChainBeingDrawnThroughItsTarget) {
    for (const LateEffect& effect : lateEffects()) {
        Level level(effect.layout);
        effect.setOff(level);
        // The finger holds every piece that the effect may aim at, a stone maker's too.
        level.press({1, 0});
        // With (1, 0) pressed, the path runs along the bottom row and back along the top, each
        // cell next to the last, and holds all five pieces.
        for (const Level::Cell cell : {Level::Cell{1, 1}, {1, 2}, {0, 2}, {0, 1}}) {
            level.drag(cell);
        }
        level.run(3);
        for (const Level::Cell cell : {Level::Cell{1, 0}, {1, 1}, {1, 2}, {0, 2}, {0, 1}}) {
            EXPECT_EQ(level.typeAt(cell.row, cell.column), "gem") << effect.name;
            EXPECT_EQ(level.colorAt(cell.row, cell.column), 2) << effect.name;
        }
        if (effect.name == "stone") {
            // The maker, left alone, became a stone all the same.
            EXPECT_EQ(level.typeAt(0, 0), "stone1");
        }
        // Cleared so that the counts below cover the released chain and whatever had been waiting
        // for it.
        level.clearLog();
        level.release({0, 1});
        ASSERT_TRUE(level.settle()) << effect.name;
        // The chain's five pieces took their match, and nothing else did.
        EXPECT_EQ(heard(level, "match"), 5) << effect.name;
        EXPECT_EQ(heard(level, "bomberHit"), 0) << effect.name;
    }
}

} // namespace
} // namespace fendle
