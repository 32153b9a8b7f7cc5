/*
 * Checks where a group places its children in a column, a row and a grid, and when it does so.
 * Adding, removing or changing a setting lays out at once, while invalidate() waits for the next
 * frame. A child that changes its own size moves nothing until one of these happens. The tests
 * fill the group with boxes of known sizes and compare the positions read back.
 */
#include <gmock/gmock.h>

#include "core/ui/Group.h"
#include "engine/scene/Quad.h"
#include "engine/scene/Stage.h"
#include "engine/scene/StageDriver.h"

namespace core {
namespace {

using engine::Point;
using testing::ElementsAre;

engine::Ref<engine::Quad> box(double width, double height) {
    return engine::make<engine::Quad>(width, height);
}

struct GroupLayout : testing::Test {
    std::vector<Point> positions() const {
        std::vector<Point> all;
        for (int index = 0; index < group->numChildren(); ++index) {
            all.push_back({group->getChildAt(index)->x(), group->getChildAt(index)->y()});
        }
        return all;
    }
    // Each box is one unit wider and higher than the one before, so a step taken from the wrong
    // child shows up: fill(3) adds 30 by 20, 31 by 21 and 32 by 22.
    void fill(int count, double width = 30, double height = 20) {
        for (int i = 0; i < count; ++i) {
            group->addChild(box(width + i, height + i));
        }
    }

    engine::Clock clock;
    engine::Ref<engine::Stage> stage = engine::make<engine::Stage>(100, 100);
    engine::test::StageDriver time{*stage};
    engine::Ref<Group> group = engine::make<Group>(Group::VERTICAL_LAYOUT, 10);
};

TEST_F(GroupLayout, StacksAColumnByHeightsAndGaps) {
    for (const double height : {40, 60, 20}) {
        auto child = box(10 + height, height);
        child->setX(7);
        group->addChild(child);
    }
    // Each y is the sum of the heights and gaps above it: 40 + 10 = 50, then 50 + 60 + 10 = 120.
    // The column leaves x at 7.
    EXPECT_THAT(positions(), ElementsAre(Point{7, 0}, Point{7, 50}, Point{7, 120}));
    // In a column the constructor's gap goes to the vertical spacing alone.
    EXPECT_EQ(group->horizontalGap(), 0);

    group->setAlign(AlignUtil::ALIGN_RIGHT);
    // The widths are 50, 70 and 30, so the widest sets the common right edge at 7 + 70 = 77 and
    // the boxes move to x 27, 7 and 47.
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(group->getChildAt(index)->bounds().right(), 7 + 70);
    }
}

TEST_F(GroupLayout, LinesUpARowAndRestartsFromTheOriginWhenTheLayoutChanges) {
    fill(3);
    group->setHorizontalGap(5);
    group->setLayout(Group::HORIZONTAL_LAYOUT);
    // 30 + 5 = 35, then 35 + 31 + 5 = 71. The y of 30 and 61 left by the column go back to 0.
    EXPECT_THAT(positions(), ElementsAre(Point{0, 0}, Point{35, 0}, Point{71, 0}));
}

TEST_F(GroupLayout, FillsAGridInEqualCells) {
    struct Case {
        bool byRows;
        int count; ///< Requested columns, or rows.
        // Side of the cell on both axes; with 0 the largest child sets the cell.
        double standard;
        std::vector<Point> firstFive;
        Point last;
    };
    // Seven children, the largest 36 by 26; gaps of 10.
    for (const Case& each : {
             // Cells of 36 by 26 with gaps of 10 give steps of 46 and 36, so the seventh child in
             // three columns starts the third row at y 72. A side of 50 gives steps of 60. Two
             // rows fill downward first, which puts the seventh child at 3 * 46 = 138. With 0
             // columns all stand in one row, the last at 6 * 46 = 276.
             Case{false, 3, 0, {{0, 0}, {46, 0}, {92, 0}, {0, 36}, {46, 36}}, {0, 72}},
             Case{false, 3, 50, {{0, 0}, {60, 0}, {120, 0}, {0, 60}, {60, 60}}, {0, 120}},
             Case{true, 2, 0, {{0, 0}, {0, 36}, {46, 0}, {46, 36}, {92, 0}}, {138, 0}},
             Case{false, 0, 0, {{0, 0}, {46, 0}, {92, 0}, {138, 0}, {184, 0}}, {276, 0}},
         }) {
        group = engine::make<Group>(Group::TILE_LAYOUT, 10);
        fill(7);
        group->setStandardWidth(each.standard);
        group->setStandardHeight(each.standard);
        if (each.byRows) {
            group->setRequestedRows(each.count);
        } else {
            group->setRequestedColumns(each.count);
        }
        const auto all = positions();
        EXPECT_EQ(std::vector<Point>(all.begin(), all.begin() + 5), each.firstFive);
        EXPECT_EQ(all.back(), each.last);
        EXPECT_EQ(group->orientation(),
                  each.byRows ? Group::ROWS_ORIENTATION : Group::COLUMNS_ORIENTATION);
    }
}

TEST_F(GroupLayout, LaysOutEvenWhenNothingComesOrGoes) {
    fill(2);
    group->getChildAt(0)->setHeight(50);
    // Adding null or removing at an index out of range changes no child but still lays out, which
    // picks up the new height: 50 + 10 = 60, and later 20 + 10 = 30.
    group->addChild(nullptr);
    EXPECT_EQ(group->getChildAt(1)->y(), 60);
    group->getChildAt(0)->setHeight(20);
    EXPECT_EQ(group->removeChildAt(5), nullptr);
    EXPECT_EQ(group->getChildAt(1)->y(), 30);
    auto stranger = box(5, 5);
    group->removeChild(stranger);
    EXPECT_EQ(group->numChildren(), 2);
}

TEST_F(GroupLayout, RemovesAChildAndClosesTheGap) {
    fill(3);
    auto* middle = group->getChildAt(1);
    // The second argument also disposes the child.
    EXPECT_EQ(group->removeChild(middle, true), middle);
    EXPECT_TRUE(middle->isDisposed());
    EXPECT_THAT(positions(), ElementsAre(Point{0, 0}, Point{0, 30}));
}

TEST_F(GroupLayout, LaysOutOnceAtTheNextFrameWhenInvalidated) {
    fill(2);
    group->getChildAt(0)->setHeight(50);
    group->invalidate();
    group->invalidate();
    // Still 20 + 10, as laid out before the height changed.
    EXPECT_EQ(group->getChildAt(1)->y(), 30);
    time.frames(1);
    EXPECT_EQ(group->getChildAt(1)->y(), 60);
}

TEST_F(GroupLayout, MovesToWholeUnits) {
    // Halves go up, towards positive infinity, so -2.5 becomes -2, where std::round would give -3.
    group->move(10.5, -2.5);
    EXPECT_EQ(group->x(), 11);
    EXPECT_EQ(group->y(), -2);
}

} // namespace
} // namespace core
