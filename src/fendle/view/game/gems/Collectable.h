#pragma once

#include "fendle/view/game/gems/Gem.h"

namespace fendle {

/// A piece to bring down in the collect mode: it falls, never links, and leaves the board from
/// the lowest cell of its column.
class Collectable : public Gem {
public:
    static constexpr std::string_view COLLECTABLE_TYPE_GENERIC = "collectable";
    static constexpr std::string_view COLLECTABLE_TYPE_1 = "collectable1";

    explicit Collectable(Board* container, int row = 0, int column = 0,
                         std::string_view type = COLLECTABLE_TYPE_1);

    bool isMovable() const override { return _state.empty(); }
    bool isRotatable() const override { return true; }
    bool isBreakable() const override { return false; }
    bool isDestroyable() const override { return false; }

    /// Its kind, from 0: the number after "collectable", less one.
    int sort() const;
};

} // namespace fendle
