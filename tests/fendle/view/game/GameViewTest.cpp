/*
 * Drives the level view through touches, model calls and root events, and checks the board, the
 * boosters, the blast areas, the jelly layer and the pieces of the frame. GameView loads a
 * one-level catalogue, starts it and opens the board; touches then enter through the stage, while
 * results come back as events on the play root and as model state. Nothing moves until run()
 * advances the virtual clock, so a check made right after a dispatch covers only what happens
 * synchronously. The jelly and frame tests need no level view and work on layouts parsed by
 * Serializer.
 */
#include <numbers>

#include <gtest/gtest.h>

#include "core/managers/AssetsManager.h"
#include "engine/base/Random.h"
#include "engine/motion/Tweener.h"
#include "engine/scene/Stage.h"
#include "engine/time/Clock.h"
#include "fendle/events/OpenAlertEvent.h"
#include "fendle/model/PlayContext.h"
#include "fendle/view/game/BoardUtils.h"
#include "fendle/view/game/Frame.h"
#include "fendle/view/game/Game.h"
#include "fendle/view/game/Serializer.h"

namespace fendle {
namespace {

// The step of run(), about 30 frames a second.
constexpr std::int64_t FRAME_MS = 33;

/// The level view on a stage of its own, under virtual time, driven by the game model.
struct GameView {
    // The order matters: the catalogue, user and lives are loaded before the game starts, and the
    // view already hangs under the root, so it can react to the start by building the board that
    // board() dereferences.
    explicit GameView(int moves = 10) {
        const std::string levels = R"([[1, "score", [50, 75, 90], {"score": 1000, "moves": )" +
                                   std::to_string(moves) +
                                   R"(}, "1 1 1 2,3 4 5 6,2 2 3 3", null, ""]])";
        EXPECT_TRUE(play.levels().loadLevels(PlayContext::json(levels)));
        play.user().loadUserData(PlayContext::json("{}"));
        play.lives().loadLives(engine::Value());
        stage->addChild(play.root.get());
        play.root->addChild(game.get());
        play.game().startGame(1, {});
        play.game().setPlaying(true);
        bool introduced = false;
        // The callback writes to a local variable, so it must run before the constructor returns.
        // The check right after it holds the intro to that: with no frame run, it has to finish at
        // once.
        game->playIntro([&introduced] { introduced = true; });
        EXPECT_TRUE(introduced);
        board().setLocked(false);
        board().setPlaying(true);
    }
    // The view is taken down while the play context, clock and stage still exist, since members
    // are destroyed only after this body.
    ~GameView() { game->removeFromParent(true); }

    Board& board() { return *game->board(); }

    // Steps frame by frame rather than in one jump, so that work started in one frame can go on in
    // the next. The last step is cut to land exactly on the end: run(1) makes 30 steps of 33 ms
    // and one of 10.
    void run(double seconds) {
        const std::int64_t end = clock.now() + static_cast<std::int64_t>(seconds * 1000);
        while (clock.now() < end) {
            clock.advanceTo(std::min(end, clock.now() + FRAME_MS));
            clock.runFrame();
        }
    }

    // Aims at the middle of a cell: row 0, column 2 lies 2.5 slots across and half a slot down in
    // board coordinates, which are then turned into stage coordinates. The fixed id makes
    // successive calls one finger's gesture.
    void touch(engine::PointerInput::Phase phase, int row, int column) {
        const engine::Point centre{(column + 0.5) * Gem::GEM_SLOT_SIZE.x,
                                   (row + 0.5) * Gem::GEM_SLOT_SIZE.y};
        stage->pointer({.id = 1, .phase = phase, .position = board().localToGlobal(centre)});
    }

    // Chains the three equal pieces of the top row, entering one neighbouring cell at a time as a
    // finger would. It relies on the layout starting with "1 1 1".
    void playTopRow() {
        touch(engine::PointerInput::Phase::Began, 0, 0);
        touch(engine::PointerInput::Phase::Moved, 0, 1);
        touch(engine::PointerInput::Phase::Moved, 0, 2);
        touch(engine::PointerInput::Phase::Ended, 0, 2);
    }

    PlayContext play;
    engine::Clock clock;
    engine::Tweener tweener;
    // A constant seed, so that choices drawn from this generator repeat from run to run.
    engine::Random random{1};
    engine::Ref<engine::Stage> stage = engine::make<engine::Stage>(1000, 1000);
    engine::Ref<Game> game = engine::make<Game>();
};

TEST(GameView, AResumeUndoesOnlyThePauseAndAWaitingTurnThenRuns) {
    GameView view;
    int turns = 0;
    view.play.root->addEventListener(GameEvent::END_TURN, engine::Owner::forever(),
                                     [&turns] { ++turns; });
    view.playTopRow();
    // The pause comes before any frame has run, so the whole move plays out under it.
    view.play.game().pauseGame();
    view.run(3);
    // The move came to rest under the pause: its turn waits.
    EXPECT_EQ(turns, 0);
    EXPECT_TRUE(view.board().moving());
    view.play.game().resumeGame();
    view.run(3);
    EXPECT_EQ(turns, 1);
    EXPECT_FALSE(view.board().locked());
    EXPECT_FALSE(view.board().moving());
    // The waiting turn is counted once: 10 moves become 9, not 8.
    EXPECT_EQ(view.play.game().movesLeft(), 9);
}

// The lock set here stands for a board that is not open yet. Pause and resume must leave such a
// lock alone and lift only what the pause itself put on.
TEST(GameView, AResumeNeverOpensABoardThatHasNotStarted) {
    GameView view;
    view.board().setLocked(true);
    view.play.game().pauseGame();
    view.play.game().resumeGame();
    EXPECT_TRUE(view.board().locked());
}

TEST(GameView, PlayingOnWithNoMoveLeftIsJudgedBeforeTheBoardOpens) {
    GameView view(1);
    bool outOfMoves = false;
    view.play.root->addEventListener(OpenAlertEvent::OUT_OF_MOVES_ALERT, engine::Owner::forever(),
                                     [&outOfMoves] { outOfMoves = true; });
    view.play.game().setMovesLeft(0);
    // No frame runs between this event and the check, so the alert has to be raised during the
    // dispatch itself.
    view.play.root->dispatch(GameEvent::CHECK_ENDING_AND_RESHUFFLE);
    EXPECT_TRUE(outOfMoves);
}

TEST(GameView, ExtraMovesBoughtAfterTheLastMoveOpenTheBoardAgain) {
    GameView view(1);
    int alerts = 0;
    view.play.root->addEventListener(OpenAlertEvent::OUT_OF_MOVES_ALERT, engine::Owner::forever(),
                                     [&alerts] { ++alerts; });
    view.playTopRow();
    view.run(4);
    ASSERT_EQ(alerts, 1);
    // What the out-of-moves alert's rescue does: the moves come, the ending is judged again,
    // and the game resumes once the alert has gone.
    view.play.game().setMovesLeft(5);
    view.play.root->dispatch(GameEvent::END_PENDING);
    view.run(0.3);
    view.play.game().resumeGame();
    view.run(1);
    EXPECT_FALSE(view.board().locked());
    EXPECT_FALSE(view.board().moving());
    EXPECT_FALSE(view.board().paused());
    EXPECT_EQ(alerts, 1);
    EXPECT_EQ(view.play.game().movesLeft(), 5);
}

TEST(GameView, BoostersArmTheBoardAndTheDetonatorWaitsAFifthOfASecond) {
    GameView view;
    // One event has to reach both sides: the board changes its mode and the model records the
    // active helper.
    view.play.root->dispatch(HelperEvent::EXECUTE_HELPER, {.helper = "smash"});
    EXPECT_EQ(view.board().mode(), Board::SMASH_MODE);
    EXPECT_EQ(view.play.game().activeHelper(), "smash");
    view.play.root->dispatch(HelperEvent::HELPER_USED, {.helper = "smash"});
    EXPECT_EQ(view.play.game().activeHelper(), "");
    view.play.root->dispatch(GameEvent::END_GAME);
    EXPECT_EQ(view.game->board(), nullptr);
    // The static pointer must be cleared along with the view's board, or helpers that use it would
    // reach a board that is gone.
    EXPECT_EQ(BoardUtils::board, nullptr);
}

TEST(GameView, ShowsTheBlastAreasOfTheChainOverTheBoardUntilTheyAreHidden) {
    GameView view;
    // Registered so that the blast area can build its effect, which is checked for null further
    // down. A blank bitmap is enough, as no pixels are compared.
    Context::assetsManager().addTexture("effects/bomb-hint1",
                                        engine::Texture::fromBitmap(engine::Bitmap(8, 20)));
    engine::Sprite* layer = view.game->blastLayer();
    ASSERT_NE(layer, nullptr);
    engine::DisplayObjectContainer* container = view.board().parent();
    EXPECT_EQ(layer->parent(), container);
    // The last child is drawn on top, so this index puts the layer above the board.
    EXPECT_EQ(container->getChildIndex(layer), container->numChildren() - 1);

    // The bomb stands in the middle of the chain at column 1, so the area expected at column 2
    // cannot be confused with the bomb's own cell.
    Board::at(view.board().allGemsMatrix(), 0, 1)->setType(Gem::ROW_BOMB_TYPE);
    view.touch(engine::PointerInput::Phase::Began, 0, 0);
    view.touch(engine::PointerInput::Phase::Moved, 0, 1);
    // Two pieces do not make a chain yet, so no blast is shown until the third is touched.
    EXPECT_TRUE(view.game->blastAreas().empty());
    view.touch(engine::PointerInput::Phase::Moved, 0, 2);
    ASSERT_EQ(view.game->blastAreas().size(), 1U);
    const BlastArea& area = *view.game->blastAreas().front();
    // Every bomb of the chain fires from its last cell.
    EXPECT_EQ(area.row(), 0);
    EXPECT_EQ(area.column(), 2);
    EXPECT_EQ(area.parent(), layer);
    ASSERT_NE(area.effect(), nullptr);
    EXPECT_DOUBLE_EQ(area.effect()->rotation(), std::numbers::pi / 2);
    // Each redraw of the chain takes the areas shown before away.
    view.touch(engine::PointerInput::Phase::Moved, 0, 1);
    EXPECT_TRUE(view.game->blastAreas().empty());
    EXPECT_EQ(layer->numChildren(), 0);

    view.touch(engine::PointerInput::Phase::Moved, 0, 2);
    ASSERT_EQ(view.game->blastAreas().size(), 1U);
    // The level ends with the finger still down, so no release has cleared the areas beforehand.
    view.play.root->dispatch(GameEvent::END_GAME);
    EXPECT_TRUE(view.game->blastAreas().empty());
    EXPECT_EQ(layer->numChildren(), 0);
    // The layer is kept for the next level, over its board.
    view.play.root->dispatch(GameEvent::START_GAME);
    ASSERT_NE(view.game->board(), nullptr);
    EXPECT_EQ(view.game->blastLayer(), layer);
    // The parent is fetched again because the board is a new one; the pointer taken earlier
    // belongs to the board of the ended level.
    container = view.game->board()->parent();
    EXPECT_EQ(container->getChildIndex(layer), container->numChildren() - 1);
}

} // namespace
} // namespace fendle

namespace fendle {
namespace {

// In the layout a "J" holds two layers and a "j" one. Cell (0, 0) goes from 2 to 1 unannounced and
// from 1 to 0 with one event; the third hit finds nothing and must not announce again.
TEST(Jelly, EachHitTakesALayerAndOnlyTheLastIsAnnounced) {
    PlayContext play;
    int removed = 0;
    play.root->addEventListener(ScoreEvent::REMOVE_JELLY, engine::Owner::forever(),
                                [&removed] { ++removed; });
    LevelVO level;
    level.layout = Serializer::deserializeLayout("J j o, J o o").value();
    auto layer = engine::make<JellyLayer>(level);
    play.root->addChild(layer.get());
    const auto hit = [&play](int row, int column, bool smash = false) {
        play.root->dispatch(ScoreEvent::DESTROY_GEM,
                            {.row = row, .column = column, .smash = smash});
    };
    hit(0, 0);
    EXPECT_EQ(layer->layersAt(0, 0), 2) << "nothing while no level is played";
    play.game().setPlaying(true);
    hit(0, 0);
    EXPECT_EQ(layer->layersAt(0, 0), 1);
    EXPECT_EQ(removed, 0);
    hit(0, 0);
    hit(0, 0);
    EXPECT_EQ(layer->layersAt(0, 0), 0);
    EXPECT_EQ(removed, 1);
    // A smash clears both layers at once, and a cell outside the layer is passed over.
    hit(1, 0, true);
    EXPECT_EQ(layer->layersAt(1, 0), 0);
    EXPECT_EQ(removed, 2);
    play.root->dispatch(ScoreEvent::COMPACT_GEM, {.row = 1, .column = 5});
    // Removing a bomb made from a leftover move counts as a hit too: the single layer at (0, 1)
    // goes and the total rises from 2 to 3. The event before it, at column 5 of a three-column
    // layout, adds nothing.
    play.root->dispatch(ScoreEvent::REMOVE_MOVES_BOMB, {.row = 0, .column = 1});
    EXPECT_EQ(removed, 3);
    layer->removeFromParent(true);
}

} // namespace
} // namespace fendle

namespace fendle {
namespace {

// Counts pieces by texture name. The margin switch is static, so it is saved here and restored at
// the end; the checks are EXPECTs, which let the test run on to that line after a mismatch.
TEST(Frame, TilesUnderEveryCellAndEdgesAroundTheBoardAndItsHoles) {
    const bool margins = Frame::DRAW_MARGINS;
    Frame::DRAW_MARGINS = true;
    const auto count = [](const std::vector<Frame::Piece>& pieces, std::string_view texture) {
        return std::count_if(pieces.begin(), pieces.end(), [texture](const Frame::Piece& piece) {
            return piece.texture == texture;
        });
    };
    // Four cells alternate between the two tiles, starting with the plain one. Each of the four
    // sides is two cells long, which makes 8 edges, and only the outer corners exist.
    const auto square = Frame::piecesOf(Serializer::deserializeLayout("o o, o o").value());
    EXPECT_EQ(square.front().texture, "frame/boardBack");
    EXPECT_EQ(count(square, "frame/boardBack"), 2);
    EXPECT_EQ(count(square, "frame/boardBackLight"), 2);
    EXPECT_EQ(count(square, "frame/verticalEdge") + count(square, "frame/horizontalEdge"), 8);
    EXPECT_EQ(count(square, "frame/exteriorCorner"), 4);
    EXPECT_EQ(count(square, "frame/interiorCorner"), 0);
    const auto holed =
        Frame::piecesOf(Serializer::deserializeLayout("o o o, o - o, o o o").value());
    EXPECT_EQ(count(holed, "frame/interiorCorner"), 4);
    EXPECT_EQ(count(holed, "frame/exteriorCorner"), 4);
    // Each of the four cells beside the hole has one edge toward it.
    EXPECT_EQ(count(holed, "frame/verticalEdge") + count(holed, "frame/horizontalEdge"), 12 + 4);
    Frame::DRAW_MARGINS = false;
    // Without margins only the tiles are left, one for each of the four cells.
    EXPECT_EQ(Frame::piecesOf(Serializer::deserializeLayout("o o, o o").value()).size(), 4U);
    Frame::DRAW_MARGINS = margins;
}

TEST(Frame, EveryColumnWithACellHasItsExitUnderItsLowestCell) {
    // Exits are pairs of row and column. Column 0 reaches down to row 1, column 1 has no cell and
    // gets no exit, and column 2 ends at row 0. The size is asserted first because the next lines
    // index into the result.
    const auto exits = ExitColumns::exitsOf(Serializer::deserializeLayout("o - o, o - -").value());
    ASSERT_EQ(exits.size(), 2U);
    EXPECT_EQ(exits[0], std::make_pair(1, 0));
    EXPECT_EQ(exits[1], std::make_pair(0, 2));
}

} // namespace
} // namespace fendle
