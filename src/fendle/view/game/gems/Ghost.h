#pragma once

#include "fendle/view/game/gems/Gem.h"

namespace fendle {

/// A fixed piece that eats a neighbour at the end of a turn unless it is stunned; hits beside it
/// stun it for up to two turns.
class Ghost : public Gem {
public:
    static constexpr std::string_view GHOST_TYPE = "monster";
    static constexpr int GHOST_HITS = 2;

    explicit Ghost(Board* container, int row = 0, int column = 0);

    bool isMovable() const override { return false; }
    bool isBlocking() const override { return true; }
    bool isSwappable() const override { return true; }
    bool isRotatable() const override { return true; }
    bool isBreakable() const override { return true; }
    bool isDestroyable() const override { return false; }

    void setSelected(bool selected) override;
    int hits() const { return _hits; }
    /// The turns it stays stunned, kept within 0 to `GHOST_HITS`.
    void setHits(int hits);
    void attack();

protected:
    void onDispose() override;

private:
    void onAttackComplete();

    engine::Ref<engine::MovieClip> _stunAnim;
    int _hits = 0;
};

} // namespace fendle
