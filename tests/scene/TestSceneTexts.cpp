/*
 * Builds the texts and the controls on the layer it is given. Labels are made by addField, which
 * sets a common font, size, colour and place; callers then override what differs, so their
 * settings have to come after it. Backgrounds are added before the words that lie on them, because
 * later children are drawn on top. The button, the list and the input are containers of their own,
 * with their parts placed relative to them.
 */
#include "TestScene.h"
#include "engine/scene/Image.h"
#include "engine/scene/InputField.h"
#include "engine/scene/Quad.h"
#include "engine/scene/ScrollContainer.h"
#include "engine/scene/SliceImage.h"
#include "engine/scene/TextField.h"

// The words of the scene and what the player works: text fields in two languages, a button
// with the hand, a list that the wheel and a drag scroll, and a one-line input.

namespace testscene {
namespace {

using engine::make;

// CREAM lies behind the card and the input, and CRUST is the text colour on both.
constexpr engine::Color CREAM = 0xfffaf0;
constexpr engine::Color CRUST = 0x7a3d12;
constexpr engine::Color SHADE = 0x35205e;
constexpr engine::Color GOLD = 0xffd21f;
constexpr engine::Color WHITE = 0xffffff;
// Eight rows of 34 make the content higher than the list's 150: the last stripe ends at 7 * 34 +
// 30 = 268, so there is something to scroll.
constexpr int LIST_ROWS = 8;
constexpr double ROW_HEIGHT = 34;

// The box is in the parent's coordinates: its width and height size the field and its x and y
// place it. The bold font set here is a default that a caller may replace.
engine::Ref<engine::TextField> addField(engine::DisplayObjectContainer& parent,
                                        const engine::Rectangle& box, std::string_view text,
                                        double size, engine::Color color) {
    auto field = make<engine::TextField>(box.width, box.height, text);
    field->setFontName("Merge Pro Bold");
    field->setFontSize(size);
    field->setColor(color);
    field->setPosition(box.x, box.y);
    parent.addChild(field);
    return field;
}

} // namespace

void TestScene::addTexts(engine::DisplayObjectContainer& layer) {
    auto card = make<engine::Quad>(220, 150, CREAM);
    card->setPosition(20, 265);
    layer.addChild(card);
    // The field is a sibling of the card, not its child, so its box is in the layer's coordinates:
    // 10 in from the card's sides and 5 from its top and bottom.
    auto wrapped = addField(layer, {30, 270, 200, 140},
                            "Draw a chain through three gems or more of one colour, and the "
                            "chain bursts. Long words wrap at the edge of the box.",
                            15, CRUST);
    wrapped->setHAlign(engine::HAlign::LEFT);
    wrapped->setVAlign(engine::VAlign::TOP);
    wrapped->setFontName("Merge Pro");
    wrapped->setEffect(engine::ShadowEffect{.alpha = 0.3, .distance = 1.5, .blur = 1});

    auto shrunk =
        addField(layer, {250, 265, 200, 40}, "This line shrinks until it fits its box", 30, WHITE);
    // With wrapping on, the line could break instead of having to shrink, so it is turned off for
    // the auto scale to show.
    shrunk->setWordWrap(false);
    shrunk->setAutoScale(true);
    shrunk->setEffect(engine::GlowEffect{.color = SHADE, .blur = 2.5, .strength = 8});

    // Letters such as ğ and ş lie outside Latin-1, so this line also shows whether the font and
    // the UTF-8 text reach the screen whole.
    auto turkish = addField(layer, {250, 310, 200, 60},
                            "Çok güzel! Şimdi ağaçtaki üç meyveyi topla.", 17, GOLD);
    turkish->setEffect(engine::ShadowEffect{.color = SHADE, .distance = 2, .blur = 2});
    auto german = addField(layer, {250, 372, 200, 44}, "Größer, schöner, süßer", 20, WHITE);
    german->setHAlign(engine::HAlign::LEFT);
    german->setEffect(engine::GlowEffect{.color = 0xc2185b, .blur = 3, .strength = 4});
}

void TestScene::addControls(engine::DisplayObjectContainer& layer) {
    auto button = make<engine::Sprite>();
    button->setPosition(540, 95);
    button->setUseHandCursor(true);
    auto back = make<engine::SliceImage>(_atlas.getTexture("panels/okButton"),
                                         engine::Rectangle{24, 0, 112, 56});
    back->setWidth(180);
    button->addChild(back);
    addField(*button, {0, 0, 180, 56}, "Press", 22, WHITE)
        ->setEffect(engine::GlowEffect{.color = SHADE, .blur = 2, .strength = 6});
    layer.addChild(button);

    auto list = make<engine::ScrollContainer>(270, 150);
    list->setPosition(470, 265);
    list->setAxes(engine::ScrollContainer::Axes::Vertical);
    // Everything of a row goes into content(), the part that moves, and not into the list itself.
    // Odd and even rows differ in colour and gem, which makes a scrolled position easy to tell.
    for (int row = 0; row < LIST_ROWS; ++row) {
        const double y = row * ROW_HEIGHT;
        auto stripe = make<engine::Quad>(270, ROW_HEIGHT - 4, row % 2 ? SHADE : 0x6f54a8);
        stripe->setY(y);
        list->content()->addChild(stripe);
        auto gem = make<engine::Image>(_atlas.getTexture(row % 2 ? "gems/gem2" : "gems/gem4"));
        gem->setScale(0.4);
        // A gem 70 high is 28 at this scale, so an offset of 1 centres it in the stripe of 30.
        gem->setPosition(6, y + 1);
        list->content()->addChild(gem);
        addField(*list->content(), {44, y, 220, ROW_HEIGHT - 4}, "Row " + std::to_string(row + 1),
                 16, WHITE)
            ->setHAlign(engine::HAlign::LEFT);
    }
    layer.addChild(list);

    auto inputBack = make<engine::Quad>(220, 36, CREAM);
    inputBack->setPosition(20, 595);
    layer.addChild(inputBack);
    // 20 narrower than its background and 10 further right, which leaves an even margin on both
    // sides.
    auto input = make<engine::InputField>(200, 36, "Type here");
    input->setPosition(30, 595);
    input->field()->setFontName("Merge Pro");
    input->field()->setFontSize(18);
    input->field()->setColor(CRUST);
    input->field()->setHAlign(engine::HAlign::LEFT);
    layer.addChild(input);
}

} // namespace testscene
