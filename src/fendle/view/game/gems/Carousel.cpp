/*
 * Builds the carousel as a piece without colour and plays its spin once with sound, pausing the
 * idle animation until a while later.
 */
#include "fendle/view/game/gems/Carousel.h"

#include "fendle/view/game/Board.h"
#include "fendle/view/game/gems/GemArt.h"

namespace fendle {

namespace {

constexpr engine::Point CAROUSEL_OFFSET{0, -1};
constexpr engine::Point CAROUSEL_IDLE{8, 18};
constexpr double IDLE_AFTER_SPIN = 3;

} // namespace

Carousel::Carousel(Board* container, int row, int column)
    : Gem(NO_COLOR, container, row, column, CAROUSEL_TYPE) {
    _gemOffset = CAROUSEL_OFFSET;
    _idleDelay = CAROUSEL_IDLE;
}

void Carousel::playCarousel() {
    stopIdle();
    // Adding the piece to its board again is meant to lift it over its neighbours while it spins.
    if (_container != nullptr) {
        _container->addChild(this);
    }
    playOnce(GemArt::clipOf(GemArt::texturesStartingWith("gems/carusel-spin_"), _gemFPS),
             _gemOffset);
    GemArt::playSound("crullerSpin");
    idleAfter(IDLE_AFTER_SPIN);
}

} // namespace fendle
