/*
 * Builds the bomber as a piece without colour, with its own picture offset and idle delay for Gem.
 */
#include "fendle/view/game/gems/Bomber.h"

namespace fendle {

namespace {

constexpr engine::Point BOMBER_OFFSET{1, -1};
constexpr engine::Point BOMBER_IDLE{8, 18};

} // namespace

Bomber::Bomber(Board* container, int row, int column)
    : Gem(NO_COLOR, container, row, column, BOMBER_TYPE) {
    _gemOffset = BOMBER_OFFSET;
    _idleDelay = BOMBER_IDLE;
}

} // namespace fendle
