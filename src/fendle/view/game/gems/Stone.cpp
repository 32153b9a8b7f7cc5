/*
 * Keeps the level of a stone in its type name alone, so increaseLevel() is a change of type
 * through setType(), which also plays a splash when one level is lost.
 */
#include "fendle/view/game/gems/Stone.h"

#include <algorithm>

#include "fendle/view/game/gems/GemArt.h"

namespace fendle {

namespace {

constexpr engine::Point STONE_OFFSET{1, 0};
constexpr engine::Point STONE_IDLE{8, 18};
constexpr int TOP_LEVEL = 3;

} // namespace

Stone::Stone(Board* container, int row, int column, std::string_view type)
    : Gem(NO_COLOR, container, row, column, type) {
    _gemOffset = STONE_OFFSET;
    _idleDelay = STONE_IDLE;
}

int Stone::levelOf(std::string_view type) {
    return type == TRIPLE_STONE_TYPE ? 3 : type == DOUBLE_STONE_TYPE ? 2 : 1;
}

std::string_view Stone::typeOfLevel(int level) {
    return level >= TOP_LEVEL ? TRIPLE_STONE_TYPE : level == 2 ? DOUBLE_STONE_TYPE : STONE_TYPE;
}

void Stone::setType(std::string_view type) {
    // A splash needs a drop of exactly one level: stone3 to stone2 gives 2 == 3 - 1, while a first
    // type or a raise gives none. The clip is fetched before Gem::setType() because its name uses
    // the old type.
    const bool levelDown = !_type.empty() && levelOf(type) == levelOf(_type) - 1;
    engine::Ref<engine::MovieClip> splash =
        levelDown ? GemArt::clip(_type + "-splash", _gemFPS) : nullptr;
    Gem::setType(type);
    if (splash != nullptr) {
        playOnce(splash, STONE_OFFSET);
    }
}

void Stone::increaseLevel(std::string_view added) {
    // A stone2 raised by a stone2 sums to 4 and is capped at 3, so it becomes stone3.
    setType(typeOfLevel(std::min(TOP_LEVEL, levelOf(_type) + levelOf(added))));
}

void Stone::remove(bool quiet) {
    if (!_removed) {
        GemArt::playSound("pancakeRemove");
    }
    Gem::remove(quiet);
}

} // namespace fendle
