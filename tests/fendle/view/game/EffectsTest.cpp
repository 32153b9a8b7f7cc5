/*
 * Checks the timed effects that a board plays through BoardEffects, and the praise message shown
 * for a long chain. Effects and Praised each build a PlayContext, prepare art or settings in it,
 * and only then make the Level whose clock drives the animations. A test sets an effect off, reads
 * the children it added to the board, the view above it or the panels layer, then runs the clock
 * and looks again. Several tests also set effects off without their art, to pin down what still
 * happens then.
 */
#include <numbers>

#include <gtest/gtest.h>

#include "Level.h"
#include "core/managers/AssetsManager.h"
#include "core/managers/LayersManager.h"
#include "engine/scene/Image.h"
#include "fendle/model/PlayContext.h"
#include "fendle/view/components/EncouragingMessage.h"
#include "fendle/view/game/BoardEffects.h"

namespace fendle {
namespace {

constexpr double PI = std::numbers::pi;
/// One frame of the level's clock, which counts whole milliseconds.
constexpr double FRAME = 0.033;

/// A board of the level's models with the art of the effects: each colour's streak is a picture
/// of its own width, so that a streak tells its colour.
struct Effects {
    explicit Effects(std::string_view layout = "1 1 1 2, 2 3 4 5") {
        // Widths run from 11 for colour 1 to 16 for colour 6, and colourOf takes the 10 off again.
        for (int colour = 1; colour <= 6; ++colour) {
            add("effects/rc-bomb" + std::to_string(colour), 10 + colour);
        }
        for (int frame = 0; frame < 3; ++frame) {
            add("gems/click-effect_0" + std::to_string(frame), 20);
        }
        // The level comes last, so that its board starts with the streak and click art already
        // registered.
        level.emplace(layout);
    }
    static void add(const std::string& name, int width) {
        Context::assetsManager().addTexture(name,
                                            engine::Texture::fromBitmap(engine::Bitmap(width, 8)));
    }
    Board& board() { return level->board(); }
    BoardEffects& effects() { return board().effects(); }
    /// The streaks on the board, as the colours that their widths tell.
    std::vector<engine::Image*> streaks() {
        std::vector<engine::Image*> found;
        for (int index = 0; index < board().numChildren(); ++index) {
            auto* image = dynamic_cast<engine::Image*>(board().getChildAt(index));
            // Gems and clips hang on the board too and can pass the Image cast, so they are left
            // out by type and only plain images count as streaks.
            if (image != nullptr && dynamic_cast<engine::MovieClip*>(image) == nullptr &&
                dynamic_cast<Gem*>(image) == nullptr) {
                found.push_back(image);
            }
        }
        return found;
    }
    static int colourOf(const engine::Image& streak) {
        // The texture's width is read, not the image's, because stretching a streak changes the
        // image alone.
        return static_cast<int>(streak.texture().width()) - 10;
    }

    // Declared before the level, so that the context is there while the level is built and
    // outlives it on destruction.
    PlayContext play;
    std::optional<Level> level;
};

TEST(BoardEffects, ALineStreakTakesTheBombsLineAndCrossBombsShowBoth) {
    struct Case {
        std::string_view type;
        std::vector<double> rotations;
    };
    // The streak is drawn upright: a column needs no turn and a row a quarter turn. A cross bomb
    // adds the column's streak first, then the row's.
    for (const Case& each : {Case{"rowBomb", {PI / 2}}, Case{"columnBomb", {0}},
                             Case{"leftDiagonalBomb", {3 * PI / 4}},
                             Case{"rightDiagonalBomb", {PI / 4}}, Case{"crossBomb", {0, PI / 2}}}) {
        Effects board;
        // The effect takes a place on the stage and puts the streak in the board's own
        // coordinates. With cells of 70, (105, 35) is the middle of row 0, column 1, and the
        // streak must come back to x 105.
        board.effects().stripedExplosionEffect(board.board().localToGlobal({105, 35}), 3,
                                               each.type);
        const std::vector<engine::Image*> streaks = board.streaks();
        ASSERT_EQ(streaks.size(), each.rotations.size()) << each.type;
        for (std::size_t index = 0; index < streaks.size(); ++index) {
            EXPECT_DOUBLE_EQ(streaks[index]->rotation(), each.rotations[index]) << each.type;
            EXPECT_EQ(Effects::colourOf(*streaks[index]), 3);
            EXPECT_EQ(streaks[index]->x(), 105);
            EXPECT_EQ(streaks[index]->alpha(), 0);
        }
        // Shown after 4 frames, stretched 18 times along its line after 9, gone after 15.
        board.level->run(9 * FRAME);
        EXPECT_DOUBLE_EQ(streaks[0]->scaleY(), BoardEffects::STREAK_LENGTH);
        EXPECT_DOUBLE_EQ(streaks[0]->alpha(), 1);
        // Nine frames of 33 ms made 297 ms; six more reach 495 ms, when the streaks have left. The
        // old pointers must not be followed after this run, so the board is searched anew.
        board.level->run(6 * FRAME);
        EXPECT_TRUE(board.streaks().empty()) << each.type;
    }
}

TEST(BoardEffects, ABurnedBombsStreakTakesAPieceColourAndNoPlaceShowsNothing) {
    Effects board;
    std::set<int> seen;
    for (int blast = 0; blast < 40; ++blast) {
        board.effects().stripedExplosionEffect(engine::Point{50, 50}, Gem::BURNED_COLOR,
                                               "crossBomb");
        const std::vector<engine::Image*> streaks = board.streaks();
        ASSERT_EQ(streaks.size(), 2U);
        // Both lines of a cross bomb take the one colour drawn.
        EXPECT_EQ(Effects::colourOf(*streaks[0]), Effects::colourOf(*streaks[1]));
        seen.insert(Effects::colourOf(*streaks[0]));
        // Longer than the 495 ms that a streak lasts, so the board is bare before the next blast
        // and the count of two stays exact.
        board.level->run(0.6);
    }
    // The set is ordered, so its first and last entries are the smallest and largest colours
    // drawn.
    EXPECT_GE(*seen.begin(), 1);
    EXPECT_LE(*seen.rbegin(), 6);
    EXPECT_GT(seen.size(), 3U);
    board.effects().stripedExplosionEffect(std::nullopt, 2, "rowBomb");
    EXPECT_TRUE(board.streaks().empty());
}

TEST(BoardEffects, ALineBlastPlaysItsStreakFromTheMiddleOfItsCell) {
    Effects board("1 1 1 2, 2 3 4 5");
    // Row 1, column 2 has its middle at x = 2.5 * 70 = 175 and y = 1.5 * 70 = 105. Two bomb types
    // in one blow give two streaks from that same point.
    board.board().stripedBlow(1, 2, {"rowBomb", "columnBomb"}, 4);
    const std::vector<engine::Image*> streaks = board.streaks();
    ASSERT_EQ(streaks.size(), 2U);
    for (engine::Image* streak : streaks) {
        EXPECT_EQ(streak->x(), 175);
        EXPECT_EQ(streak->y(), 105);
        EXPECT_EQ(Effects::colourOf(*streak), 4);
    }
}

TEST(BoardEffects, TheHammersCallBackKeepsItsTimeWithoutItsArt) {
    Effects board;
    int calls = 0;
    board.effects().smashGemEffect(board.level->gemAt(0, 0), [&calls] { ++calls; });
    // No hammer art was registered, yet the call back must still come, between 1.25 s and 1.35 s,
    // since whatever waits for it would otherwise never go on.
    board.level->run(1.25);
    EXPECT_EQ(calls, 0);
    board.level->run(0.1);
    EXPECT_EQ(calls, 1);
    // Without a piece the call back comes at once.
    board.effects().smashGemEffect(nullptr, [&calls] { ++calls; });
    EXPECT_EQ(calls, 2);
}

TEST(BoardEffects, AClickPlaysOnceOnThePieceAndGoes) {
    Effects board;
    Gem* gem = board.level->gemAt(1, 1);
    const int before = board.board().numChildren();
    board.effects().clickEffect(gem);
    ASSERT_EQ(board.board().numChildren(), before + 1);
    // The click is added last, so it lies on top of the pieces and is found as the last child.
    auto* click =
        dynamic_cast<engine::MovieClip*>(board.board().getChildAt(board.board().numChildren() - 1));
    ASSERT_NE(click, nullptr);
    const engine::Point centre = board.board().globalToLocal(gem->pos());
    EXPECT_DOUBLE_EQ(click->x(), centre.x);
    EXPECT_DOUBLE_EQ(click->y(), centre.y);
    // The three frames play once within this time, and the child count falling back shows that the
    // clip removed itself.
    board.level->run(0.2);
    EXPECT_EQ(board.board().numChildren(), before);
    board.effects().clickEffect(nullptr);
    EXPECT_EQ(board.board().numChildren(), before);
}

TEST(BoardEffects, ABonusMarkIsAnEmptyCellWithoutItsArtAndTurnsItsArrowsByLine) {
    Effects board;
    // Without art the bonus mark is still a sprite, only empty, so a caller can place it as usual.
    // The stripe ghost differs: it is null, which its callers have to expect.
    engine::Ref<engine::Sprite> bare = board.effects().createBonusGhost("rowBomb");
    EXPECT_EQ(bare->numChildren(), 0);
    EXPECT_EQ(board.effects().createStripeGhost(), nullptr);
    Effects::add("gems/bomb-glow_00", 30);
    Effects::add("gems/bomb-arrows_00", 30);
    engine::Ref<engine::Sprite> mark = board.effects().createBonusGhost("rightDiagonalBomb");
    // The glow lies below at index 0 and is never turned; the arrows above it take the same angle
    // as a right diagonal bomb's streak, PI / 4.
    ASSERT_EQ(mark->numChildren(), 2);
    EXPECT_DOUBLE_EQ(mark->getChildAt(0)->rotation(), 0);
    EXPECT_DOUBLE_EQ(mark->getChildAt(1)->rotation(), PI / 4);
    EXPECT_DOUBLE_EQ(mark->getChildAt(1)->x(), Gem::GEM_SLOT_SIZE.x / 2);
}

TEST(BoardEffects, TheBurnersFireFliesFromBesideItIntoItsTargetOverTheViewAndGoes) {
    Effects board("U 1 1, 1 1 1");
    Gem& burner = *board.level->gemAt(0, 0);
    Gem& target = *board.level->gemAt(0, 2);
    // The fire hangs two levels above the board, so places on the board have to pass through stage
    // coordinates before they compare with its own.
    engine::DisplayObjectContainer* view = board.board().parent()->parent();
    const int before = view->numChildren();
    board.effects().fireEffect(burner, target);
    EXPECT_EQ(view->numChildren(), before) << "no fire without its frames";

    Effects::add("gems/fireProjectile_00", 20);
    board.effects().fireEffect(burner, target);
    ASSERT_EQ(view->numChildren(), before + 1);
    auto* fire = dynamic_cast<engine::MovieClip*>(view->getChildAt(before));
    ASSERT_NE(fire, nullptr);
    const double cell = Gem::GEM_SLOT_SIZE.x;
    // The flight starts FIRE_LEAD cells from the burner's middle, toward the target. Both pieces
    // are in row 0, so the lead goes into x alone and y stays at half a cell.
    const engine::Point start = view->globalToLocal(
        board.board().localToGlobal({cell / 2 + BoardEffects::FIRE_LEAD * cell, cell / 2}));
    EXPECT_DOUBLE_EQ(fire->x(), start.x);
    EXPECT_DOUBLE_EQ(fire->y(), start.y);
    // Drawn heading down, turned to head right, toward the target.
    EXPECT_DOUBLE_EQ(fire->rotation(), -PI / 2);
    // Half-way the fire has moved right and is larger than drawn. The full flight time run after
    // that takes the clock well past the landing, when the clip must be gone.
    board.level->run(BoardEffects::FIRE_FLIGHT / 2);
    EXPECT_GT(fire->x(), start.x);
    EXPECT_GT(fire->scaleX(), 1);
    board.level->run(BoardEffects::FIRE_FLIGHT);
    EXPECT_EQ(view->numChildren(), before);
}

TEST(Praise, TheLevelIsTheHighestThresholdTheChainReaches) {
    const std::vector<int> thresholds{5, 8, 12};
    struct Case {
        int length;
        int level;
    };
    for (const Case& each :
         {Case{4, 0}, Case{5, 1}, Case{7, 1}, Case{8, 2}, Case{11, 2}, Case{12, 3}, Case{30, 3}}) {
        // The level counts the thresholds reached, with equality enough: 7 reaches only 5 and
        // gives 1, while 8 reaches 5 and 8 and gives 2. An empty list gives 0 for any length.
        EXPECT_EQ(BoardEffects::praiseLevel(each.length, thresholds), each.level) << each.length;
    }
    EXPECT_EQ(BoardEffects::praiseLevel(9, {}), 0);
}

/// The praise of a board whose panels layer stands on the context's root.
struct Praised {
    Praised() {
        play.setConfig(R"({"ENCOURAGING_THRESHOLDS": [5, 8, 12]})");
        level.emplace("1 1 1 2, 2 3 4 5");
    }
    // The call back registers a layers manager on the context's root, which gives shown() a panels
    // layer to look in.
    PlayContext play{false, [](Context::Container& container) {
                         container.add<core::LayersManager>(
                             std::make_shared<core::LayersManager>(&Context::root()));
                     }};
    std::optional<Level> level;
    EncouragingMessage* shown() {
        engine::DisplayObjectContainer* panels =
            Context::layersManager().getLayer(core::LayersManager::PANELS_LAYER);
        return panels->numChildren() == 0
                   ? nullptr
                   : dynamic_cast<EncouragingMessage*>(panels->getChildAt(0));
    }
};

TEST(Praise, ALongChainShowsItsLevelInItsColourAndTheTopLevelInEveryColour) {
    struct Case {
        int length;
        int color;
        int level;
        int shownColor;
    };
    // Length 4 is under the lowest threshold, so nothing appears. Length 12 reaches the top level,
    // where colour 3 is dropped for 0, which stands for every colour.
    for (const Case& each :
         {Case{4, 2, 0, 0}, Case{6, 2, 1, 2}, Case{9, 5, 2, 5}, Case{12, 3, 3, 0}}) {
        Praised praised;
        praised.level->board().effects().encouragingMessageEffect(each.length, each.color);
        EncouragingMessage* message = praised.shown();
        if (each.level == 0) {
            EXPECT_EQ(message, nullptr) << each.length;
            continue;
        }
        ASSERT_NE(message, nullptr) << each.length;
        EXPECT_EQ(message->messageId(), each.level);
        EXPECT_EQ(message->color(), each.shownColor);
        EXPECT_FALSE(message->touchable());
    }
}

TEST(Praise, TheMessagePopsInHoldsAndLeavesAfterFortyOneFrames) {
    Praised praised;
    praised.level->board().effects().encouragingMessageEffect(8, 1);
    // A weak reference, so that the test can see the message destroyed and not merely taken off
    // its layer.
    const engine::Weak<EncouragingMessage> message(praised.shown());
    ASSERT_NE(message.get(), nullptr);
    // Without its picture it still plays, invisibly.
    EXPECT_EQ(message->message(), nullptr);
    EXPECT_DOUBLE_EQ(message->alpha(), 0);
    EXPECT_DOUBLE_EQ(message->scaleX(), 0.05);
    // The scale overshoots: from 0.05 it reaches 1.2 at frame 11 and settles at 1 by frame 16.
    praised.level->run(11 * FRAME);
    EXPECT_DOUBLE_EQ(message->scaleX(), 1.2);
    EXPECT_DOUBLE_EQ(message->alpha(), 1);
    praised.level->run(5 * FRAME);
    EXPECT_DOUBLE_EQ(message->scaleX(), 1);
    // This is frame 39, with the message fading but alive; three frames later, at 42, it has to be
    // gone.
    praised.level->run(23 * FRAME);
    ASSERT_NE(message.get(), nullptr);
    EXPECT_LT(message->alpha(), 1);
    praised.level->run(3 * FRAME);
    EXPECT_EQ(message.get(), nullptr);
    EXPECT_EQ(praised.shown(), nullptr);
}

} // namespace
} // namespace fendle
