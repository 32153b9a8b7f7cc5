#pragma once

#include "fendle/view/game/gems/Gem.h"

namespace fendle {

/// A fixed piece that turns its eight neighbours one place round at the end of every turn.
class Carousel : public Gem {
public:
    static constexpr std::string_view CAROUSEL_TYPE = "carusel";

    explicit Carousel(Board* container, int row = 0, int column = 0);

    bool isMovable() const override { return false; }
    bool isBlocking() const override { return true; }
    bool isDestroyable() const override { return false; }

    /// Shows the spin of its ring.
    void playCarousel();
};

} // namespace fendle
