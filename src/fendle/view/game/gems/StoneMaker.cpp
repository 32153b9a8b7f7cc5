/*
 * Handles a stone maker's countdown and throw: setMatchesLeft() can swallow one write, and spit()
 * shows the throw clip and runs the callback after SPIT_TIME.
 */
#include "fendle/view/game/gems/StoneMaker.h"

#include "fendle/view/game/gems/GemArt.h"

namespace fendle {

namespace {

constexpr engine::Point SPIT_OFFSET{-1, -8};

} // namespace

StoneMaker::StoneMaker(int color, Board* container, int row, int column)
    : Gem(color, container, row, column, STONE_GENERATOR_TYPE) {}

void StoneMaker::setMatchesLeft(int matches) {
    // One write uses the flag up: with 3 left, a write of 2 leaves 3 and the next write goes
    // through.
    if (_ignoreNextTurn) {
        _ignoreNextTurn = false;
        return;
    }
    Gem::setMatchesLeft(matches);
}

void StoneMaker::spit(std::function<void()> callback) {
    stopIdle();
    // Without its art the throw still comes, so that art never changes play.
    engine::Ref<engine::MovieClip> throwing =
        GemArt::clip(_type + std::to_string(_color) + "-spit", _gemFPS);
    if (throwing != nullptr) {
        if (_matchesLeftTF != nullptr) {
            _matchesLeftTF->removeFromParent(true);
            _matchesLeftTF = nullptr;
        }
        replaceSkin(throwing);
        centreInSlot(*throwing, SPIT_OFFSET);
        throwing->play();
    }
    GemArt::playSound("pancakeSpit");
    after(SPIT_TIME, [this, callback = std::move(callback)] {
        // A piece removed during that second drops its throw, so the callback doesn't run for it.
        if (!_removed) {
            callback();
        }
    });
}

} // namespace fendle
