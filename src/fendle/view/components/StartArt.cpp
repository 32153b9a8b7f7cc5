/*
 * Draws placeholder pictures from coloured quads, without loading a texture. The preloader and the
 * splash share one builder, which lays a shaded panel down and centres a ring of dots on it; the
 * side bar is the shaded panel alone. The ring animates itself by changing the dots' alpha each
 * frame, while the dots stay where they are.
 */
#include "fendle/view/components/StartArt.h"

#include <cmath>
#include <numbers>

#include "engine/scene/Quad.h"

namespace fendle {

namespace {

constexpr engine::Color BOARD_LIGHT = 0x563d92;
constexpr engine::Color BOARD_BODY = 0x4b3482;
constexpr engine::Color BOARD_SHADE = 0x35205e;
constexpr engine::Color DOT_COLOR = 0xff7fcf;
constexpr int DOTS = 8;
constexpr double RING_RADIUS = 36;
constexpr double DOT_SIDE = 14;
/// Seconds for the brightest dot to go once round.
constexpr double TURN_SECONDS = 1.2;
constexpr double DIMMEST_DOT = 0.2;
// The quad's corners are numbered row by row, left to right.
constexpr int TOP_LEFT = 0;
constexpr int TOP_RIGHT = 1;
constexpr int BOTTOM_LEFT = 2;
constexpr int BOTTOM_RIGHT = 3;

engine::Ref<engine::Quad> shadedQuad(double width, double height) {
    auto quad = engine::make<engine::Quad>(width, height, BOARD_BODY);
    quad->setVertexColor(TOP_LEFT, BOARD_LIGHT);
    quad->setVertexColor(TOP_RIGHT, BOARD_LIGHT);
    quad->setVertexColor(BOTTOM_LEFT, BOARD_SHADE);
    quad->setVertexColor(BOTTOM_RIGHT, BOARD_SHADE);
    return quad;
}

/// A ring of dots whose brightness runs round it.
class DotRing : public engine::Sprite {
protected:
    void onCreate() override {
        Sprite::onCreate();
        for (int dot = 0; dot < DOTS; ++dot) {
            // The dots stand 45 degrees apart: dot 0 at (36, 0), dot 2 at (0, 36), which is below
            // the centre as y runs down.
            const double angle = 2 * std::numbers::pi * dot / DOTS;
            auto quad = engine::make<engine::Quad>(DOT_SIDE, DOT_SIDE, DOT_COLOR);
            // With the pivot in its middle, a dot is centred on the ring and turns about itself.
            quad->setPivot(DOT_SIDE / 2, DOT_SIDE / 2);
            quad->setPosition(RING_RADIUS * std::cos(angle), RING_RADIUS * std::sin(angle));
            quad->setRotation(angle);
            addChild(quad.get());
        }
        everyFrame([this](double seconds) { turn(seconds); });
    }

private:
    void turn(double seconds) {
        // The phase is the share of a round done, kept in [0, 1), so a long frame only skips
        // ahead: 3 s is 2.5 rounds and moves it by a half.
        _phase = std::fmod(_phase + seconds / TURN_SECONDS, 1.0);
        for (int dot = 0; dot < numChildren(); ++dot) {
            // How far the dot trails the brightest point, as a share of the ring. At phase 0.25
            // the point is on dot 2, which gets alpha 1; dot 1 trails by 1/8 and gets 0.9, dot 3
            // by 7/8 and gets 0.3. Adding DOTS keeps the dividend positive, since fmod keeps its
            // sign.
            const double behind = std::fmod(_phase * DOTS - dot + DOTS, DOTS) / DOTS;
            getChildAt(dot)->setAlpha(1 - (1 - DIMMEST_DOT) * behind);
        }
    }

    double _phase = 0;
};

engine::Ref<engine::DisplayObject> framedRing(double width, double height) {
    auto picture = engine::make<engine::Sprite>();
    picture->addChild(shadedQuad(width, height).get());
    auto ring = engine::make<DotRing>();
    // The dots lie around the ring's own origin, so this centres them. Their size does not follow
    // the panel's.
    ring->setPosition(width / 2, height / 2);
    picture->addChild(ring.get());
    picture->setTouchable(false);
    return picture;
}

} // namespace

engine::Ref<engine::DisplayObject> StartArt::preloading() {
    return framedRing(PRELOADER_WIDTH, PRELOADER_HEIGHT);
}

engine::Ref<engine::DisplayObject> StartArt::splash(double width, double height) {
    return framedRing(width, height);
}

engine::Ref<engine::DisplayObject> StartArt::sideBar() {
    auto bar = shadedQuad(SIDE_BAR_WIDTH, SIDE_BAR_HEIGHT);
    bar->setTouchable(false);
    return bar;
}

} // namespace fendle
