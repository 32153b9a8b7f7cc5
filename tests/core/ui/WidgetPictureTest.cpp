/*
 * Builds a screen of widgets, plays a short session on it through a headless host and saves the
 * rendered result as a PNG. Setup creates the drawing context, the app, the fonts and the shared
 * widget defaults; the build methods then place the widgets, and input is sent before time runs
 * on. The test checks the widgets' state first and then one pixel of the picture. Layout is in
 * stage units, but the host's input and the picture are in pixels, so points pass through a
 * conversion by the density.
 */
#include <cmath>
#include <filesystem>

#include <gmock/gmock.h>
// The only writer of pictures in this program.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "core/ui/Button.h"
#include "core/ui/CustomCursor.h"
#include "core/ui/Group.h"
#include "core/ui/LinearProgress.h"
#include "core/ui/RadioGroup.h"
#include "core/ui/ToolTip.h"
#include "core/ui/TouchSheet.h"
#include "core/ui/TweenedTextField.h"
#include "engine/motion/Tweener.h"
#include "engine/render/GlDevice.h"
#include "engine/scene/InputField.h"
#include "engine/scene/SceneApp.h"
#include "engine/scene/ScrollContainer.h"
#include "engine/scene/SliceImage.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TestFonts.h"
#include "hosts/headless/HeadlessHost.h"

namespace core {
namespace {

using engine::Color;
using engine::Point;
using engine::Rectangle;

constexpr double UNITS_WIDTH = 380;
constexpr double UNITS_HEIGHT = 260;
// Pixels per unit on each axis, so the 380 by 260 stage becomes a picture of 760 by 520.
constexpr double DENSITY = 2;

constexpr Color BOARD = 0x4B3482;
constexpr Color BOARD_SHADE = 0x35205E;
constexpr Color CREAM = 0xFFFAF0;
constexpr Color CREAM_SHADE = 0xFFECCB;
constexpr Color CREAM_LINE = 0xB9772E;
constexpr Color CRUST = 0xFFD98A;
constexpr Color CRUST_SHADE = 0xD98F35;
constexpr Color CRUST_LINE = 0x7A3D12;
constexpr Color GREEN_LIGHT = 0xC4F78A;
constexpr Color GREEN = 0x52C93A;
constexpr Color GREEN_LINE = 0x125A1C;
constexpr Color PINK = 0xFF7FCF;
constexpr Color PINK_SHADE = 0xE03FA0;
constexpr Color PINK_LINE = 0x921C63;
constexpr Color YELLOW_LIGHT = 0xFFF7A8;
constexpr Color YELLOW = 0xFFD21F;
constexpr Color YELLOW_LINE = 0x8F5600;
constexpr Color WHITE = 0xFFFFFF;

// Takes one byte out of a 0xRRGGBB colour: shift 16 is red, 8 green and 0 blue. For 0x4B3482 and
// shift 8 it gives 0x34, or 52.
double channel(Color color, int shift) {
    return static_cast<double>(color >> shift & 0xFF);
}

/// A rounded box lit from above: a fill from `top` to `bottom`, a line of `line` and a soft
/// highlight along its upper half, drawn at the test's density and premultiplied.
engine::Texture box(double width, double height, Color top, Color bottom, Color line,
                    double radius) {
    const int pixelsWide = static_cast<int>(width * DENSITY);
    const int pixelsHigh = static_cast<int>(height * DENSITY);
    engine::Bitmap bitmap(pixelsWide, pixelsHigh);
    const double r = radius * DENSITY;
    const double lineWidth = 1.5 * DENSITY;
    for (int y = 0; y < pixelsHigh; ++y) {
        for (int x = 0; x < pixelsWide; ++x) {
            // Samples at the middle of the pixel, which keeps the shape symmetric.
            const double px = x + 0.5;
            const double py = y + 0.5;
            // Distance inside the rounded rectangle's edge.
            const double dx = std::max({r - px, px - (pixelsWide - r), 0.0});
            // Both distances are above 0 only in the four corner squares, where the rounding
            // applies.
            const double dy = std::max({r - py, py - (pixelsHigh - r), 0.0});
            const double inside = r - std::sqrt(dx * dx + dy * dy);
            const double edge = std::min({px, py, pixelsWide - px, pixelsHigh - py});
            // In a corner the distance to the arc counts; elsewhere it is the distance to the
            // nearest side, limited to the radius. Outside the arc it is negative.
            const double depth = dx > 0 && dy > 0 ? inside : std::min(inside, edge);
            // Coverage rises from 0 to 1 over the outermost pixel, which smooths the edge.
            const double alpha = std::clamp(depth, 0.0, 1.0);
            const double t = py / pixelsHigh;
            const double onLine = std::clamp(lineWidth - depth + 0.5, 0.0, 1.0);
            // The highlight is strongest at the top, near 0.25, and fades to nothing at 45% of the
            // height; halfway there it is 0.125. It starts 2 pixels inside the line, leaving a rim
            // of plain fill.
            const double shine = t < 0.45 && depth > lineWidth + 2 ? 0.25 * (1 - t / 0.45) : 0;
            std::uint8_t* pixel = bitmap.at(x, y);
            for (int c = 0; c < 3; ++c) {
                // Maps bytes 0, 1 and 2 of the pixel to red, green and blue.
                const int shift = 16 - 8 * c;
                double value = channel(top, shift) * (1 - t) + channel(bottom, shift) * t;
                value = value * (1 - shine) + 255 * shine;
                // Mixed in last, so the line covers both the gradient and the highlight.
                value = value * (1 - onLine) + channel(line, shift) * onLine;
                // The colour is multiplied by its own coverage here, because the texture is
                // premultiplied; at half coverage white is stored as 127.
                pixel[c] = static_cast<std::uint8_t>(value * alpha);
            }
            pixel[3] = static_cast<std::uint8_t>(255 * alpha);
        }
    }
    return engine::Texture::fromBitmap(std::move(bitmap), DENSITY);
}

// A square box whose corner radius is half its side has no straight edges left, so it comes out
// round.
engine::Texture disc(double size, Color light, Color body, Color line) {
    return box(size, size, light, body, line, size / 2);
}

/// Every widget on one stage, driven by a finger and the mouse through the headless host, and
/// drawn by the real renderer offscreen.
struct WidgetPicture : testing::Test {
    void SetUp() override {
        // Needed for its side effect alone; the returned picture is dropped.
        host.picture(); // Makes the offscreen context, which the renderer needs from the start.
        app = std::make_unique<engine::SceneApp>(std::make_unique<engine::GlDevice>(), UNITS_WIDTH,
                                                 UNITS_HEIGHT);
        host.attach(*app);
        fonts.add({"Merge Pro"}, engine::FontLibrary::REGULAR, engine::test::roundedFont());
        fonts.add({"Merge Pro"}, engine::FontLibrary::BOLD,
                  engine::test::roundedFont("800ExtraBold"));
        // The widget defaults are shared by whole classes, so they are set before the build
        // methods make any widget.
        Button::DEFAULT_STYLE.font = "Merge Pro";
        Button::DEFAULT_STYLE.color = WHITE;
        Button::DEFAULT_STYLE.size = 15;
        Button::DEFAULT_STYLE.glowColor = GREEN_LINE;
        Button::DEFAULT_STYLE.glowBlur = 2;
        Button::DEFAULT_STYLE.glowStrength = 6;
        // The slice margins of 10 are wider than the corner radius of 8, so the rounded corners
        // stay out of the stretched middle.
        ToolTip::DEFAULT_SCALE9_TEXTURE =
            ToolTip::Scale9{box(30, 30, CREAM, CREAM_SHADE, CREAM_LINE, 8), {10, 10, 10, 10}};
        ToolTip::DEFAULT_STYLE->font = "Merge Pro";
        ToolTip::DEFAULT_STYLE->color = CRUST_LINE;
        LinearProgress::TWEEN_DURATION = 0.7;
        TweenedTextField::FIXED_TWEEN_DURATION = 0.7;
        stage().setColor(BOARD);
    }
    // Runs while the app and the host still exist. The cursor and the tooltip texture are held
    // outside the fixture, so they have to be let go here, before the renderer is destroyed.
    void TearDown() override {
        CustomCursor::removeCustomCursor(stars);
        ToolTip::DEFAULT_SCALE9_TEXTURE.reset();
    }

    engine::Stage& stage() { return app->stage(); }
    // Places an object and hands it to a container, or to the stage when the parent is null. The
    // returned pointer is borrowed: the container keeps the object alive after the caller's own
    // reference is gone.
    template <class T>
    T* add(engine::Ref<T> object, double x, double y,
           engine::DisplayObjectContainer* parent = nullptr) {
        object->setPosition(x, y);
        (parent ? parent : &stage())->addChild(object);
        return object;
    }
    // Uses the box's size for the field and its corner for the position within the parent.
    engine::TextField* text(std::string_view words, const Rectangle& box, Color color, double size,
                            engine::DisplayObjectContainer* parent = nullptr) {
        auto field = engine::make<engine::TextField>(box.width, box.height, words);
        field->setFontName("Merge Pro");
        field->setFontSize(size);
        field->setColor(color);
        return add(field, box.x, box.y, parent);
    }
    // Turns stage units into the host's pixels: {40, 25} becomes {80, 50}.
    static Point pixels(Point units) { return units * DENSITY; }

    void buildButtons();
    void buildMeters();
    void buildList();
    void buildStarsAndInput();
    void buildMap();

    // Members are destroyed in reverse order, so the widgets below go first, then the app, and the
    // host with its context last.
    hosts::HeadlessHost host{{.size = {UNITS_WIDTH * DENSITY, UNITS_HEIGHT* DENSITY}}};
    engine::Tweener tweener;
    engine::FontLibrary fonts;
    engine::Scope scope;
    std::unique_ptr<engine::SceneApp> app;

    engine::Ref<Button> pressed;
    std::unique_ptr<RadioGroup> tabs;
    std::vector<engine::Ref<Button>> tabButtons;
    engine::Ref<LinearProgress> meter;
    engine::Ref<TweenedTextField> coins;
    engine::Ref<engine::ScrollContainer> list;
    engine::Ref<Group> stars;
    engine::Ref<engine::InputField> name;
    engine::Ref<TouchSheet> map;
    int plays = 0;
};

void WidgetPicture::buildButtons() {
    // One texture serves all three buttons, so what differs between them on screen comes from
    // their state.
    const auto green = box(80, 34, GREEN_LIGHT, GREEN, GREEN_LINE, 12);
    add(Button::createButton(green, {&scope, [this] { ++plays; }}, "Play"), 12, 12);
    pressed = Button::createButton(green, nullptr, "Pressed");
    add(pressed, 100, 12);
    auto locked = Button::createButton(green, nullptr, "Locked");
    // Gives the disabled state an alpha of 0.6 and a saturation of -1.
    locked->setEffect(Button::DISABLED_STATE,
                      Button::Effect{.vars = Button::EffectVars{.alpha = 0.6}, .saturation = -1});
    locked->setIsEnabled(false);
    add(locked, 188, 12);

    const auto off = box(48, 34, CRUST, CRUST_SHADE, CRUST_LINE, 10);
    const auto on = box(48, 34, PINK, PINK_SHADE, PINK_LINE, 10);
    for (int index = 0; index < 2; ++index) {
        auto tab = Button::createToggleButton(off, on, nullptr, index == 0 ? "Lives" : "Gifts");
        tabButtons.push_back(tab);
        // Tabs 48 wide every 50 units, so the second covers x 322 to 370.
        add(tab, 272 + index * 50, 12);
    }
    // The group gets plain pointers; the references that own the buttons stay in the fixture.
    tabs = std::make_unique<RadioGroup>(std::vector<Button*>{tabButtons[0], tabButtons[1]}, nullptr,
                                        0);
}

void WidgetPicture::buildMeters() {
    auto panel = engine::make<engine::SliceImage>(box(30, 30, CREAM, CREAM_SHADE, CREAM_LINE, 9),
                                                  Rectangle{10, 10, 10, 10});
    panel->setSize(356, 44);
    add(panel, 12, 56);
    // The 124 by 12 bar at {3, 3} leaves a rim of 3 on all sides of the 130 by 18 trough.
    meter = engine::make<LinearProgress>(box(130, 18, BOARD_SHADE, BOARD, BOARD_SHADE, 9),
                                         box(124, 12, YELLOW_LIGHT, YELLOW, YELLOW_LINE, 6),
                                         Point{3, 3}, true);
    add(meter, 24, 69);
    meter->setValue(0.62);
    auto counter = text("0", {160, 64, 60, 28}, CRUST_LINE, 18);
    // Keeps the last digit in place while the number gains digits.
    counter->setHAlign(engine::HAlign::RIGHT);
    coins = engine::make<TweenedTextField>(counter, TweenedTextField::FIXED_DELAY, 0,
                                           [](int value) { return std::to_string(value); });
    auto tip = engine::make<ToolTip>(std::string("Swap two pieces"));
    add(tip, 232, 63);
}

void WidgetPicture::buildList() {
    list = engine::make<engine::ScrollContainer>(150, 136);
    add(list, 12, 110);
    // Nine rows every 34 units end at 302, well past the view's height of 136, so there is
    // something to scroll.
    for (int row = 0; row < 9; ++row) {
        auto bar = engine::make<engine::SliceImage>(
            row % 2 ? box(30, 30, CREAM, CREAM_SHADE, CREAM_LINE, 8)
                    : box(30, 30, CRUST, CRUST_SHADE, CRUST_LINE, 8),
            Rectangle{10, 10, 10, 10});
        bar->setSize(146, 30);
        // Rows go into the list's content, not the list itself, so that they scroll and are
        // clipped with it.
        add(bar, 2, row * 34, list->content());
        text("Friend " + std::to_string(row + 1), {12, row * 34.0 + 2, 120, 26}, CRUST_LINE, 13,
             list->content())
            ->setHAlign(engine::HAlign::LEFT);
    }
}

void WidgetPicture::buildStarsAndInput() {
    stars = engine::make<Group>(Group::TILE_LAYOUT, 6);
    // Seven discs in three columns make rows of 3, 3 and 1.
    stars->setRequestedColumns(3);
    add(stars, 176, 112);
    for (int star = 0; star < 7; ++star) {
        stars->addChild(engine::make<engine::Image>(disc(24, YELLOW_LIGHT, YELLOW, YELLOW_LINE)));
    }
    CustomCursor::CURSORS_LAYER = &stage();
    // The offset is minus half of the 14 by 22 image, which centres it on the pointer. The layer
    // above has to be set for the cursor to have a place on the stage.
    CustomCursor::setCustomCursor(
        stars, engine::make<engine::Image>(box(14, 22, CRUST, CRUST_SHADE, CRUST_LINE, 4)),
        Point{-7, -11});

    auto field = engine::make<engine::SliceImage>(box(30, 30, WHITE, CREAM, CREAM_LINE, 8),
                                                  Rectangle{10, 10, 10, 10});
    field->setSize(180, 30);
    // The frame is only a picture. The input field is placed over it, 8 in from the sides and 2
    // from the top and bottom.
    add(field, 176, 212);
    name = engine::make<engine::InputField>(164, 26);
    name->field()->setFontName("Merge Pro");
    name->field()->setFontSize(15);
    name->field()->setColor(CRUST_LINE);
    name->setMaxLength(16);
    add(name, 184, 214);
}

void WidgetPicture::buildMap() {
    auto land = engine::make<engine::Sprite>();
    land->addChild(engine::make<engine::Image>(box(90, 300, GREEN_LIGHT, GREEN, GREEN_LINE, 6)));
    for (int level = 0; level < 8; ++level) {
        // Odd levels stand at x 52 and even ones at 20, giving a zigzag path down the land.
        add(engine::make<engine::Image>(disc(18, PINK, PINK_SHADE, PINK_LINE)), level % 2 ? 52 : 20,
            20 + level * 34.0, land.get());
    }
    // Land 300 high in a view 84 high can move up by as much as 216.
    map = engine::make<TouchSheet>(land, Rectangle{0, 0, 90, 84}, 0, 0, true);
    map->zoomOutAndReset();
    add(map, 278, 112);
}

TEST_F(WidgetPicture, ShowsEveryWidgetAsThePlayerLeftIt) {
    buildButtons();
    buildMeters();
    buildList();
    buildStarsAndInput();
    buildMap();

    host.tap(pixels({40, 25}));
    host.tap(pixels({345, 25}));
    // Drags the list up by 70, enough to pass the 40 checked below even if the first part of the
    // movement is not followed.
    host.drag(pixels({80, 220}), pixels({80, 150}), 0.3);
    host.drag(pixels({320, 190}), pixels({320, 140}), 0.3);
    // This finger is never lifted, which is what keeps the button in its down state for the
    // picture.
    host.touchDown(2, pixels({130, 28}));
    // The tap gives the input field focus, without which the typed letters would not reach it.
    host.tap(pixels({220, 226}));
    host.type("Vovuz");
    // Comes after the taps so that the mouse rests over the stars when the picture is taken.
    host.hover(pixels({225, 150}));
    coins->setText(1250);
    // The count takes 0.7 seconds, so after 0.4 it is caught between 0 and 1250.
    host.run(0.4);

    EXPECT_EQ(plays, 1);
    EXPECT_TRUE(tabButtons[1]->isSelected());
    EXPECT_EQ(pressed->currentState(), Button::DOWN_STATE);
    EXPECT_GT(list->scrollPosition().y, 40);
    EXPECT_LT(map->contents()->y(), 0);
    EXPECT_EQ(name->text(), "Vovuz");
    EXPECT_TRUE(name->hasFocus());
    EXPECT_GT(coins->currentValue(), 0);
    EXPECT_LT(coins->currentValue(), 1250);

    const engine::Bitmap picture = host.picture();
    // The PNG writer does not create missing folders.
    std::filesystem::create_directories(TEST_PICTURE_FOLDER);
    stbi_write_png(TEST_PICTURE_FOLDER "/widgets.png", picture.width, picture.height,
                   engine::Bitmap::BYTES_PER_PIXEL, picture.pixels.data(),
                   picture.width * engine::Bitmap::BYTES_PER_PIXEL);
    // The list is clipped: nothing of its rows shows below its view.
    const std::uint8_t* below =
        picture.at(static_cast<int>(80 * DENSITY), static_cast<int>(252 * DENSITY));
    // The list ends at y 110 + 136 = 246, so a point at 252 must show bare board. The three bytes
    // are put back together as 0xRRGGBB to compare.
    EXPECT_EQ(Color(below[0]) << 16 | Color(below[1]) << 8 | below[2], BOARD);
}

} // namespace
} // namespace core
