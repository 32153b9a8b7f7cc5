/*
 * Checks the line drawn along a chain of pieces and the coloured blast effects of bombs. The
 * outline tests press, drag and release on a small board, then read the segments back by index,
 * key and tint. The blast tests build each effect on a layer of their own and use the board only
 * for its loaded art and its clock. Textures have to be registered before anything is drawn, so a
 * shared fixture orders the play context, the art and the level.
 */
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "Level.h"
#include "core/managers/AssetsManager.h"
#include "engine/scene/ColorMatrixFilter.h"
#include "fendle/events/SelectionEvent.h"
#include "fendle/model/PlayContext.h"
#include "fendle/view/game/BlastArea.h"
#include "fendle/view/game/SelectionOutline.h"

namespace fendle {
namespace {

constexpr double PI = std::numbers::pi;

/// The art that the outline and the blast areas are drawn with: three frames of the chain line
/// and the blast hints of the first two colours.
void addArt() {
    // Hints exist for colours 1 and 2 only. The blast test that expects colour 5 to draw nothing
    // depends on that, so adding a fifth hint here would break it.
    for (const char* name : {"gems/connectLine_00", "gems/connectLine_01", "gems/connectLine_02",
                             "effects/bomb-hint1", "effects/bomb-hint2", "particles/showLine"}) {
        Context::assetsManager().addTexture(name,
                                            engine::Texture::fromBitmap(engine::Bitmap(8, 20)));
    }
}

// Builds the expected matrix with the same filter class as the segments use, so the tests compare
// whole matrices and need no colour arithmetic. The result is returned by value and outlives the
// local filter.
engine::ColorMatrixFilter::Values tinted(std::uint32_t color) {
    engine::ColorMatrixFilter filter;
    filter.tint(color, 1);
    return filter.matrix();
}

// A segment with no filter, or with a filter of another class, yields value-initialised numbers,
// so the comparison fails as an ordinary expectation and nothing null is dereferenced.
engine::ColorMatrixFilter::Values tintOf(const engine::MovieClip& segment) {
    auto* filter = dynamic_cast<engine::ColorMatrixFilter*>(segment.filter().get());
    return filter != nullptr ? filter->matrix() : engine::ColorMatrixFilter::Values{};
}

// Member order matters: the play context is constructed before the level and destroyed after it.
// The level is optional so that the art can be added between the two, and so that a test can
// destroy the board early while the context still lives.
struct Outlined {
    PlayContext play;
    std::optional<Level> level;

    explicit Outlined(std::string_view layout) {
        addArt();
        level.emplace(layout);
    }
    // Must not be called once the level has been reset, because it dereferences the optional.
    SelectionOutline& outline() { return level->board().outline(); }
};

TEST(Outline, DrawsOneRunningSegmentPerLinkAndKeepsThoseStillChained) {
    Outlined board("1 1 1, 2 1 3");
    SelectionOutline& outline = board.outline();
    // One pressed piece has no link yet, so nothing is drawn until the drag reaches a second
    // piece.
    board.level->press({0, 0});
    EXPECT_EQ(outline.numSegments(), 0U);
    board.level->drag({0, 1});
    ASSERT_EQ(outline.numSegments(), 1U);
    engine::MovieClip* first = outline.segmentView(0);
    // The key lists the two ends as x:y pairs in pixels. Cells are 70 wide, so column 0 is centred
    // on 35 and column 1 on 105; the segment itself sits halfway, at x 70.
    EXPECT_EQ(outline.segmentKey(0), "35:35;105:35;");
    EXPECT_EQ(first->numFrames(), 3U);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_TRUE(first->loop());
    EXPECT_EQ(first->x(), 70);
    EXPECT_EQ(first->y(), 35);
    // The art stands upright, so a link to the right is a quarter turn and the link down to the
    // next row, further below, is a half turn.
    EXPECT_DOUBLE_EQ(first->rotation(), PI / 2);
    EXPECT_EQ(tintOf(*first), tinted(Gem::GEM_COLORS[0]));
    // Under the pieces.
    EXPECT_EQ(board.level->board().getChildIndex(&outline), 0);

    board.level->drag({1, 1});
    ASSERT_EQ(outline.numSegments(), 2U);
    // Comparing pointers shows that the earlier segment is the same clip and was not rebuilt when
    // the chain grew.
    EXPECT_EQ(outline.segmentView(0), first);
    EXPECT_EQ(outline.segmentKey(1), "105:35;105:105;");
    EXPECT_DOUBLE_EQ(outline.segmentView(1)->rotation(), PI);

    // Back onto the second piece: only the last link goes.
    board.level->drag({0, 1});
    ASSERT_EQ(outline.numSegments(), 1U);
    EXPECT_EQ(outline.segmentView(0), first);
    EXPECT_EQ(outline.numChildren(), 1);

    // A chain too short to play is dropped, and its line with it.
    board.level->release({0, 1});
    EXPECT_EQ(outline.numSegments(), 0U);
    EXPECT_EQ(outline.numChildren(), 0);
}

TEST(Outline, LinksKeepTheColourTheyWereDrawnIn) {
    // Two rainbows make a chain of no colour; the red drawn after them does not repaint them.
    Outlined board("W W 1 1");
    SelectionOutline& outline = board.outline();
    board.level->press({0, 0});
    board.level->drag({0, 1});
    ASSERT_EQ(outline.numSegments(), 1U);
    EXPECT_EQ(tintOf(*outline.segmentView(0)), tinted(0x000000));
    board.level->drag({0, 2});
    board.level->drag({0, 3});
    ASSERT_EQ(outline.numSegments(), 3U);
    EXPECT_EQ(tintOf(*outline.segmentView(0)), tinted(0x000000));
    // This link runs from the second rainbow to the first red piece, and already takes the red,
    // because by then the chain has a colour.
    EXPECT_EQ(tintOf(*outline.segmentView(1)), tinted(Gem::GEM_COLORS[0]));
    EXPECT_EQ(tintOf(*outline.segmentView(2)), tinted(Gem::GEM_COLORS[0]));
}

TEST(Outline, TintsEachPieceColourAndBlackOtherwise) {
    // Colours count from 1 while the table counts from 0, so colour 7 reads entry 6.
    for (int color = 1; color <= 7; ++color) {
        EXPECT_EQ(SelectionOutline::tintOf(color), Gem::GEM_COLORS[color - 1]) << color;
    }
    // Both neighbours of the valid range 1 to 7 are tried, and a negative value, none of which may
    // index the table.
    for (const int color : {-1, 0, 8}) {
        EXPECT_EQ(SelectionOutline::tintOf(color), 0x000000U) << color;
    }
}

TEST(Outline, AMoveClearsTheLineAndTheBoardTakesItAlong) {
    Outlined board("1 1 1, 2 3 4");
    SelectionOutline& outline = board.outline();
    board.level->playChain({{0, 0}, {0, 1}, {0, 2}});
    EXPECT_EQ(outline.numSegments(), 0U);
    // The weak reference does not keep the outline alive, so it reads null once the board has let
    // go of it.
    engine::Weak<SelectionOutline> kept(&outline);
    board.level.reset();
    EXPECT_EQ(kept.get(), nullptr);
}

TEST(Outline, AnOutlineNeverDrawnGoesWithItsBoard) {
    Outlined board("1 1 1, 2 3 4");
    engine::Weak<SelectionOutline> kept(&board.outline());
    // Until something is drawn the outline has no parent, so it cannot rely on the display list to
    // be released with the board.
    EXPECT_EQ(board.outline().parent(), nullptr);
    board.level.reset();
    EXPECT_EQ(kept.get(), nullptr);
}

TEST(Outline, SegmentsWithoutTheirArtHaveNoFrames) {
    // The fixture is bypassed because it would load the art. The segment is still created and
    // counted, only with no frames.
    PlayContext play;
    Level level("1 1 1");
    level.press({0, 0});
    level.drag({0, 1});
    ASSERT_EQ(level.board().outline().numSegments(), 1U);
    EXPECT_EQ(level.board().outline().segmentView(0)->numFrames(), 0U);
}

// One expected result: the bomb type, the angle of its line in radians and the vertical scale the
// line ends with.
struct Line {
    std::string_view type;
    double rotation;
    double length;
};

TEST(BlastArea, StretchesItsLineFromTheBombsCellAndSendsSparksBothWays) {
    Outlined board("1");
    const engine::Rectangle area{0, 2, 6, 2};
    for (const Line& line : {Line{"rowBomb", PI / 2, 12}, Line{"columnBomb", 0, 16},
                             Line{"leftDiagonalBomb", 3 * PI / 4, 15},
                             Line{"rightDiagonalBomb", PI / 4, 15}, Line{"crossBomb", 0, 10}}) {
        auto layer = engine::make<engine::Sprite>();
        // Row 2 and column 3 put the centre at x 3 * 70 + 35 = 245 and y 2 * 70 + 35 = 175.
        auto blast = engine::make<BlastArea>(layer.get(), &area, 2, 3, std::string(line.type), 2);
        ASSERT_EQ(blast->parent(), layer.get()) << line.type;
        EXPECT_FALSE(blast->touchable());
        engine::Image* effect = blast->effect();
        ASSERT_NE(effect, nullptr) << line.type;
        EXPECT_EQ(effect->x(), 245);
        EXPECT_EQ(effect->y(), 175);
        EXPECT_DOUBLE_EQ(effect->rotation(), line.rotation) << line.type;
        EXPECT_EQ(effect->scaleY(), 1);
        // Samples the growth midway, so a line that jumped straight to its full length would fail.
        // After 0.4 seconds in total it has to be at the final scale.
        board.level->run(0.1);
        EXPECT_GT(effect->scaleY(), 1);
        EXPECT_LT(effect->scaleY(), line.length);
        board.level->run(0.3);
        EXPECT_DOUBLE_EQ(effect->scaleY(), line.length) << line.type;
        EXPECT_EQ(effect->scaleX(), 1);

        ASSERT_EQ(blast->particles().size(), 2U);
        const engine::ParticleSystem& forth = *blast->particles()[0];
        const engine::ParticleSystem& back = *blast->particles()[1];
        EXPECT_DOUBLE_EQ(forth.rotation(), line.rotation);
        // The second stream points the opposite way: for the row bomb the angles are PI / 2 and 3
        // * PI / 2.
        EXPECT_DOUBLE_EQ(back.rotation(), line.rotation + PI);
        for (const engine::ParticleSystem* stream : {&forth, &back}) {
            EXPECT_EQ(stream->x(), 245);
            EXPECT_EQ(stream->scaleY(), 3);
            EXPECT_TRUE(stream->isEmitting());
            EXPECT_FALSE(stream->touchable());
            // A higher child index is drawn later, so the sparks lie over the line.
            EXPECT_GT(blast->getChildIndex(stream), blast->getChildIndex(effect));
        }
        // Watches one stream weakly to show that disposing the blast frees its particles and does
        // not merely detach them.
        engine::Weak<engine::ParticleSystem> stream(blast->particles()[0]);
        blast->dispose();
        EXPECT_EQ(stream.get(), nullptr);
        EXPECT_EQ(blast->numChildren(), 0);
        layer->dispose();
    }
}

TEST(BlastArea, StaysEmptyWithoutItsHintOrItsPlace) {
    Outlined board("1");
    const engine::Rectangle area{0, 0, 6, 0};
    auto layer = engine::make<engine::Sprite>();
    // A rainbow's colour, and a colour whose hint was not loaded.
    for (const int color : {0, 5}) {
        auto blast = engine::make<BlastArea>(layer.get(), &area, 0, 0, "rowBomb", color);
        EXPECT_EQ(blast->parent(), layer.get());
        EXPECT_EQ(blast->numChildren(), 0);
    }
    // Colour 1 has its hint, so only the missing area can explain the empty result. Without an
    // area the blast does not even join the layer.
    auto unplaced = engine::make<BlastArea>(layer.get(), nullptr, 0, 0, "rowBomb", 1);
    EXPECT_EQ(unplaced->parent(), nullptr);
    EXPECT_EQ(unplaced->numChildren(), 0);
    auto homeless = engine::make<BlastArea>(nullptr, &area, 0, 0, "rowBomb", 1);
    EXPECT_EQ(homeless->numChildren(), 0);
    layer->dispose();
}

} // namespace
} // namespace fendle
