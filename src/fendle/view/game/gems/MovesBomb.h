#pragma once

#include "fendle/view/game/gems/Gem.h"

namespace fendle {

/// A piece that links by its colour and counts down one a turn; at 0 it blows and the level is
/// lost unless the player pays to play on.
class MovesBomb : public Gem {
public:
    static constexpr std::string_view MOVES_BOMB_TYPE = "movesBomb";

    MovesBomb(int color, int moves, Board* container, int row = 0, int column = 0);

    bool isMovable() const override { return _state.empty(); }
    bool isSwappable() const override { return !isBlocking(); }
    bool isRotatable() const override { return !isBlocking(); }

    void setType(std::string_view type) override;
    /// Taken by a chain, a blast, the hammer or a bomber: it goes as a plain piece of its colour.
    void remove(bool quiet = false) override;
    int moves() const { return _moves; }
    void setMoves(int moves);
    /// Its counter reached 0.
    void blow();
    bool isBlowOut() const { return _isBlowOut; }

protected:
    void createChildren() override;
    void raiseTopParts() override;
    void onDispose() override;

private:
    void showMoves();

    int _moves = 0;
    int _initialMoves;
    engine::Ref<engine::TextField> _txtMoves;
    bool _isBlowOut = false;
};

} // namespace fendle
