/*
 * Checks how a tool tip sizes its bubble around its text, when it redraws, and how its style is
 * put together. The font, the default bubble picture and the default style must be set before a
 * tip is made, which the fixture's constructor does. Sizes are compared with each other rather
 * than with fixed numbers, so the tests depend little on the font's exact measures.
 */
#include <gmock/gmock.h>

#include "core/ui/ToolTip.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TestFonts.h"

namespace core {
namespace {

using engine::Point;

/// Tool tips in the game's font over a bubble picture of 30 by 30 with a 10 by 10 middle.
struct Bubble : testing::Test {
    Bubble() {
        fonts.add({"Merge Pro"}, engine::FontLibrary::REGULAR, engine::test::roundedFont());
        ToolTip::DEFAULT_SCALE9_TEXTURE =
            ToolTip::Scale9{engine::Texture::fromBitmap(engine::Bitmap(30, 30)), {10, 10, 10, 10}};
        ToolTip::DEFAULT_STYLE->font = "Merge Pro";
    }
    // The picture is static and would otherwise stay for later tests.
    ~Bubble() override { ToolTip::DEFAULT_SCALE9_TEXTURE.reset(); }

    static Point sizeOf(const engine::DisplayObject& object) {
        return {object.width(), object.height()};
    }

    engine::Clock clock;
    engine::FontLibrary fonts;
};

TEST_F(Bubble, WrapsItsTextInPaddingOnEverySide) {
    // No style of its own, a width of 0 that lets the text decide, and a padding of 10.
    auto tip = engine::make<ToolTip>(std::string("Use a hammer"), std::monostate{}, 0, 10);
    const Point text = sizeOf(*tip->txtTip());
    EXPECT_GT(text.x, 40);
    // The padding counts on both sides: 10 + 10 = 20 on each axis.
    EXPECT_EQ(sizeOf(*tip->support()), (text + Point{20, 20}));
    EXPECT_EQ(tip->txtTip()->x(), 10);
    EXPECT_EQ(tip->txtTip()->y(), 10);
    EXPECT_FALSE(tip->touchable());
    EXPECT_FALSE(tip->txtTip()->autoScale());

    tip->setPadding(0); // Drawn at once, with no padding at all.
    EXPECT_EQ(sizeOf(*tip->support()), text);
}

TEST_F(Bubble, KeepsAFixedWidthAndGrowsDownward) {
    auto tip = engine::make<ToolTip>(std::string("Short"), std::monostate{}, 150);
    EXPECT_EQ(tip->txtTip()->width(), 150);
    const double oneLine = tip->txtTip()->height();
    tip->setText(std::string("A much longer text that cannot stand on one line of this width"));
    EXPECT_EQ(tip->txtTip()->width(), 150);
    EXPECT_GT(tip->txtTip()->height(), 2 * oneLine);
    // The default padding counts twice, above and below the text.
    EXPECT_EQ(tip->support()->height(), tip->txtTip()->height() + 2 * ToolTip::DEFAULT_PADDING);
}

TEST_F(Bubble, ReadsATextFunctionAtEveryRedraw) {
    int count = 1;
    // The function captures count by reference, so update() sees the value of that moment.
    auto tip = engine::make<ToolTip>(
        std::function<std::string()>([&] { return std::to_string(count) + "/5"; }));
    EXPECT_EQ(tip->txtTip()->text(), "1/5");
    count = 4;
    tip->update();
    EXPECT_EQ(tip->txtTip()->text(), "4/5");
}

TEST_F(Bubble, KeepsItsSizeWithoutTextAndStaysEmptyWithoutAPicture) {
    auto tip = engine::make<ToolTip>(std::string("Shown"));
    const Point size = sizeOf(*tip->support());
    tip->setText(std::string());
    // An empty text is not drawn: the bubble and the old text both stay as they were.
    EXPECT_EQ(sizeOf(*tip->support()), size);
    EXPECT_EQ(tip->txtTip()->text(), "Shown");

    ToolTip::DEFAULT_SCALE9_TEXTURE.reset();
    auto empty = engine::make<ToolTip>(std::string("Never shown"));
    EXPECT_EQ(empty->numChildren(), 0);
    // Without a picture no part is built, so code that uses support() has to expect null.
    EXPECT_EQ(empty->support(), nullptr);
}

TEST_F(Bubble, LaysItsOwnStyleOverTheDefault) {
    // An object overrides just the fields it names, here the size; the font still comes from the
    // default.
    auto tip = engine::make<ToolTip>(std::string("Big"), engine::Value::object({{"size", 30}}));
    EXPECT_EQ(tip->txtTip()->fontSize(), 30);
    EXPECT_EQ(tip->txtTip()->fontName(), "Merge Pro");
    // A complete TextStyle takes the place of the default, its font included.
    auto styled = engine::make<ToolTip>(std::string("Own"), TextStyle());
    EXPECT_EQ(styled->txtTip()->fontName(), TextStyle().font);

    // A new style redraws at once, again over the default.
    tip->setTextSyle(engine::Value::object({{"size", 18}}));
    EXPECT_EQ(tip->txtTip()->fontSize(), 18);
    EXPECT_EQ(tip->textSyle().size, 18);
    EXPECT_EQ(tip->txtTip()->fontName(), "Merge Pro");
}

} // namespace
} // namespace core
