/*
 * Checks how LayoutManager reads a tree of layout values by dot path and turns its nodes into
 * points, rectangles, text styles and changes to display objects. The tree and the default layout
 * size are static, so the fixture sets the tree before each test and clears both afterwards. The
 * later tests cover TextStyle, which carries a node's text settings to a field, and the arithmetic
 * that fits a layout to a stage of another size.
 */
#include <gmock/gmock.h>

#include "core/Framework.h"
#include "core/managers/LayoutManager.h"
#include "core/utils/AlignUtil.h"
#include "engine/scene/Quad.h"
#include "engine/scene/SliceImage.h"
#include "engine/scene/TextField.h"

namespace core {
namespace {

using engine::make;
using engine::Point;
using engine::Rectangle;
using engine::Value;

/// A small layout tree of the shape the game data has.
struct Layout : testing::Test {
    // Some nodes are built for edge cases: "frame" has both a scale and a size for each axis, with
    // scaleY null, and "faded" has a null alpha, to tell null from 0.
    Layout() {
        LayoutManager::LAYOUT_DATA = Value::object({
            {"GiftsPanel",
             Value::object({
                 {"closeButton", Value::object({{"x", 600}, {"y", 40}})},
                 {"sendButton",
                  Value::object({{"label", Value::object({{"font", "Merge Pro"}, {"size", 22}})},
                                 {"x", 10.7}})},
                 {"txtTitle", Value::object({{"x", 10.7},
                                             {"y", 20},
                                             {"width", 300},
                                             {"height", 40},
                                             {"offsets", Value::object({{"x", 5}, {"y", -3}})},
                                             {"glowStrength", 2},
                                             {"shadowStrength", 1}})},
                 {"frame", Value::object({{"scaleX", 2},
                                          {"width", 300},
                                          {"scaleY", nullptr},
                                          {"height", 80},
                                          {"alpha", 0},
                                          {"rotation", 0.5}})},
                 {"faded", Value::object({{"alpha", nullptr}})},
             })},
            {"ScrollBarPointer", Value::list({12, 34})},
        });
    }

    // The static members outlive the fixture, and the next test would otherwise start with this
    // tree and size.
    ~Layout() override {
        LayoutManager::LAYOUT_DATA = Value();
        LayoutManager::DEFAULT_LAYOUT_SIZE.reset();
    }
};

TEST_F(Layout, WalksADotPathToTheTreesOwnNode) {
    EXPECT_EQ(LayoutManager::ask("GiftsPanel.closeButton.x"), Value(600));
    // A dot at the end is ignored. A number in the path picks an element of a list, so
    // "ScrollBarPointer.1" is 34.
    EXPECT_EQ(LayoutManager::ask("GiftsPanel.closeButton.x."), Value(600));
    const Value button = LayoutManager::ask("GiftsPanel.closeButton.");
    EXPECT_EQ(button["y"], Value(40));
    EXPECT_EQ(LayoutManager::ask("ScrollBarPointer.1"), Value(34));
    // A gap at any depth gives undefined: a missing member, a missing node on the way, a missing
    // root or an index past the end of a list.
    for (const char* missing : {"GiftsPanel.closeButton.width", "GiftsPanel.nothing.x",
                                "Nowhere.closeButton", "ScrollBarPointer.7"}) {
        EXPECT_TRUE(LayoutManager::ask(missing).isUndefined()) << missing;
    }

    Value shared = LayoutManager::ask("GiftsPanel.closeButton");
    // Writing to the answer changes the tree itself, so a caller that wants its own values must
    // copy them first. The fixture builds a new tree for the next test.
    shared.set("x", 1);
    EXPECT_EQ(LayoutManager::ask("GiftsPanel.closeButton.x"), Value(1)) << "not a copy";
}

TEST_F(Layout, GivesPointsRectanglesAndStyles) {
    EXPECT_EQ(LayoutManager::askPoint("GiftsPanel.closeButton"), (Point{600, 40}));
    EXPECT_EQ(LayoutManager::askPoint("GiftsPanel.nothing"), std::nullopt);
    EXPECT_EQ(LayoutManager::askRectangle("GiftsPanel.frame")->width, 300);
    EXPECT_EQ(LayoutManager::askRectangle("GiftsPanel.nothing"), std::nullopt);

    // The node's members win over the defaults, so the font is not Arial; bold is absent from the
    // node and comes from the defaults.
    const TextStyle label = LayoutManager::askStyle(
        "GiftsPanel.sendButton.label", Value::object({{"font", "Arial"}, {"bold", true}}));
    EXPECT_EQ(label.font, "Merge Pro");
    EXPECT_EQ(label.size, 22);
    EXPECT_TRUE(label.bold);
    // The fraction is cut off, not rounded: 10.7 would round to 11.
    EXPECT_EQ(LayoutManager::askStyle("GiftsPanel.txtTitle").x, 10) << "a whole number";

    const TextStyle defaults = TextStyle::createStyle("Merge Pro", 30, 0xFF0000);
    const TextStyle missing = LayoutManager::askStyle("GiftsPanel.nothing", defaults);
    EXPECT_EQ(missing.toObject(), defaults.toObject());
    EXPECT_EQ(LayoutManager::askStyle("GiftsPanel.nothing").toObject(), TextStyle().toObject());
}

TEST_F(Layout, AppliesANodeBySizeToSliceImagesAndByScaleToOthers) {
    auto image = make<engine::Quad>(100, 40);
    LayoutManager::apply(image, "GiftsPanel.frame");
    // The node gives both scaleX 2 and width 300, and for an ordinary object the scale wins: the
    // quad is drawn 200 wide. Its scaleY is null, so height 80 over 40 gives the other 2.
    EXPECT_EQ(image->scaleX(), 2);
    EXPECT_NEAR(image->scaleY(), 2, 1e-9) << "a null scale gives way to the height";
    EXPECT_EQ(image->alpha(), 0) << "0 is present";
    EXPECT_EQ(image->rotation(), 0.5);

    auto slices = make<engine::SliceImage>(engine::Texture::fromBitmap(engine::Bitmap(30, 30)),
                                           Rectangle{10, 10, 10, 10});
    LayoutManager::apply(slices, "GiftsPanel.frame");
    // A slice image takes the width of 300 as its size, and the node's scaleX of 2 is left out.
    EXPECT_EQ(slices->scaleX(), 1);
    // The node turned the image by 0.5, and a turned image has a different outer width; turning it
    // back lets the plain 300 be measured.
    slices->setRotation(0);
    EXPECT_NEAR(slices->width(), 300, 1e-9);

    auto faded = make<engine::Quad>(10, 10);
    faded->setAlpha(0.4);
    LayoutManager::apply(faded, "GiftsPanel.faded");
    EXPECT_NEAR(faded->alpha(), 0.4, 1e-9) << "null is not present";
    LayoutManager::apply(faded, "GiftsPanel.nothing");

    // The last argument is added to the node's place: 600 + 1 and 40 + 2.
    LayoutManager::position(faded, "GiftsPanel.closeButton", Point{1, 2});
    EXPECT_EQ(faded->x(), 601);
    EXPECT_EQ(faded->y(), 42);
}

TEST_F(Layout, StylesATextField) {
    auto field = make<engine::TextField>(10, 10);
    field->setEffect(engine::ShadowEffect{.strength = 5});
    TextStyle::applyStyle(*field, TextStyle(Value::object({{"hAlign", "right"}, {"vAlign", ""}})));
    EXPECT_EQ(field->effects().size(), 1U) << "a style without effects keeps the field's";
    EXPECT_EQ(field->hAlign(), engine::HAlign::RIGHT);
    EXPECT_EQ(field->vAlign(), engine::VAlign::CENTER);

    TextStyle::applyStyle(*field, LayoutManager::askStyle("GiftsPanel.txtTitle"));
    // The glow and the shadow of the new style replace the shadow set at the start, which would
    // otherwise make three.
    ASSERT_EQ(field->effects().size(), 2U);
    EXPECT_TRUE(std::holds_alternative<engine::GlowEffect>(field->effects()[0]));
    EXPECT_EQ(std::get<engine::GlowEffect>(field->effects()[0]).strength, 2);
    // The offsets are added after the place is cut to a whole number: 10.7 becomes 10, and 10 + 5
    // is 15. The height on the stage is 20 - 3 = 17.
    EXPECT_EQ(field->x(), 15);
    EXPECT_EQ(field->y(), 17);
    EXPECT_EQ(field->boxSize(), (Point{300, 40}));
}

TEST_F(Layout, BuildsStylesFromValues) {
    // Passing an effects object replaces the built-in effect values as a whole, so glowBlur is 0
    // here and 3 in the plain style below, which passes none.
    const TextStyle style =
        TextStyle::createStyle("Merge Pro", 18, 0x7A3D12, Value::object({{"glowStrength", 4}}),
                               "left", true, Rectangle{1, 2, 3, 4}, Point{5, 6}, 0.5);
    EXPECT_EQ(style.glowStrength, 4);
    EXPECT_EQ(style.glowBlur, 0) << "a member the effects lack is empty";
    EXPECT_EQ(style.shadowAngle, 0);
    EXPECT_EQ(style.hAlign, "left");
    EXPECT_EQ(style.height, 4);
    EXPECT_EQ(style.offsets["y"], Value(6));
    EXPECT_EQ(style.alpha, 0.5);
    const TextStyle plain = TextStyle::createStyle("Merge Pro", 18, 0);
    EXPECT_EQ(plain.glowBlur, 3);
    // A style survives the way to a value object and back with nothing lost.
    EXPECT_EQ(TextStyle(plain.toObject()).toObject(), plain.toObject());
}

TEST_F(Layout, MeasuresFromTheEdgesOfALargerStage) {
    EXPECT_EQ(LayoutManager::getDefaultLayoutSize(), (Point{}));
    LayoutManager::DEFAULT_LAYOUT_SIZE = Point{1024, 768};
    EXPECT_EQ(LayoutManager::getDefaultLayoutSize(false), (Point{768, 1024}));
    // The portrait size was worked out from 1024 by 768 by swapping the sides, and is then held: a
    // new default size does not change it.
    LayoutManager::DEFAULT_LAYOUT_SIZE = Point{760, 650};
    EXPECT_EQ(LayoutManager::getDefaultLayoutSize(false), (Point{768, 1024})) << "kept";

    LayoutManager::DEFAULT_LAYOUT_SIZE = Point{1024, 768};
    AlignUtil::STAGE_WIDTH = 1365;
    AlignUtil::STAGE_HEIGHT = 768;
    // The stage is 1365 - 1024 = 341 wider than the layout, so a place measured from the right
    // edge moves by 341. The heights are equal, so 700 stays.
    EXPECT_EQ(LayoutManager::fromRight(1000), 1341);
    EXPECT_EQ(LayoutManager::fromBottom(700), 700);
    // Now the portrait size of 768 by 1024 applies. It is put back to landscape at the end because
    // the function is static and shared with other tests.
    Framework::isLandscape = [] { return false; };
    AlignUtil::STAGE_WIDTH = 768;
    AlignUtil::STAGE_HEIGHT = 1365;
    // Half of the spare height, 1365 - 1024 = 341, cut to a whole number.
    EXPECT_EQ(LayoutManager::centringOffsetY(), 170);
    Framework::isLandscape = [] { return true; };
}

TEST_F(Layout, RoundsSizesAndPlacesHalfUp) {
    Rectangle box{1.5, -2.5, 10.4, 3.5};
    LayoutManager::roundParameters(box);
    // Halves go up, not away from zero, so -2.5 becomes -2 while 1.5 becomes 2.
    EXPECT_EQ(box, (Rectangle{2, -2, 10, 4}));
    Value node = Value::object({{"x", 0.5}, {"width", "7"}});
    LayoutManager::roundParameters(node);
    EXPECT_EQ(node["x"], Value(1));
    auto quad = make<engine::Quad>(10.6, 4);
    quad->setPosition(2.5, 3.2);
    LayoutManager::roundParameters(quad);
    EXPECT_NEAR(quad->width(), 11, 1e-9);
    EXPECT_EQ(quad->x(), 3);
    EXPECT_EQ(quad->y(), 3);
}

} // namespace
} // namespace core
