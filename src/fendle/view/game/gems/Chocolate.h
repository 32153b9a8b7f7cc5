#pragma once

#include "fendle/view/game/gems/Gem.h"

namespace fendle {

/// Chocolate that covers a cell and spreads at the end of a turn in which none was destroyed,
/// and the generator that sprays it and is never removed.
class Chocolate : public Gem {
public:
    static constexpr std::string_view CHOCOLATE_TYPE = "chocolate";
    static constexpr std::string_view CHOCOLATE_GENERATOR_TYPE = "chocolateGen";
    /// How long a generator's spray and a plain chocolate's spread take, in seconds.
    static constexpr double GENERATOR_TIME = 1.2;
    static constexpr double SPREADING_TIME = 1.2;

    /// An infected chocolate has just been made by the spread, and first plays its appearance.
    explicit Chocolate(Board* container, int row = 0, int column = 0,
                       std::string_view type = CHOCOLATE_TYPE, bool infected = false);

    bool isMovable() const override { return false; }
    bool isBlocking() const override { return true; }
    bool isSwappable() const override { return false; }
    bool isRotatable() const override { return _type == CHOCOLATE_TYPE; }
    bool isBreakable() const override { return _type == CHOCOLATE_TYPE; }
    bool isDestroyable() const override { return _type == CHOCOLATE_TYPE; }

    void setType(std::string_view type) override;
    /// Pops at once, so that the cell may refill while the splash still plays.
    void remove(bool quiet = false) override;
    void sprayTo(const Gem& target);
    void spreadTo(const Gem& target);

protected:
    std::string getAssetName() const override;

private:
    bool _infected;
    engine::Ref<engine::MovieClip> _sprayEffect;
};

} // namespace fendle
