/*
 * Checks the geometry helpers that align, fit, flip, convert and fly display objects, mostly by
 * comparing the target's bounds with worked-out coordinates. The helpers read a stage size and a
 * rounding switch shared by the whole class, so the fixture resets all three before each test.
 * Placement tests look at the result at once; flight tests must step the fixture's clock frame by
 * frame, since the target moves only as time passes.
 */
#include <gmock/gmock.h>

#include "core/utils/AlignUtil.h"
#include "engine/base/Random.h"
#include "engine/motion/Tween.h"
#include "engine/motion/Tweener.h"
#include "engine/scene/Quad.h"
#include "engine/scene/Stage.h"
#include "engine/time/Clock.h"

namespace core {
namespace {

using engine::make;
using engine::Point;
using engine::Quad;
using engine::Rectangle;
using engine::Ref;

constexpr double PI = engine::PI;

struct Align : testing::Test {
    Align() {
        AlignUtil::STAGE_WIDTH = 400;
        AlignUtil::STAGE_HEIGHT = 300;
        // Some tests turn rounding on, and without this reset the setting would carry over into
        // the next one.
        AlignUtil::ROUND_COORDINATES = false;
    }

    /// A box whose pivot is at its centre, so that its origin and its bounds differ.
    static Ref<Quad> centred(double width, double height) {
        auto quad = make<Quad>(width, height);
        quad->setPivot(width / 2, height / 2);
        return quad;
    }

    // Steps the clock in whole frames and always one more than the time asks for. A frame is 33 ms
    // after integer division, so 30 of them give only 990 ms for a second; the extra one brings it
    // to 1023.
    void runFor(double seconds) {
        const auto frames = static_cast<int>(seconds * FRAMES_PER_SECOND) + 1;
        for (int i = 0; i < frames; ++i) {
            now += 1000 / FRAMES_PER_SECOND;
            clock.advanceTo(now);
            clock.runFrame();
        }
    }

    static constexpr int FRAMES_PER_SECOND = 30;
    engine::Clock clock;
    engine::Tweener tweener;
    // Carries on between calls, so a second run continues from where the first one stopped.
    std::int64_t now = 0;
};

TEST_F(Align, PutsTheTargetsBoundsAgainstTheAnchor) {
    // The target is 20 by 10, so right gives 100 - 20 = 80 and bottom 50 - 10 = 40. A one-sided
    // anchor uses only its own axis of the offset: left with {3, 9} moves x by 3 and leaves y
    // alone. An unknown anchor moves nothing.
    const Rectangle reference{0, 0, 100, 50};
    const struct {
        std::string_view anchor;
        Point offset;
        Point topLeft;
    } cases[] = {
        {AlignUtil::ALIGN_CENTER, {}, {40, 0}},
        {AlignUtil::ALIGN_LEFT, {3, 9}, {3, 0}},
        {AlignUtil::ALIGN_RIGHT, {}, {80, 0}},
        {AlignUtil::ALIGN_TOP, {9, 2}, {0, 2}},
        {AlignUtil::ALIGN_MIDDLE, {}, {0, 20}},
        {AlignUtil::ALIGN_BOTTOM, {}, {0, 40}},
        {AlignUtil::ALIGN_RIGHT_BOTTOM, {-5, -5}, {75, 35}},
        {AlignUtil::ALIGN_CENTER_MIDDLE, {}, {40, 20}},
        {AlignUtil::ALIGN_LEFT_TOP, {1, 2}, {1, 2}},
        {AlignUtil::ALIGN_NONE, {5, 5}, {0, 0}},
        {"alignSideways", {5, 5}, {0, 0}},
    };
    for (const auto& [anchor, offset, topLeft] : cases) {
        auto target = centred(20, 10);
        // With the pivot at its centre, this puts the top left of the bounds at {0, 0}.
        target->setPosition(10, 5);
        AlignUtil::align(reference, target, anchor, offset);
        EXPECT_EQ(target->bounds().topLeft(), topLeft) << anchor;
    }

    auto turned = make<Quad>(20, 10);
    turned->setRotation(PI / 2);
    AlignUtil::rightBottom(reference, turned);
    EXPECT_NEAR(turned->bounds().right(), 100, 1e-9) << "a turned target is 10 wide";
    EXPECT_NEAR(turned->bounds().bottom(), 50, 1e-9);

    Rectangle box{0, 0, 30, 10};
    // (100 - 30) / 2 = 35 across and (50 - 10) / 2 = 20 down.
    AlignUtil::centerMiddle(reference, box);
    EXPECT_EQ(box, (Rectangle{35, 20, 30, 10})) << "a rectangle moves too";

    AlignUtil::ROUND_COORDINATES = true;
    auto odd = make<Quad>(21, 10);
    AlignUtil::center(reference, odd);
    EXPECT_EQ(odd->x(), 40) << "39.5, rounded half up";
    AlignUtil::center(nullptr, odd, 7);
    EXPECT_EQ(odd->x(), 40) << "a missing reference changes nothing";
}

TEST_F(Align, NamesTheOppositeOfEveryAnchor) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {AlignUtil::ALIGN_LEFT, AlignUtil::ALIGN_RIGHT},
        {AlignUtil::ALIGN_BOTTOM, AlignUtil::ALIGN_TOP},
        {AlignUtil::ALIGN_LEFT_TOP, AlignUtil::ALIGN_RIGHT_BOTTOM},
        {AlignUtil::ALIGN_RIGHT_TOP, AlignUtil::ALIGN_LEFT_BOTTOM},
        {AlignUtil::ALIGN_CENTER_BOTTOM, AlignUtil::ALIGN_CENTER_TOP},
        {AlignUtil::ALIGN_RIGHT_MIDDLE, AlignUtil::ALIGN_LEFT_MIDDLE},
        {AlignUtil::ALIGN_CENTER_MIDDLE, AlignUtil::ALIGN_CENTER_MIDDLE},
        {AlignUtil::ALIGN_MIDDLE, AlignUtil::ALIGN_MIDDLE},
        {AlignUtil::ALIGN_NONE, AlignUtil::ALIGN_NONE},
    };
    // Each half of a combined anchor is turned round by itself; centre and middle are their own
    // opposites.
    for (const auto& [anchor, opposite] : cases) {
        EXPECT_EQ(AlignUtil::oppositeDirection(anchor), opposite) << anchor;
    }
}

TEST_F(Align, AlignsASetToItsLeadingElement) {
    // Makes a fresh set for each anchor, since aligning moves the objects. Their right edges are
    // at 60, 30 and 40, and their tops at 0, 30 and 10.
    const auto row = [] {
        std::vector<Ref<Quad>> quads = {make<Quad>(10, 10), make<Quad>(30, 20), make<Quad>(20, 40)};
        quads[0]->setPosition(50, 0);
        quads[1]->setPosition(0, 30);
        quads[2]->setPosition(20, 10);
        return quads;
    };
    // The pointers are borrowed, so the set they come from must outlive the call.
    const auto pointers = [](const std::vector<Ref<Quad>>& quads) {
        return std::vector<engine::DisplayObject*>{quads[0], quads[1], quads[2]};
    };

    auto right = row();
    // The furthest right edge leads, so all move to 60.
    AlignUtil::multiAlign(pointers(right), AlignUtil::ALIGN_RIGHT);
    for (const auto& quad : right) {
        EXPECT_EQ(quad->bounds().right(), 60);
    }
    auto top = row();
    AlignUtil::multiAlign(pointers(top), AlignUtil::ALIGN_TOP);
    for (const auto& quad : top) {
        EXPECT_EQ(quad->y(), 0);
    }
    auto centre = row();
    AlignUtil::multiAlign(pointers(centre), AlignUtil::ALIGN_CENTER);
    // Centring uses the mean of the three centres, 33.33, and not the middle of their common
    // bounds.
    const double average = (55 + 15 + 30) / 3.0;
    for (const auto& quad : centre) {
        EXPECT_DOUBLE_EQ(quad->bounds().center().x, average);
    }
    auto untouched = row();
    // A corner anchor is not one a set can be aligned to, and leaves it as it was.
    AlignUtil::multiAlign(pointers(untouched), AlignUtil::ALIGN_RIGHT_TOP);
    EXPECT_EQ(untouched[0]->x(), 50);
}

TEST_F(Align, FitsAndCentresWithoutGrowingWhenOnlyShrinking) {
    const struct {
        Rectangle reference;
        bool onlyShrink;
        bool fill;
        double scale;
    } cases[] = {
        {{0, 0, 100, 100}, true, false, 1}, {{0, 0, 100, 100}, false, false, 2},
        {{0, 0, 100, 50}, false, true, 2},  {{0, 0, 100, 50}, false, false, 1},
        {{0, 0, 100, 100}, true, true, 1},  {{0, 0, 25, 40}, true, false, 0.5},
        {{0, 0, 25, 40}, true, true, 0.8},
    };
    for (const auto& [reference, onlyShrink, fill, scale] : cases) {
        // A 50 by 50 target in 100 by 50 could scale by 2 or by 1: filling takes the larger,
        // fitting the smaller. In 25 by 40 the choice is 0.8 or 0.5. Shrinking only caps the
        // result at 1.
        auto target = make<Quad>(50, 50);
        // Starts with a wrong scale and rotation to show that both are replaced, not built upon.
        target->setScale(3);
        target->setRotation(1);
        AlignUtil::fit(reference, target, onlyShrink, 1, fill);
        EXPECT_DOUBLE_EQ(target->scaleX(), scale) << reference.width << "x" << reference.height;
        EXPECT_EQ(target->rotation(), 0);
        EXPECT_NEAR(target->bounds().center().x, reference.center().x, 1e-9);
        EXPECT_NEAR(target->bounds().center().y, reference.center().y, 1e-9);
    }

    auto turnedSpace = make<Quad>(100, 100);
    turnedSpace->setRotation(0.5);
    auto icon = make<Quad>(10, 10);
    // Fitting to an object, unlike fitting to a plain rectangle, also has a rotation to take over.
    AlignUtil::fit(turnedSpace, icon, true, 1, false, Point{4, 0});
    EXPECT_EQ(icon->rotation(), 0.5) << "takes the space's rotation";
    EXPECT_NEAR(icon->bounds().center().x, turnedSpace->bounds().center().x + 4, 1e-9);

    auto whole = make<Quad>(50, 25);
    Rectangle part{0, 0, 50, 25};
    // The scale is the smaller of 100 / 50 and 100 / 25, so 2. The result is 100 by 50, centred 25
    // below the top edge at y 35, and the part passed in is updated to the same area.
    AlignUtil::fitRect(Rectangle{10, 10, 100, 100}, whole, &part, 1);
    EXPECT_EQ(whole->scaleX(), 2);
    EXPECT_EQ(whole->bounds(), (Rectangle{10, 35, 100, 50}));
    EXPECT_EQ(part, (Rectangle{10, 35, 100, 50}));
}

TEST_F(Align, CentresThePivotWithoutMovingTheTarget) {
    AlignUtil::ROUND_COORDINATES = true;
    auto target = make<Quad>(41, 41);
    target->setPosition(100, 50);
    // Half of 41 is 20.5, rounded to 21. The position has to move by the same amount for the
    // bounds to stay put.
    AlignUtil::pivotCenter(target);
    EXPECT_EQ(target->pivotX(), 21);
    EXPECT_EQ(target->pivotY(), 21);
    EXPECT_EQ(target->bounds().topLeft(), (Point{100, 50}));

    auto stays = make<Quad>(40, 20);
    // Without the correction the origin stays at 0, so the bounds move back by half the size.
    AlignUtil::pivotCenter(stays, false);
    EXPECT_EQ(stays->bounds().topLeft(), (Point{-20, -10}));
}

TEST_F(Align, PullsOnlyWhatReachesOutsideTheStageBackIn) {
    const struct {
        Rectangle box;
        Point margin;
        Point shift;
    } cases[] = {
        {{-15, 20, 30, 30}, {10, 10}, {25, 0}},
        {{5, 20, 30, 30}, {10, 10}, {0, 0}},
        {{380, 290, 30, 30}, {10, 10}, {-20, -30}},
        {{-50, 0, 500, 30}, {10, 0}, {-60, 0}},
    };
    // The box at -15 must reach the margin at 10, a shift of 25. The one ending at 410 by 320 goes
    // back to 390 by 290. A box 500 wide cannot fit, and there the right edge wins: 450 goes to
    // 390, although the left side ends up further out.
    for (const auto& [box, margin, shift] : cases) {
        auto target = make<Quad>(box.width, box.height);
        target->setPosition(box.x, box.y);
        EXPECT_EQ(AlignUtil::keepOnScreen(target, margin), shift) << box.x << "," << box.y;
        EXPECT_EQ(target->bounds().topLeft(), box.topLeft() + shift);
    }
}

TEST_F(Align, PlacesABubbleOnTheFirstSideWithRoom) {
    const struct {
        Rectangle spot;
        Point size;
        std::string_view side;
        Point topLeft;
    } cases[] = {
        {{200, 100, 20, 20}, {50, 40}, AlignUtil::ALIGN_LEFT, {145, 90}},
        {{0, 100, 20, 20}, {50, 40}, AlignUtil::ALIGN_RIGHT, {25, 90}},
        {{0, 200, 400, 20}, {50, 40}, AlignUtil::ALIGN_TOP, {175, 155}},
        {{0, 20, 400, 20}, {50, 40}, AlignUtil::ALIGN_BOTTOM, {175, 45}},
        {{0, 0, 400, 300}, {50, 40}, AlignUtil::ALIGN_CENTER_MIDDLE, {180, 135}},
    };
    // The sides are tried as left, right, top, bottom. At the first spot left has room: 200 - 5 -
    // 50 = 145, centred at 110 - 20 = 90. When no side has room, the bubble goes to the middle
    // with the gap added: 175 + 5 and 130 + 5.
    for (const auto& [spot, size, side, topLeft] : cases) {
        auto bubble = make<Quad>(size.x, size.y);
        EXPECT_EQ(AlignUtil::placeAround(spot, bubble, {5, 5}), side);
        EXPECT_EQ(bubble->bounds().topLeft(), topLeft) << side;
    }
    // A missing bubble is accepted and reported as placed nowhere.
    EXPECT_EQ(AlignUtil::placeAround(Rectangle{}, nullptr), AlignUtil::ALIGN_NONE);
}

TEST_F(Align, MirrorsOverTheSameArea) {
    for (const std::string_view mode : {AlignUtil::FLIP_HORIZONTAL, AlignUtil::FLIP_VERTICAL}) {
        auto target = make<Quad>(40, 20);
        target->setPosition(10, 30);
        // Mirroring alone would throw the target to the other side of its origin, so the flip also
        // has to move it back over its old area.
        AlignUtil::flip(target, mode);
        const Rectangle area = target->bounds();
        EXPECT_NEAR(area.x, 10, 1e-9) << mode;
        EXPECT_NEAR(area.y, 30, 1e-9) << mode;
        EXPECT_EQ(area.size(), (Point{40, 20}));
        const engine::Matrix matrix = target->transformationMatrix();
        // A scale of -1 on the mirrored axis shows that it was really flipped, which the bounds
        // alone cannot tell.
        EXPECT_NEAR(mode == AlignUtil::FLIP_HORIZONTAL ? matrix.a : matrix.d, -1, 1e-9);
    }
}

TEST_F(Align, SizesPositionsAndConvertsBetweenObjects) {
    auto reference = make<Quad>(40, 20);
    reference->setPosition(7, 8);
    auto target = make<Quad>(10, 10);
    // The extra is added to the size: 40 + 2 by 20 + 4.
    AlignUtil::matchSize(reference, target, {2, 4});
    EXPECT_EQ(target->bounds().size(), (Point{42, 24}));
    AlignUtil::samePosition(reference, target, {1, 1});
    EXPECT_EQ(target->bounds().topLeft(), (Point{8, 9}));
    // Whole coordinates come out even with the rounding switch off, and halves go up: 2.5 to 3 and
    // -2.5 to -2.
    AlignUtil::position(target, 2.5, -2.5);
    EXPECT_EQ(target->bounds().topLeft(), (Point{3, -2}));
    AlignUtil::scale(target, 3);
    EXPECT_EQ(target->scaleY(), 3);

    auto stage = make<engine::Stage>(400, 300);
    // Both objects go on one stage, which gives them a common space to convert through.
    stage->addChild(reference);
    stage->addChild(target);
    target->setScale(2);
    // The reference's origin is at {7, 8} and the target's at {3, -2} with scale 2, so the point
    // is (7 - 3) / 2 = 2 and (8 + 2) / 2 = 5.
    EXPECT_EQ(AlignUtil::localToLocal(reference, target, {0, 0}), (Point{2, 5}));
    EXPECT_EQ(AlignUtil::localToLocal(nullptr, target, {5, 5}), (Point{}));
    EXPECT_EQ(AlignUtil::stageRect(), (Rectangle{0, 0, 400, 300}));
    EXPECT_EQ(AlignUtil::screenCenter(), (Point{200, 150}));
}

TEST_F(Align, FliesToTheDestinationAndBowsUpwardWhenBallistic) {
    // Repeats the flight with different seeds, so that the upward bow is checked for more than one
    // random outcome.
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        engine::Random chance(seed);
        auto coin = make<Quad>(10, 10);
        // The flight itself has to make the target visible.
        coin->setVisible(false);
        coin->setPosition(0, 100);
        bool landed = false;
        // The y axis points down, so the largest y is the lowest point of the path. Start and end
        // are both at 100, and a path that bows upward never exceeds that.
        double lowest = 0;
        AlignUtil::flyPath(
            coin, {200, 100}, 0.5, [&] { landed = true; }, 1, 0, {}, false, 0.3, true)
            ->onUpdate([&] { lowest = std::max(lowest, coin->y()); });
        runFor(0.1);
        EXPECT_TRUE(coin->visible());
        // The flight must end within this pass, because its callbacks refer to variables that go
        // away with it.
        runFor(1);
        EXPECT_TRUE(landed);
        EXPECT_LE(lowest, 100 + 1e-6) << "seed " << seed;
        EXPECT_EQ(coin->bounds().topLeft(), (Point{200, 100}));
        EXPECT_EQ(coin->scaleX(), 0.5);
    }
}

// With y pointing down, the left of a flight to the right is up, towards smaller y, and the left
// of a flight to the left is down.
TEST_F(Align, ArcsToTheLeftOfTheDirectionOfTravel) {
    const struct {
        Point destination;
        double sideOfLine;
    } cases[] = {{{200, 100}, -1}, {{-200, 100}, 1}};
    for (const auto& flight : cases) {
        const Point destination = flight.destination;
        const double sideOfLine = flight.sideOfLine;
        auto piece = make<Quad>(4, 4);
        piece->setPosition(0, 100);
        double furthest = 0;
        AlignUtil::flyBalisticPath(piece, destination, 1.0, nullptr, 1)->onUpdate([&] {
            // The sign makes the expected side positive, so a path bent the wrong way would leave
            // this at 0.
            furthest = std::max(furthest, (piece->y() - 100) * sideOfLine);
        });
        runFor(1.1);
        EXPECT_GT(furthest, 20) << destination.x;
        EXPECT_EQ(piece->x(), destination.x);
    }

    auto back = make<Quad>(4, 4);
    back->setPosition(10, 10);
    // The last argument reverses the trip: the piece starts at {90, 10} and flies to where it
    // stood.
    AlignUtil::flyBalisticPath(back, {90, 10}, std::nullopt, nullptr, 1, 0.3, 0, true);
    // Two frames, enough to see where it starts and too few to get far from there.
    runFor(0.05);
    EXPECT_GT(back->x(), 80) << "from the destination";
    runFor(1.1);
    EXPECT_EQ(back->bounds().topLeft(), (Point{10, 10}));
    EXPECT_EQ(back->scaleX(), 1) << "back to its own scale";
}

} // namespace
} // namespace core
