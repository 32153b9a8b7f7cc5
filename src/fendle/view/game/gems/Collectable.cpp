/*
 * Sets the look of a piece to be collected and reads its kind from the end of its type name.
 */
#include "fendle/view/game/gems/Collectable.h"

#include <cstdlib>
#include <string>

namespace fendle {

namespace {

constexpr engine::Point COLLECTABLE_OFFSET{0, -5};
constexpr engine::Point COLLECTABLE_IDLE{1, 3};

} // namespace

Collectable::Collectable(Board* container, int row, int column, std::string_view type)
    : Gem(NO_COLOR, container, row, column, type) {
    _gemOffset = COLLECTABLE_OFFSET;
    _idleDelay = COLLECTABLE_IDLE;
}

int Collectable::sort() const {
    // "collectable3" leaves "3" and gives 2; the bare "collectable" leaves nothing and gives -1.
    const std::string number = _type.substr(COLLECTABLE_TYPE_GENERIC.size());
    return std::atoi(number.c_str()) - 1;
}

} // namespace fendle
