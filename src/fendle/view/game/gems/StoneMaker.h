#pragma once

#include <functional>

#include "fendle/view/game/gems/Gem.h"

namespace fendle {

/// A piece that links by its colour and counts down its turns; at 0 it throws a stone and turns
/// into one.
class StoneMaker : public Gem {
public:
    static constexpr std::string_view STONE_GENERATOR_TYPE = "pancakeMaker";
    /// From the start of the throw to the stone's flight, in seconds.
    static constexpr double SPIT_TIME = 1;

    StoneMaker(int color, Board* container, int row = 0, int column = 0);

    bool isMovable() const override { return true; }
    bool isBlocking() const override { return false; }
    bool isSwappable() const override { return true; }
    bool isRotatable() const override { return true; }

    /// While the next turn is to be skipped, a write only clears that.
    void setMatchesLeft(int matches) override;
    void setIgnoreNextTurn(bool ignore) { _ignoreNextTurn = ignore; }
    /// The throw: its animation, and the callback a second later.
    void spit(std::function<void()> callback);

private:
    bool _ignoreNextTurn = false;
};

} // namespace fendle
