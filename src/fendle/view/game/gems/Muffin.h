#pragma once

#include <functional>

#include "fendle/view/game/gems/Gem.h"

namespace fendle {

/// A muffin that falls but never links, a creamed muffin that first loses its cream, and the
/// generator that never moves and throws a new muffin after it has been hit.
class Muffin : public Gem {
public:
    static constexpr std::string_view MUFFIN_TYPE = "muffin1";
    static constexpr std::string_view MUFFIN_CREAM_TYPE = "muffin2";
    static constexpr std::string_view MUFFINS_GENERATOR_TYPE = "muffinsGen";

    explicit Muffin(Board* container, int row = 0, int column = 0,
                    std::string_view type = MUFFIN_TYPE);

    bool isMovable() const override { return false; }
    bool isBlocking() const override { return _type == MUFFINS_GENERATOR_TYPE; }
    bool isSwappable() const override { return false; }
    bool isRotatable() const override { return !isBlocking(); }
    bool isDestroyable() const override { return _type == MUFFIN_TYPE; }

    void idle() override;
    /// Takes the cream off a creamed muffin, so that the next hit removes it.
    void uncream();
    /// The generator's throw: its animation, then the callback.
    void spit(std::function<void()> callback);
    bool hit() const { return _hit; }
    void setHit(bool hit);

private:
    bool _hit = false;
};

} // namespace fendle
