/*
 * Checks how display objects turn position, pivot, scale, skew and rotation into a matrix, and how
 * that matrix carries points and bounds from one coordinate space to another. A table of
 * placements is run on a fresh quad and parent for each row; single tests then cover nested
 * spaces, splitting a matrix back into its parts, sizes and clipping. The y axis points down, so a
 * positive rotation turns clockwise. Most results are compared within a small tolerance, because
 * sines and cosines leave rounding errors.
 */
#include <gmock/gmock.h>

#include "engine/scene/Quad.h"
#include "engine/scene/Stage.h"

namespace engine {
namespace {

void expectNear(const Rectangle& actual, const Rectangle& expected) {
    constexpr double CLOSE = 1e-9;
    EXPECT_NEAR(actual.x, expected.x, CLOSE);
    EXPECT_NEAR(actual.y, expected.y, CLOSE);
    EXPECT_NEAR(actual.width, expected.width, CLOSE);
    EXPECT_NEAR(actual.height, expected.height, CLOSE);
}

// `place` is a plain function pointer, so the lambdas in the table can't capture anything;
// `bounds` is the box expected in the parent.
struct Placement {
    const char* name;
    void (*place)(DisplayObject&);
    Rectangle bounds;
};

// Sine and cosine of 45 degrees. Skewing x by that angle sends the lower left corner (0, 10) to
// (-7.07, 7.07), so the box starts at x = -7.07 and is 27.07 wide and 7.07 high.
constexpr double HALF_ROOT = 0.70710678118654752;

// A 20 by 10 quad, placed in various ways, and the box it covers in its parent.
const Placement PLACEMENTS[] = {
    {"position", [](DisplayObject& o) { o.setPosition(5, 7); }, {5, 7, 20, 10}},
    {"pivot lands on the position",
     [](DisplayObject& o) {
         o.setPivot(10, 5);
         o.setPosition(50, 50);
     },
     {40, 45, 20, 10}},
    {"scale about the pivot",
     [](DisplayObject& o) {
         // Corners count from the pivot: x runs from -10 * 2 to 10 * 2 and y from 5 * -3 to -5 *
         // -3. The negative scale flips the quad, yet its box keeps a positive height of 30.
         o.setPivot(10, 5);
         o.setScaleX(2);
         o.setScaleY(-3);
     },
     {-20, -15, 40, 30}},
    {"quarter turn clockwise", [](DisplayObject& o) { o.setRotation(PI / 2); }, {-10, 0, 10, 20}},
    {"turn about the centre",
     [](DisplayObject& o) {
         o.setPivot(10, 5);
         o.setRotation(PI);
         o.setPosition(10, 5);
     },
     {0, 0, 20, 10}},
    {"skew along x leans the columns to the left",
     [](DisplayObject& o) { o.setSkewX(PI / 4); },
     {-10 * HALF_ROOT, 0, 20 + 10 * HALF_ROOT, 10 * HALF_ROOT}},
    {"skew along y leans the rows downward",
     [](DisplayObject& o) { o.setSkewY(PI / 4); },
     {0, 0, 20 * HALF_ROOT, 10 + 20 * HALF_ROOT}},
};

TEST(Transforms, PlaceAQuadsBoundsInItsParent) {
    for (const Placement& placement : PLACEMENTS) {
        SCOPED_TRACE(placement.name);
        const auto parent = make<Sprite>();
        const auto quad = make<Quad>(20, 10);
        parent->addChild(quad);
        placement.place(*quad);
        expectNear(quad->bounds(), placement.bounds);
        // The parent has no transformation of its own, so its box equals that of its single child.
        expectNear(parent->bounds(), placement.bounds);
    }
}

TEST(Transforms, NestAndConvertBetweenAnySpaces) {
    const auto stage = make<Stage>(100, 100);
    const auto outer = make<Sprite>();
    const auto inner = make<Sprite>();
    const auto quad = make<Quad>(10, 10);
    stage->addChild(outer);
    outer->addChild(inner);
    inner->addChild(quad);
    outer->setPosition(50, 0);
    outer->setRotation(PI / 2);
    inner->setScale(2);
    quad->setPosition(1, 0);

    // The quad's origin is 2 units down the outer sprite's x axis, which points down the stage.
    const Point origin = quad->localToGlobal({});
    EXPECT_NEAR(origin.x, 50, 1e-9);
    EXPECT_NEAR(origin.y, 2, 1e-9);
    const Point back = quad->globalToLocal({30, 20});
    const Point again = quad->localToGlobal(back);
    EXPECT_NEAR(again.x, 30, 1e-9);
    EXPECT_NEAR(again.y, 20, 1e-9);

    // The quad spans (1, 0) to (11, 10) in `inner` and (2, 0) to (22, 20) in `outer`; the quarter
    // turn and the shift by 50 make that x 30 to 50 and y 2 to 22.
    expectNear(quad->getBounds(stage), {30, 2, 20, 20});
    expectNear(quad->getBounds(inner), {1, 0, 10, 10});
    // Going down the tree works too: `inner` holds just the quad, so in the quad's own space the
    // box is the untransformed quad.
    expectNear(inner->getBounds(quad), {0, 0, 10, 10});
}

TEST(Transforms, ASetMatrixReadsBackAsPositionScaleSkewAndRotation) {
    const auto quad = make<Quad>(20, 10);
    quad->setPivot(3, 4);
    quad->setScaleX(2);
    quad->setScaleY(0.5);
    quad->setRotation(0.3);
    quad->setSkewX(0.2);
    quad->setPosition(7, 8);
    const Matrix before = quad->transformationMatrix();

    const auto copy = make<Quad>(20, 10);
    copy->setTransformationMatrix(before);
    const Matrix after = copy->transformationMatrix();
    for (auto [a, b] : {std::pair{before.a, after.a},
                        {before.b, after.b},
                        {before.c, after.c},
                        {before.d, after.d},
                        {before.tx, after.tx},
                        {before.ty, after.ty}}) {
        EXPECT_NEAR(a, b, 1e-9);
    }
    // A matrix has no separate pivot. The copy's pivot stays at 0 and its position takes up the
    // shift that the pivot of (3, 4) caused.
    EXPECT_EQ(copy->pivotX(), 0);

    // A plain turn comes back as a rotation, not as two skews.
    quad->setSkewX(0);
    copy->setTransformationMatrix(quad->transformationMatrix());
    EXPECT_NEAR(copy->rotation(), 0.3, 1e-9);
    EXPECT_EQ(copy->skewX(), 0);

    // A mirror image keeps its size.
    for (const Matrix mirrored : {Matrix{-1, 0, 0, 1, 20, 0}, Matrix{1, 0, 0, -1, 0, 10}}) {
        copy->setTransformationMatrix(mirrored);
        EXPECT_NEAR(copy->transformationMatrix().a, mirrored.a, 1e-9);
        EXPECT_NEAR(copy->transformationMatrix().d, mirrored.d, 1e-9);
        EXPECT_NEAR(copy->width(), 20, 1e-9);
        EXPECT_NEAR(copy->height(), 10, 1e-9);
    }
}

TEST(Transforms, SettingTheWidthScalesAndSurvivesAZeroScale) {
    const auto quad = make<Quad>(20, 10);
    quad->setScaleY(3);
    quad->setHeight(40);
    EXPECT_NEAR(quad->scaleY(), 4, 1e-9);
    // At scale 0 the current width is 0 and can't be divided by, so the new scale has to come from
    // the unscaled width: 5 / 20 = 0.25.
    quad->setScaleX(0);
    quad->setWidth(5);
    EXPECT_NEAR(quad->scaleX(), 0.25, 1e-9);
}

TEST(Transforms, AClipLimitsAContainersBounds) {
    const auto sprite = make<Sprite>();
    const auto quad = make<Quad>(100, 100);
    sprite->addChild(quad);
    // The clip is given in the sprite's own space, so the position of (1, 1) shifts it as well.
    // The quad covers the whole clip and doesn't narrow it further.
    sprite->setClipRect(Rectangle{10, 20, 30, 40});
    sprite->setPosition(1, 1);
    expectNear(sprite->bounds(), {11, 21, 30, 40});
}

} // namespace
} // namespace engine
