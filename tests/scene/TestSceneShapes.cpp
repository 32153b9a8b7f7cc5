/*
 * Builds the pictures that stay still, so that a difference between two hosts shows in drawing
 * alone and not in timing. Both methods place their objects at fixed points of the layer they are
 * given and take pictures from _atlas, which has to be loaded by then. Objects added later lie
 * over earlier ones, so the order of the calls is part of the picture.
 */
#include "TestScene.h"
#include "engine/base/Numbers.h"
#include "engine/scene/ColorMatrixFilter.h"
#include "engine/scene/DropShadowFilter.h"
#include "engine/scene/GlowFilter.h"
#include "engine/scene/Image.h"
#include "engine/scene/Quad.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/SliceImage.h"

// The still pictures of the scene: nested containers, quads, images, slices, a baked picture
// and the filters.

namespace testscene {
namespace {

using engine::make;
using engine::Rectangle;

// Turns degrees into the radians that rotation and skew take: 20 * DEGREES is about 0.349.
constexpr double DEGREES = engine::PI / 180;
constexpr double GEM_SIDE = 70;

// Returns the child, so that a last setting can be chained to the call, as setScale is for the
// small gems.
template <class Kind, class... Arguments>
engine::Ref<Kind> addAt(engine::DisplayObjectContainer& parent, double x, double y,
                        Arguments&&... arguments) {
    auto child = make<Kind>(std::forward<Arguments>(arguments)...);
    child->setPosition(x, y);
    parent.addChild(child);
    return child;
}

} // namespace

void TestScene::addShapes(engine::DisplayObjectContainer& layer) {
    // A window that clips a turned, skewed and scaled group around its pivot, which holds a
    // group of its own.
    auto window = addAt<engine::Sprite>(layer, 20, 20);
    // As large as the quad behind the group. The 100 wide square scaled by 1.2 and turned by 20
    // degrees reaches about 77 above and below its middle even without the skew, but the window
    // has 65 there, so corners are cut off.
    window->setClipRect(Rectangle{0, 0, 160, 130});
    addAt<engine::Quad>(*window, 0, 0, 160, 130, 0x35205e);
    auto turned = addAt<engine::Sprite>(*window, 80, 65);
    turned->setPivot(50, 50);
    turned->setRotation(20 * DEGREES);
    turned->setSkewX(10 * DEGREES);
    turned->setScale(1.2);
    addAt<engine::Quad>(*turned, 0, 0, 100, 100, 0xffd21f);
    auto inner = addAt<engine::Sprite>(*turned, 50, 50);
    inner->setPivot(GEM_SIDE / 2, GEM_SIDE / 2);
    inner->setRotation(-35 * DEGREES);
    addAt<engine::Image>(*inner, 0, 0, _atlas.getTexture("gems/gem1"));
    addAt<engine::Image>(*inner, 60, 60, _atlas.getTexture("gems/gem2"))->setScale(0.5);

    auto shaded = addAt<engine::Quad>(layer, 200, 20, 120, 60);
    const std::array<engine::Color, 4> corners{0xff3b30, 0xffd21f, 0x34c759, 0x007aff};
    for (int corner = 0; corner < 4; ++corner) {
        shaded->setVertexColor(corner, corners[static_cast<std::size_t>(corner)]);
    }
    // Corner 3 has the last colour of the array, so the blue end of the blend is the one that
    // fades.
    shaded->setVertexAlpha(3, 0.5);

    // Drawn once into a picture of its own, then shown twice, the second turned.
    auto baked = std::make_shared<engine::RenderTexture>(60, 60, 2);
    // Joins no layer: it exists to be drawn into the texture, and can go once draw has run, since
    // both images below show baked->texture().
    auto source = make<engine::Sprite>();
    addAt<engine::Quad>(*source, 0, 0, 60, 60, 0x35205e);
    addAt<engine::Image>(*source, 5, 5, _atlas.getTexture("gems/gem4"))->setScale(0.7);
    baked->draw(*source);
    source.dispose();
    addAt<engine::Image>(layer, 200, 90, baked->texture());
    auto turnedCopy = addAt<engine::Image>(layer, 290, 120, baked->texture());
    turnedCopy->setPivot(30, 30);
    turnedCopy->setRotation(45 * DEGREES);
    turnedCopy->setScale(0.6);

    // The rectangle marks the part that stretches; the 30 to the left of it and above it keep
    // their size when the panel grows.
    auto panel = addAt<engine::SliceImage>(layer, 340, 20, _atlas.getTexture("panels/panelBack"),
                                           Rectangle{30, 30, 60, 60});
    panel->setWidth(180);
    panel->setHeight(125);
    // The stretching part starts at the top edge and the width alone is set, so the ribbon grows
    // sideways between its fixed ends.
    auto ribbon = addAt<engine::SliceImage>(layer, 530, 20, _atlas.getTexture("panels/ribbon"),
                                            Rectangle{60, 0, 120, 64});
    ribbon->setWidth(210);
}

void TestScene::addFilters(engine::DisplayObjectContainer& layer) {
    auto grey = addAt<engine::Image>(layer, 20, 165, _atlas.getTexture("gems/gem1"));
    auto greyscale = std::make_shared<engine::ColorMatrixFilter>();
    greyscale->greyscale();
    grey->setFilter(greyscale);

    auto shifted = addAt<engine::Image>(layer, 100, 165, _atlas.getTexture("gems/gem1"));
    // One filter carries both the hue and the brightness, so a single setFilter applies the two
    // together.
    auto hue = std::make_shared<engine::ColorMatrixFilter>();
    hue->adjustHue(0.5);
    hue->adjustBrightness(0.1);
    shifted->setFilter(hue);

    addAt<engine::Image>(layer, 180, 165, _atlas.getTexture("gems/gem2"))
        ->setFilter(std::make_shared<engine::GlowFilter>(0xffffff, 1.5, 6));
    addAt<engine::Image>(layer, 260, 165, _atlas.getTexture("gems/gem4"))
        ->setFilter(std::make_shared<engine::DropShadowFilter>(6, 45, 0x000000, 0.6, 3));
}

} // namespace testscene
