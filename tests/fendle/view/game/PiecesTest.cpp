/*
 * Exercises the special pieces one class at a time, mostly by casting a piece from a tiny board to
 * its own class and calling it directly. Where a piece reacts after a delay, the test advances the
 * level's clock by hand and looks just before and just after the moment. The other tests pin down
 * limits, such as the highest stone level or the longest stun, and the type names that change with
 * a piece's state.
 */
#include <gtest/gtest.h>

#include "Level.h"
#include "fendle/events/BoardEvent.h"
#include "fendle/events/ScoreEvent.h"
#include "fendle/view/game/gems/Boss.h"
#include "fendle/view/game/gems/Collectable.h"
#include "fendle/view/game/gems/Ghost.h"
#include "fendle/view/game/gems/Magician.h"
#include "fendle/view/game/gems/MovesBomb.h"
#include "fendle/view/game/gems/Muffin.h"
#include "fendle/view/game/gems/Stone.h"

namespace fendle {
namespace {

using engine::make;

// Levels add up and stop at three: stone1 with stone2 gives stone3, and stone3 with stone1 would
// be four but stays stone3.
TEST(Stone, RisesByThrownStonesUpToThreeLevels) {
    const std::vector<std::tuple<std::string_view, std::string_view, std::string_view>> cases{
        {"stone1", "stone1", "stone2"}, {"stone2", "stone1", "stone3"},
        {"stone1", "stone2", "stone3"}, {"stone3", "stone1", "stone3"},
        {"stone3", "stone3", "stone3"},
    };
    Level level("O");
    for (const auto& [type, added, result] : cases) {
        auto stone = make<Stone>(&level.board(), 0, 0, type);
        stone->increaseLevel(added);
        EXPECT_EQ(stone->type(), result) << type << " + " << added;
    }
}

TEST(Muffin, LosesItsCreamThenGoesWithTheNextHit) {
    Level level("E");
    // Holding a counted reference keeps the muffin readable after the board has dropped it, which
    // the last check of the test needs.
    const engine::Ref<Gem> muffin = level.gemAt(0, 0);
    EXPECT_FALSE(muffin->isDestroyable());
    dynamic_cast<Muffin&>(*muffin).uncream();
    // The type changes at once, although the new look only comes after a wait.
    EXPECT_EQ(muffin->type(), "muffin1");
    EXPECT_TRUE(muffin->isDestroyable());
    // The second hit within the re-skin's wait removes it, and the re-skin never comes.
    level.run(0.2);
    muffin->remove();
    level.run(1);
    EXPECT_TRUE(muffin->isDisposed());
}

// The same call is made on both pieces, and the plain muffin ignores it.
TEST(Muffin, OnlyAGeneratorRemembersAHit) {
    Level level("G F");
    auto& generator = dynamic_cast<Muffin&>(*level.gemAt(0, 0));
    auto& muffin = dynamic_cast<Muffin&>(*level.gemAt(0, 1));
    generator.setHit(true);
    muffin.setHit(true);
    EXPECT_TRUE(generator.hit());
    EXPECT_FALSE(muffin.hit());
}

TEST(Boss, HitsCloseTogetherLandAsOneBatch) {
    LevelVO data;
    data.bossHits = 10;
    Level level("A O, O O", data);
    auto& boss = dynamic_cast<Boss&>(*level.gemAt(0, 0));
    // The hits fall at 0, 0.2 and 0.4 seconds. At 0.8 none has been counted, and at 1.0 all three
    // land together, leaving 7 of 10 points, a health of 0.7.
    boss.hit();
    level.run(0.2);
    boss.hit();
    level.run(0.2);
    boss.hit();
    level.run(0.4);
    EXPECT_EQ(boss.currentHit(), 0);
    level.run(0.2);
    EXPECT_EQ(boss.currentHit(), 3);
    EXPECT_EQ(boss.stage(), 2);
    EXPECT_DOUBLE_EQ(boss.health(), 0.7);
}

TEST(Boss, DiesOfItsLastHitPointAndLeavesItsSquareLater) {
    LevelVO data;
    data.bossHits = 8;
    Level level("1 A O, 2 O O", data);
    std::vector<std::string> heard;
    auto listener = make<engine::Sprite>();
    // Both handlers write the level's time before the name, so one comparison at the end checks
    // the events, their order and the delay between them.
    listener->listen(Context::dispatcher(), ScoreEvent::SCORE_KILL_BOSS,
                     [&] { heard.push_back(std::to_string(level.now()) + " killBoss"); });
    listener->listen(&level.board(), BoardEvent::BOSS_POP,
                     [&] { heard.push_back(std::to_string(level.now()) + " bossPop"); });
    auto& boss = dynamic_cast<Boss&>(*level.gemAt(0, 1));
    boss.hit(2, 0);
    // Lands the waiting hits without running the clock, and returns whether the boss is now dead.
    // Two of eight points leave it alive in stage 1.
    EXPECT_FALSE(boss.processPendingHit());
    EXPECT_EQ(boss.stage(), 1);
    boss.hit(20, 0);
    EXPECT_TRUE(boss.processPendingHit());
    // The count stops at the boss's points: 2 + 20 is recorded as 8.
    EXPECT_EQ(boss.currentHit(), 8);
    boss.hit();
    // A dead boss takes no further hits, so nothing is left waiting that could kill it twice.
    EXPECT_EQ(boss.pendingHits(), 0);
    level.board().setMoving(true);
    ASSERT_TRUE(level.settle());
    EXPECT_EQ(heard, (std::vector<std::string>{"0 killBoss", "800 bossPop"}));
    // This cell belonged to the boss's two by two square, whose corner is at row 0, column 1.
    EXPECT_NE(level.typeAt(1, 1), "boss");
    EXPECT_FALSE(level.board().hasBoss && level.typeAt(0, 1) == "boss");
}

TEST(Boss, WithoutHitPointsDiesAtItsFirstBatch) {
    Level level("A O, O O");
    auto& boss = dynamic_cast<Boss&>(*level.gemAt(0, 0));
    EXPECT_EQ(boss.stage(), 1);
    boss.hit(1, 0);
    EXPECT_TRUE(boss.processPendingHit());
}

// The setter clamps to the range 0 to 2, whichever way the value overshoots.
TEST(Ghost, StaysStunnedAtMostTwoTurns) {
    Level level("T");
    auto& ghost = dynamic_cast<Ghost&>(*level.gemAt(0, 0));
    ghost.setHits(1);
    ghost.setHits(ghost.hits() + Ghost::GHOST_HITS);
    EXPECT_EQ(ghost.hits(), 2);
    ghost.setHits(-1);
    EXPECT_EQ(ghost.hits(), 0);
}

TEST(Magician, AnnouncesItsNextColourFromTheLevelsColours) {
    LevelVO data;
    data.colors = {3, 5};
    Level level("M3", data);
    auto& magician = dynamic_cast<Magician&>(*level.gemAt(0, 0));
    EXPECT_EQ(magician.color(), 3);
    for (int turn = 0; turn < 6; ++turn) {
        // The announcement has to be read before the change, because changing the colour also
        // chooses the next one to announce.
        const int announced = magician.nextColor();
        EXPECT_TRUE(announced == 3 || announced == 5);
        magician.changeColor();
        EXPECT_EQ(magician.color(), announced);
    }
}

TEST(MovesBomb, CountsDownAndGoesAsAPlainPieceUnlessItBlew) {
    LevelVO data;
    data.bombMoves = 3;
    Level level("B2 B4", data);
    auto& taken = dynamic_cast<MovesBomb&>(*level.gemAt(0, 0));
    auto& blown = dynamic_cast<MovesBomb&>(*level.gemAt(0, 1));
    EXPECT_EQ(taken.moves(), 3);
    taken.setMoves(-2);
    // The countdown stops at zero and does not go negative.
    EXPECT_EQ(taken.moves(), 0);
    taken.remove();
    // A bomb removed in time turns into an ordinary gem, while one that blew keeps its own type,
    // so the type tells the two endings apart after removal.
    EXPECT_EQ(taken.type(), "gem");
    blown.blow();
    EXPECT_TRUE(blown.isBlowOut());
    EXPECT_EQ(blown.type(), "movesBomb");
    EXPECT_TRUE(blown.removed());
}

TEST(Collectable, ItsSortIsItsNumberLessOne) {
    Level level("O");
    EXPECT_EQ(make<Collectable>(&level.board())->sort(), 0);
    EXPECT_EQ(make<Collectable>(&level.board(), 0, 0, "collectable3")->sort(), 2);
}

} // namespace
} // namespace fendle
