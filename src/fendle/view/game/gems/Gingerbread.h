#pragma once

#include "fendle/view/game/gems/Gem.h"

namespace fendle {

/// A piece that links by its colour and climbs towards the top of the board; one that gets out
/// ends the level.
class Gingerbread : public Gem {
public:
    static constexpr std::string_view GINGERBREAD_TYPE = "gingerman";

    Gingerbread(int color, Board* container, int row = 0, int column = 0);

    bool isMovable() const override { return true; }
    bool isBlocking() const override { return false; }
    bool isSwappable() const override { return true; }
    bool isRotatable() const override { return true; }

    void remove(bool quiet = false) override;
    /// Moves up its column to the row; a negative row only plays the climb.
    void climb(int row);

private:
    void onClimbComplete();
};

} // namespace fendle
